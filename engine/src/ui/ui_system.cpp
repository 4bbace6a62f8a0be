/*
 * Lays out the canvases, turns touches into presses, drags and taps, and draws the root canvases
 * in a renderer layer. BeginFrame lays out before it handles the pointer, so hits are tested
 * against current rectangles, and LateUpdate lays out again. Drawing and hit tests share one
 * cached list of roots sorted by sortingOrder, which CanvasesChanged invalidates. The press in
 * progress is kept in press_ between frames.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "canvas_draw_cache.h"
#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "ui_quads.h"
#include "ui_walk.h"

namespace engine {
namespace {

using ui_detail::Node;
using ui_detail::WalkCanvas;

constexpr int kLayerOrder = 100;

// Climbs from `o` itself to the first object with an active, enabled component of type I. A
// disabled handler is passed over, so one on a parent can take the event. Null if there is none or
// `o` is null.
template <class I>
GameObject* NearestWith(GameObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (const auto& c : o->components())
      if (c && dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Calls `f` on every enabled component of `o` that implements I, catching what they throw.
template <class I, class F>
void Send(GameObject* o, const char* what, F&& f) {
  if (!o) return;
  // Collected as Refs first, because a handler may add or destroy components while the loop runs.
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (c && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.Get();
    // Checked just before each call, so a handler can still switch off one that comes after it.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      f(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      Log::Error(std::string("Interface ") + what + " handler on '" + o->name() + "' failed: " + e.what());
    } catch (...) {
      Log::Error(std::string("Interface ") + what + " handler on '" + o->name() + "' failed");
    }
  }
}

}  // namespace

UiSystem::UiSystem(Context& ctx) : ctx_(ctx) {}
UiSystem::~UiSystem() = default;

// Can be called again: an installed system is returned as it is. Without a renderer yet,
// BeginFrame connects the drawing layer once there is one.
UiSystem& UiSystem::Install(Context& ctx) {
  if (UiSystem* s = ctx.GetSystem<UiSystem>()) return *s;
  InputSystem::Install(ctx);
  TweenSystem& tweens = TweenSystem::Install(ctx);
  UiSystem& ui = ctx.AddSystem<UiSystem>(ctx);
  // Interface motion goes on while the game is paused.
  tweens.SetUnscaledRule([](const GameObject& o) { return o.GetComponent<RectTransform>() != nullptr; });
  if (RenderSystem* rs = RenderSystem::Of(ctx)) {
    ui.ConnectRenderer(*rs);
    ui.ConnectWindowEvents(*rs);
  }
  // Takes in canvases that existed before the system did.
  for (Canvas* c : ctx.FindObjectsOfType<Canvas>()) ui.RegisterCanvas(c);
  return ui;
}

UiSystem* UiSystem::Of(const Context& ctx) { return ctx.GetSystem<UiSystem>(); }

UiSystem* UiSystem::Current() {
  Context* ctx = Context::TryCurrent();
  return ctx ? ctx->GetSystem<UiSystem>() : nullptr;
}

// Connecting the same renderer twice does nothing, which keeps the interface from being drawn by
// two layers.
void UiSystem::ConnectRenderer(RenderSystem& rs) {
  if (render_ == &rs) return;
  render_ = &rs;
  layerId_ = rs.AddLayer(kLayerOrder, [this](DrawList& list) { Draw(list); });
}

// The hook keeps plain pointers to the renderer and the input system, so both have to live as long
// as it is set.
void UiSystem::ConnectWindowEvents(RenderSystem& rs) {
  InputSystem* input = InputSystem::Of(ctx_);
  if (!input) return;
  RenderSystem* r = &rs;
  ScreenMapping mapping{[r](float x, float y) { return r->WindowPointToScreen(x, y); },
                        [r](float x, float y) { return r->NormalizedToScreen(x, y); }};
  rs.SetEventHook([input, mapping](const SDL_Event& e) { FeedSdlEvent(*input, e, mapping); });
}

void UiSystem::RegisterCanvas(Canvas* c) {
  if (!c) return;
  for (auto& r : canvases_)
    if (r.Get() == c) return;
  canvases_.emplace_back(c);
  CanvasesChanged();
  if (c->isRootCanvas()) PlaceCanvas(*c);  // on the screen before the next frame's layout
}

// Entries whose canvas has died are swept out too. Dropping the laidOut_ record means a canvas
// that is registered again gets a full layout.
void UiSystem::UnregisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
  std::erase_if(laidOut_, [c](const LaidOut& l) { return !l.canvas || l.canvas.Get() == c; });
  CanvasesChanged();
}

// Every live canvas drops its remembered root as well, since one canvas coming or going can change
// which root another belongs to.
void UiSystem::CanvasesChanged() {
  rootsKnown_ = false;
  for (const auto& r : canvases_)
    if (Canvas* c = r.Get()) c->ForgetRoot();
}

// The check sees a known root that died, was disabled or changed its sortingOrder. It does not see
// a canvas that became a root; for that rootsKnown_ must have been cleared.
const std::vector<Canvas*>& UiSystem::Roots() const {
  bool same = rootsKnown_;
  for (std::size_t i = 0; same && i < roots_.size(); ++i)
    same = roots_[i]->IsAlive() && roots_[i]->isActiveAndEnabled() && roots_[i]->sortingOrder == rootOrders_[i];
  if (same) return roots_;
  roots_.clear();
  rootOrders_.clear();
  rootRects_.clear();
  rootComponents_.clear();
  rootsAbove_.clear();
  for (const auto& r : canvases_)
    if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
  // Stable, so canvases of equal order keep the order they were registered in.
  std::stable_sort(roots_.begin(), roots_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // These lists run parallel to roots_ and share its index, which RootRect and GroupsAllow rely
  // on.
  for (Canvas* c : roots_) {
    rootOrders_.push_back(c->sortingOrder);
    rootRects_.emplace_back(c->gameObject().GetComponent<RectTransform>());
    rootComponents_.push_back(c->gameObject().components().size());
    rootsAbove_.emplace_back();
  }
  rootsKnown_ = true;
  return roots_;
}

std::vector<Canvas*> UiSystem::RootCanvases() const { return Roots(); }

// `i` indexes the list Roots() last returned. The component count serves as a cheap sign that the
// lookup has to be repeated.
RectTransform* UiSystem::RootRect(std::size_t i) const {
  const std::size_t comps = roots_[i]->gameObject().components().size();
  if (comps != rootComponents_[i]) {  // a component came or went since it was looked for
    rootRects_[i] = roots_[i]->gameObject().GetComponent<RectTransform>();
    rootComponents_[i] = comps;
  }
  return rootRects_[i].Get();
}

// Whether the CanvasGroups above root `i` leave it interactable. Only the set of groups is cached,
// and it is rebuilt when an ancestor's component count changes; their settings are read afresh on
// each call.
bool UiSystem::GroupsAllow(std::size_t i) const {
  Above& a = rootsAbove_[i];
  bool same = a.known;
  for (const auto& [o, n] : a.seen) same = same && o->components().size() == n;
  if (!same) {
    a.groups.clear();
    a.seen.clear();
    for (const Transform* t = roots_[i]->transform().parent(); t; t = t->parent()) {
      a.seen.emplace_back(&t->gameObject(), t->gameObject().components().size());
      if (CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>()) a.groups.emplace_back(g);
    }
    a.known = true;
  }
  // Runs from the nearest group outwards. A group's own interactable is tested before its
  // ignoreParentGroups ends the climb, so it can still forbid.
  for (const Ref<CanvasGroup>& r : a.groups)
    if (const CanvasGroup* g = r.Get(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

// Each cache sits behind a unique_ptr, so the reference returned stays good when drawn_ grows.
ui_detail::CanvasDrawCache& UiSystem::DrawCacheFor(Canvas& c) {
  std::erase_if(drawn_, [](const Drawn& d) { return !d.canvas; });
  for (Drawn& d : drawn_)
    if (d.canvas.Get() == &c) return *d.cache;
  drawn_.push_back({&c, std::make_unique<ui_detail::CanvasDrawCache>()});
  return *drawn_.back().cache;
}

void UiSystem::PlaceCanvas(Canvas& c) { PlaceCanvas(c, Screen::width(), Screen::height()); }

// The screen size goes in first, then scale and pixel size are read. The canvas is centred: 1920
// by 1080 pixels puts it at (960, 540), with its z kept. The transform is written only when a
// value differs.
void UiSystem::PlaceCanvas(Canvas& c, int screenWidth, int screenHeight) {
  c.SetScreenSize(screenWidth, screenHeight);
  float s = c.scaleFactor();
  Transform& t = c.transform();
  Vec3 p = t.position();
  Vec3 want{static_cast<float>(c.pixelWidth()) / 2, static_cast<float>(c.pixelHeight()) / 2, p.z};
  if (p.x != want.x || p.y != want.y) t.SetPosition(want);
  Vec3 sc = t.localScale();
  if (sc.x != s || sc.y != s) t.SetLocalScale({s, s, 1});
}

void UiSystem::LayoutCanvas(Canvas& c, const Rect& screen) {
  for (Transform* ch : c.transform().children())
    if (RectTransform* rt = ch->gameObject().GetComponent<RectTransform>()) rt->ApplyLayoutTree(screen);
}

// A whole canvas is laid out only when it is new or its rectangle changed; otherwise the work is
// left to LayOutChanged, which follows the note of changed group settings.
void UiSystem::Layout() {
  std::erase_if(laidOut_, [](const LaidOut& l) { return !l.canvas; });
  const int w = Screen::width(), h = Screen::height();
  for (Canvas* c : Roots()) {
    PlaceCanvas(*c, w, h);
    Rect screen = CanvasRect(*c);
    auto it = std::find_if(laidOut_.begin(), laidOut_.end(), [c](const LaidOut& l) { return l.canvas.Get() == c; });
    if (it != laidOut_.end() && it->screen == screen) continue;
    if (it == laidOut_.end())
      laidOut_.push_back({c, screen});
    else
      it->screen = screen;
    LayoutCanvas(*c, screen);
  }
  LayoutGroup::NoteChangedSettings(ctx_);
  RectTransform::LayOutChanged(ctx_);
}

// Lays out every root whether or not its rectangle changed. The records in laidOut_ are left
// alone.
void UiSystem::LayoutAll() {
  for (Canvas* c : Roots()) {
    PlaceCanvas(*c);
    LayoutCanvas(*c, CanvasRect(*c));
  }
  RectTransform::LayOutChanged(ctx_);
}

// The clock is read only while frame timing is on; otherwise drawSeconds_ keeps its last value.
void UiSystem::Draw(DrawList& list) {
  using Clock = std::chrono::steady_clock;
  const bool timed = ctx_.frameTiming();
  const Clock::time_point start = timed ? Clock::now() : Clock::time_point{};
  DrawCanvases(list);
  if (timed) drawSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

void UiSystem::DrawCanvases(DrawList& list) {
  const std::vector<Canvas*>& roots = Roots();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    Canvas* c = roots[i];
    RectTransform* rt = RootRect(i);
    const Rect screen{0, 0, static_cast<float>(c->pixelWidth()), static_cast<float>(c->pixelHeight())};
    const float scale = c->scaleFactor();
    const bool groupsAllow = GroupsAllow(i);
    ui_detail::CanvasDrawCache& cache = DrawCacheFor(*c);
    // If nothing the cache compares has changed, the recorded drawing is replayed and the canvas
    // is not walked.
    if (cache.Unchanged(*c, rt, screen, scale, groupsAllow)) {
      cache.Replay(list);
      continue;
    }
    cache.Begin(list, *c, screen, scale, groupsAllow);
    auto visit = [&list, &screen, scale, &cache](const Node& n) {
      // Noted before the alpha test, so the cache also knows of elements that are fully
      // transparent now.
      cache.Note(n);
      if (n.alpha <= 0) return;
      // Comes before the graphics are drawn, so they show the new state in this same pass.
      if (n.selectable) n.selectable->UpdateVisualState(n.interactable, ui_detail::OwnGraphic(n.parts));
      if (n.parts.graphics.empty()) return;
      UiDrawContext dc{list, n.alpha, scale, &n.rect, &n.world, &screen};
      // Being off screen skips only graphics that keep within their rectangle; one that may paint
      // beyond it is still drawn.
      const bool offScreen = ui_detail::OffScreen(n.world, n.rect, screen);
      for (const auto& r : n.parts.graphics)
        if (Graphic* g = r.Get(); g && g->enabled() && !(offScreen && g->DrawsWithinRect())) g->Draw(dc);
    };
    WalkCanvas(*c, rt, groupsAllow, visit);
    cache.End(list);
  }
}

// Front to back: the walk meets elements in drawing order and the list is reversed at the end. The
// first enabled graphic with raycastTarget decides for its object, so an object is listed at most
// once per visit.
std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<GameObject*> hits;
  const std::vector<Canvas*>& roots = Roots();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    auto visit = [&hits, screen](const Node& n) {
      if (!n.raycasts) return;
      for (const auto& r : n.parts.graphics)
        if (Graphic* g = r.Get(); g && g->enabled() && g->raycastTarget) {
          if (n.rt && n.rt->ContainsScreenPoint(screen, n.rect)) hits.push_back(&n.go);
          return;
        }
    };
    WalkCanvas(*roots[i], RootRect(i), true, visit);
  }
  std::reverse(hits.begin(), hits.end());  // drawn last is on top
  return hits;
}

GameObject* UiSystem::RaycastTop(Vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

// The flag is cleared before the pointer is handled, so it is true only in the frame in which a
// press lands on something.
void UiSystem::BeginFrame() {
  pointerDownThisFrame_ = false;
  if (!render_)
    if (RenderSystem* rs = RenderSystem::Of(ctx_)) ConnectRenderer(*rs);
  Layout();
  ProcessPointer();
}

void UiSystem::LateUpdate() { Layout(); }

// Follows one finger at a time, found by its id. A touch that has vanished from the list ends the
// press as cancelled.
void UiSystem::ProcessPointer() {
  InputSystem* input = InputSystem::Of(ctx_);
  if (!input) return;
  if (press_.active) {
    const Touch* t = nullptr;
    for (const Touch& tt : input->touches())
      if (tt.fingerId == press_.fingerId) t = &tt;
    if (!t)
      EndPress(nullptr, true);
    else if (t->phase == TouchPhase::Ended)
      EndPress(t, false);
    else if (t->phase == TouchPhase::Cancelled)
      EndPress(t, true);
    else if (t->phase == TouchPhase::Moved)
      DragPress(*t);
  }
  // Tested after the running press, so a new one can begin in the frame the old one ends. Only the
  // first touch in the list can start it.
  if (!press_.active && input->touchCount() > 0) {
    const Touch& t0 = input->touches().front();
    if (t0.phase == TouchPhase::Began) BeginPress(t0);
  }
}

void UiSystem::BeginPress(const Touch& t) {
  GameObject* hit = RaycastTop(t.position);
  pointerDownThisFrame_ = hit != nullptr;
  press_ = Press{};
  press_.active = true;
  press_.fingerId = t.fingerId;
  press_.start = press_.last = t.position;
  press_.hit = hit;
  // A press anywhere but on the selected element clears the selection, as does a press on it
  // once it is no longer interactable; a button or slider selects itself when it takes the
  // press.
  GameObject* selectable = NearestWith<Selectable>(hit);
  if (selected_.Get() != selectable) selected_ = nullptr;
  if (selectable)
    if (Selectable* sc = selectable->GetComponent<Selectable>(); sc && !sc->IsInteractable()) selected_ = nullptr;
  GameObject* down = NearestWith<PointerDownHandler>(hit);
  press_.click = NearestWith<PointerClickHandler>(hit);
  // The release goes to the object that handles the press, or to the tap's object when none does.
  press_.down = down ? down : press_.click.Get();
  // Sought separately from the tap: for a button in a list that handles drags, the tap can go to
  // the button and the drag to the list.
  press_.drag = NearestWith<DragHandler>(hit);
  PointerEventData e{t.position, t.position, {}, t.fingerId, Ref<GameObject>(hit)};
  // Sent last, once press_ is filled and the old selection cleared, so an element that selects
  // itself in the handler stays selected.
  Send<PointerDownHandler>(down, "press", [&e](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::DragPress(const Touch& t) {
  // The delta is taken before `last` moves on: pressed at 100, last at 110 and now at 125 gives
  // 15, while the start stays 100.
  PointerEventData e{t.position, press_.start, t.position - press_.last, t.fingerId, press_.hit};
  press_.last = t.position;
  Send<DragHandler>(press_.drag.Get(), "drag", [&e](DragHandler& h) { h.OnDrag(e); });
}

// press_ is copied and cleared before any handler runs. With `t` null the last known position is
// used and nothing counts as under the finger.
void UiSystem::EndPress(const Touch* t, bool cancelled) {
  Press p = press_;
  press_ = Press{};
  Vec2 at = t ? t->position : p.last;
  GameObject* over = t ? RaycastTop(at) : nullptr;
  PointerEventData e{at, p.start, at - p.last, p.fingerId, Ref<GameObject>(over)};
  Send<PointerUpHandler>(p.down.Get(), "release", [&e](PointerUpHandler& h) { h.OnPointerUp(e); });
  // A cancelled press has sent its release by now, so the pressed element hears of the end, but it
  // never becomes a tap.
  if (cancelled || !t) return;
  // A tap needs press and release to lead to the same click object. Sliding from a button's label
  // to its edge still counts; sliding onto another button does not.
  GameObject* click = NearestWith<PointerClickHandler>(over);
  if (click && click == p.click.Get())
    Send<PointerClickHandler>(click, "tap", [&e](PointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace engine
