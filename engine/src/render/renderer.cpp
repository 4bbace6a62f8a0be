#include "engine/render/renderer.h"

#include "engine/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

Renderer::Renderer() { SetTicks(0); }

void Renderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Of(gameObject().context())) {
    serial_ = rs->NextSerial();
    rs->Register(this);
  }
}

void Renderer::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Of(gameObject().context())) rs->Unregister(this);
}

int SortingOrderOf(const GameObject& obj, int* layer) {
  const Renderer* r = obj.GetComponent<Renderer>();
  // A collider's object may carry its look on a child (a weapon's mirrored sprite object).
  if (!r) r = obj.GetComponentInChildren<Renderer>(true);
  if (r) {
    if (layer) *layer = r->sortingLayer;
    return r->sortingOrder;
  }
  if (layer) *layer = 0;
  return 0;
}

}  // namespace engine
