#include "input/session/ButtonList.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/render/screen.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// A press cannot reach a button whose middle lies off the screen (a panel slid away), nor one
// under a canvas group that is see-through or lets presses pass (hidden, or fading in or out).
bool Reachable(const engine::GameObject& go, engine::Vec2 min, engine::Vec2 max) {
  const engine::Vec2 mid = (min + max) * 0.5f;
  const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (mid.x < 0 || mid.y < 0 || mid.x > w || mid.y > h) return false;
  for (const engine::Transform* t = &go.transform(); t; t = t->parent())
    if (const auto* g = t->gameObject().GetComponent<engine::CanvasGroup>(); g && g->enabled()) {
      if (g->alpha < 1 || !g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace

std::string ObjectPath(const engine::GameObject& go) {
  std::vector<const std::string*> names;  // from the object up
  for (const engine::Transform* t = &go.transform(); t; t = t->parent()) names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) path += '/';
    path += **it;
  }
  return path;
}

std::vector<ButtonEntry> ActiveButtons(engine::Context& ctx) {
  std::vector<ButtonEntry> out;
  for (engine::Button* button : ctx.FindObjectsOfType<engine::Button>()) {
    engine::GameObject& go = button->gameObject();
    // What outlives the scene is not its interface: the ad stand-in's overlay comes and goes
    // on the wall clock, and a summary with it would differ from run to run.
    if (!button->isActiveAndEnabled() || go.survivesSceneLoads()) continue;
    ButtonEntry e;
    e.path = ObjectPath(go);
    if (const engine::Text* text = go.GetComponentInChildren<engine::Text>())
      if (text->isActiveAndEnabled()) e.label = text->text;
    if (const auto* rt = go.GetComponent<engine::RectTransform>()) {
      engine::Vec2 corners[4];
      rt->GetScreenCorners(corners);
      e.min = e.max = corners[0];
      for (const engine::Vec2& c : corners) {
        e.min = {std::min(e.min.x, c.x), std::min(e.min.y, c.y)};
        e.max = {std::max(e.max.x, c.x), std::max(e.max.y, c.y)};
      }
    }
    e.interactable = button->IsInteractable() && Reachable(go, e.min, e.max);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace game
