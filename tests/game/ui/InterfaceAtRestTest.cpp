// The shipped play canvas at rest is drawn again from what it drew; these check that every kind
// of change under it, made after that drawing was kept, reaches the next frame's drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"

namespace {

using engine::GameObject;

// Everything a drawing of the interface appends, comparable.
struct Drawing {
  std::vector<float> vertices;  // position, colour and uv of each vertex
  std::vector<std::uint32_t> indices;
  // Each batch's texture by name and size: a text drawn afresh may be drawn into a new one.
  std::vector<std::string> textures;
  bool operator==(const Drawing&) const = default;
};

Drawing Draw(stage::Stage& s) {
  engine::DrawList list;
  engine::UiSystem::Of(s.ctx)->Draw(list);
  Drawing d;
  for (const engine::Vertex& v : list.vertices())
    d.vertices.insert(d.vertices.end(),
                      {v.position.x, v.position.y, static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                       static_cast<float>(v.color.b), static_cast<float>(v.color.a), v.uv.x, v.uv.y});
  d.indices.assign(list.indices().begin(), list.indices().end());
  for (const engine::DrawBatch& b : list.batches())
    d.textures.push_back(b.texture ? b.texture->name() + " " + std::to_string(b.texture->width()) + "x" +
                                         std::to_string(b.texture->height())
                                   : "-");
  return d;
}

// What the interface draws from scratch: another screen size and back makes every canvas drawn
// whole, with nothing kept.
Drawing DrawFresh(stage::Stage& s) {
  engine::RenderSystem& render = *engine::RenderSystem::Of(s.ctx);
  const int w = s.options().render.width, h = s.options().render.height;
  render.SetScreenSize(w + 2, h);
  s.Step();
  render.SetScreenSize(w, h);
  s.Step();
  return Draw(s);
}

TEST(InterfaceAtRest, EveryChangeUnderTheShippedCanvasIsDrawnAsAFreshDrawingIs) {
  stage::Stage s;
  ASSERT_EQ(s.error(), "");
  s.Get<game::CanvasManager>()->StartGame();
  s.Run(2.0f);
  GameObject* canvas = nullptr;
  for (engine::Canvas* c : engine::UiSystem::Of(s.ctx)->RootCanvases())
    if (c->gameObject().name() == "GameUICanvas") canvas = &c->gameObject();
  ASSERT_NE(canvas, nullptr);
  auto at = [canvas](const char* path) {
    engine::Transform* t = canvas->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : canvas;
  };
  {
    const Drawing rest = Draw(s);
    s.Step();
    ASSERT_EQ(Draw(s), rest);  // at rest: the same drawing frame after frame
    ASSERT_EQ(DrawFresh(s), rest);
  }

  struct Change {
    const char* what;
    std::function<void()> make;
  } const changes[] = {
      {"a child added",
       [&] {
         GameObject* o = GameObject::Create("Extra", &at("Menu/ClearButton")->transform());
         o->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
         o->AddComponent<engine::Image>();
       }},
      {"a child destroyed", [&] { engine::Destroy(at("Menu/ClearButton/Icon")); }},
      {"a child moved under another parent",
       [&] { at("Menu/MirrorButton/Icon")->transform().SetParent(&at("Menu/ClearButton")->transform(), false); }},
      {"siblings reordered", [&] { at("TopRight/HomeButton/Label")->transform().SetAsFirstSibling(); }},
      {"a hidden child shown", [&] { at("Menu/MirrorButton/MirrorSelect")->SetActive(true); }},
      {"an element hidden", [&] { at("Menu/RemoveButton/Icon")->SetActive(false); }},
      {"an image added", [&] { at("TopRight")->AddComponent<engine::Image>(); }},
      {"an image destroyed", [&] { engine::Destroy(at("TopRight/ResetButton/Icon")->GetComponent<engine::Image>()); }},
      {"an image switched off", [&] { at("TopRight/UndoButton")->GetComponent<engine::Image>()->SetEnabled(false); }},
      {"an element resized in place",
       [&] {
         engine::RectTransform* rt = at("TopRight/PauseButton/Icon")->GetComponent<engine::RectTransform>();
         rt->SetSizeDelta(rt->sizeDelta() + engine::Vec2{30, 30});
       }},
      {"the canvas group faded", [&] { canvas->GetComponent<engine::CanvasGroup>()->alpha = 0.5f; }},
  };
  for (const Change& c : changes) {
    const Drawing before = Draw(s);
    c.make();
    s.Step();
    const Drawing after = Draw(s);
    EXPECT_NE(after, before) << c.what;
    EXPECT_EQ(after, DrawFresh(s)) << c.what;
  }
}

}  // namespace
