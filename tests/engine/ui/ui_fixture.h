#pragma once
// A headless interface: a Null render system of a chosen screen size, the interface (with
// input and tweens) and one canvas, with helpers to build elements and to tap.
#include <array>

#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

inline engine::RenderOptions Headless(int w, int h) {
  engine::RenderOptions o;
  o.backend = engine::RenderBackend::Null;
  o.width = w;
  o.height = h;
  return o;
}

class UiScene {
 public:
  explicit UiScene(int w = 1920, int h = 1080)
      : render(engine::RenderSystem::Install(ctx, Headless(w, h))),
        ui(engine::UiSystem::Install(ctx)),
        input(*engine::InputSystem::Of(ctx)),
        script(input) {
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>();
  }

  // An element with an image, under `parent` (the canvas when null).
  engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::AnchorPreset preset,
                              engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* o =
        engine::GameObject::Create(name, parent ? &parent->transform() : &canvasObject->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchorPreset(preset);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    o->AddComponent<engine::Image>();
    return o;
  }
  engine::RectTransform& Rect(engine::GameObject* o) { return *o->GetComponent<engine::RectTransform>(); }

  // The quad the interface draws for `o`'s image: its four screen corners.
  std::array<engine::Vec2, 4> DrawnQuad(engine::GameObject* o) {
    ui.Layout();
    engine::DrawList list;
    engine::Image* img = o->GetComponent<engine::Image>();
    engine::Color keep = img->color;
    img->color = {0.123f, 0.456f, 0.789f, 1};  // a marker colour to find its vertices
    ui.Draw(list);
    img->color = keep;
    std::array<engine::Vec2, 4> q{};
    int n = 0;
    for (const auto& v : list.vertices())
      if (v.color == engine::Color32::From({0.123f, 0.456f, 0.789f, 1}) && n < 4)
        q[static_cast<std::size_t>(n++)] = v.position;
    return q;
  }

  void Frame() { ctx.Step(1.0f / 60); }
  void Tap(engine::Vec2 p) {
    auto f = script.Down(p);
    Frame();
    script.Up(f, p);
    Frame();
  }

  engine::Context ctx;
  engine::RenderSystem& render;
  engine::UiSystem& ui;
  engine::InputSystem& input;
  engine::ScriptedInput script;
  engine::GameObject* canvasObject;
  engine::Canvas* canvas;
};

}  // namespace ui_test
