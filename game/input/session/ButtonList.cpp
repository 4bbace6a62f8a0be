#include "input/session/ButtonList.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

std::string ObjectPath(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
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
    e.interactable = button->IsInteractable();
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace game
