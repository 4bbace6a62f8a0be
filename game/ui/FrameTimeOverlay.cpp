/*
 * Measures where frame time goes and shows it in a text panel made entirely in code. SetShown is
 * the one switch: it turns the context's timing on or off, clears the running sums and builds the
 * canvas if there is none yet, after which showing and hiding only toggle that canvas. While
 * shown, Update calls Sample each frame, which adds to the sums and rewrites the text once enough
 * has gathered.
 */
#include "ui/FrameTimeOverlay.h"

#include <cstdio>
#include <string>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

constexpr float kRefreshSeconds = 0.25f;
constexpr int kSortingOrder = 32000;  // over every canvas of the game

}  // namespace

void FrameTimeOverlay::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F3)) SetShown(!shown_);
  if (shown_) Sample();
}

void FrameTimeOverlay::SetShown(bool on) {
  shown_ = on;
  engine::Context& ctx = gameObject().context();
  ctx.SetFrameTiming(on);
  // Drops what a previous showing had gathered, so the first figures cover only frames since this
  // switch.
  sums_ = {};
  if (on && !canvas_) Build();
  if (engine::GameObject* c = canvas_.Get()) c->SetActive(on);
  if (!on)
    if (engine::Text* t = text_.Get()) t->SetText("");
}

const std::string& FrameTimeOverlay::text() const {
  // The function returns a reference, so the empty string has to outlive the call.
  static const std::string kNone;
  const engine::Text* t = text_.Get();
  return t ? t->text : kNone;
}

void FrameTimeOverlay::OnDestroy() {
  engine::Context& ctx = gameObject().context();
  // Timing belongs to the context, not to this component, and would stay on after the overlay has
  // gone.
  if (shown_) ctx.SetFrameTiming(false);
  // The canvas is created without a parent, so it does not go with this object and has to be
  // destroyed by hand, except when the whole context is being torn down.
  if (engine::GameObject* c = canvas_.Get(); c && !ctx.tearingDown()) ctx.Destroy(c);
}

void FrameTimeOverlay::Build() {
  engine::GameObject* c = engine::GameObject::Create("FrameTimeOverlay Canvas");
  c->AddComponent<engine::RectTransform>();
  c->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // At the top, between the menu and the buttons of the right-hand corner.
  engine::GameObject* panel = engine::GameObject::Create("Panel", &c->transform());
  auto* rt = panel->AddComponent<engine::RectTransform>();
  rt->SetAnchorPreset(engine::AnchorPreset::TopCenter);
  // With the pivot on the top edge the panel hangs downwards, starting 20 units below the top of
  // the canvas.
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({560, 330});
  rt->SetAnchoredPosition({0, -20});
  auto* back = panel->AddComponent<engine::Image>();
  back->color = {0, 0, 0, 0.72f};
  back->raycastTarget = false;  // presses go through to the game
  // Names on the left, figures on the right of the same box, so the columns line up.
  auto column = [&](const char* name, engine::TextAnchor align) {
    engine::GameObject* o = engine::GameObject::Create(name, &panel->transform());
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetAnchorPreset(engine::AnchorPreset::StretchAll);
    // Under stretched anchors the size is relative to the parent: the 560 by 330 panel leaves a
    // text box of 520 by 300.
    r->SetSizeDelta({-40, -30});
    auto* t = o->AddComponent<engine::Text>();
    t->fontSize = 32;
    t->wrap = false;
    t->alignment = align;
    t->color = {1, 1, 0.65f, 1};
    t->raycastTarget = false;
    return t;
  };
  names_ = column("Names", engine::TextAnchor::UpperLeft);
  text_ = column("Figures", engine::TextAnchor::UpperRight);
  // These eight lines must keep the order of the format string in Sample, since only the line
  // position ties a name to its figure.
  names_->SetText("frames a second\nphysics\nbehaviours\ninterface\ndrawing\nbodies\ncontacts\ndraw calls");
  canvas_ = c;
}

void FrameTimeOverlay::Sample() {
  engine::Context& ctx = gameObject().context();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(ctx);
  engine::RenderSystem* render = engine::RenderSystem::Of(ctx);
  engine::UiSystem* ui = engine::UiSystem::Of(ctx);
  // The last whole frame: its systems' hooks, the rest being the behaviours' (component hooks,
  // routines, starts). The interface draws inside the render system's time.
  const double total = ctx.lastFrameSeconds();
  double systems = 0;
  for (const auto& s : ctx.systems()) systems += ctx.SystemSeconds(*s);
  const double uiDraw = ui ? ui->drawSeconds() : 0;
  const double phys = physics ? ctx.SystemSeconds(*physics) : 0;
  // The interface's drawing time is moved out of the render system's share, which leaves the total
  // unchanged. With 5 ms of rendering, 2 ms of it interface drawing, and 1 ms in the interface's
  // own hooks, interface and drawing both read 3 ms.
  const double iface = (ui ? ctx.SystemSeconds(*ui) : 0) + uiDraw;
  const double draw = (render ? ctx.SystemSeconds(*render) : 0) - uiDraw;
  ++sums_.frames;
  // Unscaled time, so the refresh does not depend on the game's time scale.
  sums_.seconds += ctx.time().unscaledDeltaTime;
  sums_.physics += phys;
  sums_.interface += iface;
  sums_.drawing += draw;
  sums_.behaviours += total - systems;
  // At 0.02 s a frame 13 frames make one average; at 0.4 s a frame the second test holds the text
  // back until two are in.
  if (sums_.seconds < kRefreshSeconds || sums_.frames < 2) return;

  const double n = sums_.frames;
  const double fps = sums_.seconds > 0 ? n / sums_.seconds : 0;
  // Turns a sum in seconds into milliseconds per frame: 0.026 s of physics over 13 frames reads
  // 2.00 ms.
  auto ms = [n](double s) { return s * 1000 / n; };
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.0f\n%.2f ms\n%.2f ms\n%.2f ms\n%.2f ms\n%d\n%d\n%zu", fps, ms(sums_.physics),
                ms(sums_.behaviours), ms(sums_.interface), ms(sums_.drawing), physics ? physics->bodyCount() : 0,
                physics ? physics->contactCount() : 0, render ? render->stats().batches : std::size_t{0});
  if (engine::Text* t = text_.Get()) t->SetText(buf);
  sums_ = {};
}

}  // namespace game
