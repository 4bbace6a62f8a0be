#include "engine/ui/ui_system.h"

#include <algorithm>
#include <exception>
#include <string>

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
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

constexpr int kLayerOrder = 100;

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
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (c && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.Get();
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

// Walks a canvas tree in drawing order with each element's rectangle, the groups' alpha and
// whether presses may land there. One look at each object's components.
struct Node {
  GameObject& go;
  const Rect& rect;
  float alpha;
  bool raycasts;
  bool interactable;  // as far as the canvas groups say
  Selectable* selectable;
  const UiParts& parts;
};
template <class Visit>
void Walk(Transform& t, const Rect* parentRect, float alpha, bool raycasts, bool interactable, Visit& visit) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  RectTransform* rt = go.GetComponent<RectTransform>();
  static const UiParts kNone;
  const UiParts& parts = rt ? rt->parts() : kNone;
  if (CanvasGroup* g = parts.group.Get(); g && g->enabled()) {
    float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
    alpha = g->ignoreParentGroups ? a : alpha * a;
    raycasts = (g->ignoreParentGroups || raycasts) && g->blocksRaycasts;
    interactable = (g->ignoreParentGroups || interactable) && g->interactable;
  }
  Selectable* sel = parts.selectable.Get();
  if (sel && !sel->enabled()) sel = nullptr;
  Rect rect{};
  if (!parentRect) {
    if (const Canvas* c = go.GetComponent<Canvas>()) rect = CanvasRect(*c);  // the root
  } else if (rt) {
    rect = rt->RectIn(*parentRect);
  }
  visit(Node{go, rect, alpha, raycasts && alpha > 0, interactable, sel, parts});
  for (Transform* ch : t.children()) Walk(*ch, &rect, alpha, raycasts, interactable, visit);
}

// What the canvas groups above a root canvas allow (rarely any: a root canvas sits at the top).
bool GroupsAbove(const Canvas& c) {
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace

UiSystem::UiSystem(Context& ctx) : ctx_(ctx) {}
UiSystem::~UiSystem() = default;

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
  for (Canvas* c : ctx.FindObjectsOfType<Canvas>()) ui.RegisterCanvas(c);
  return ui;
}

UiSystem* UiSystem::Of(const Context& ctx) { return ctx.GetSystem<UiSystem>(); }

UiSystem* UiSystem::Current() {
  Context* ctx = Context::TryCurrent();
  return ctx ? ctx->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::ConnectRenderer(RenderSystem& rs) {
  if (render_ == &rs) return;
  render_ = &rs;
  layerId_ = rs.AddLayer(kLayerOrder, [this](DrawList& list) { Draw(list); });
}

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
  if (c->isRootCanvas()) PlaceCanvas(*c);  // on the screen before the next frame's layout
}

void UiSystem::UnregisterCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_)
    if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::PlaceCanvas(Canvas& c) {
  c.SetScreenSize(Screen::width(), Screen::height());
  float s = c.scaleFactor();
  Transform& t = c.transform();
  Vec3 p = t.position();
  Vec3 want{static_cast<float>(c.pixelWidth()) / 2, static_cast<float>(c.pixelHeight()) / 2, p.z};
  if (p.x != want.x || p.y != want.y) t.SetPosition(want);
  Vec3 sc = t.localScale();
  if (sc.x != s || sc.y != s) t.SetLocalScale({s, s, 1});
}

void UiSystem::Layout() {
  for (Canvas* c : RootCanvases()) {
    PlaceCanvas(*c);
    Rect screen = CanvasRect(*c);
    for (Transform* ch : c->transform().children())
      if (RectTransform* rt = ch->gameObject().GetComponent<RectTransform>()) rt->ApplyLayoutTree(screen);
  }
}

void UiSystem::Draw(DrawList& list) {
  for (Canvas* c : RootCanvases()) {
    UiDrawContext dc{list, 1.0f, c->scaleFactor()};
    auto visit = [&dc](const Node& n) {
      if (n.alpha <= 0) return;
      dc.alpha = n.alpha;
      dc.rect = &n.rect;
      if (n.selectable) n.selectable->UpdateVisualState(n.interactable);
      for (const auto& r : n.parts.graphics)
        if (Graphic* g = r.Get(); g && g->enabled()) g->Draw(dc);
    };
    Walk(c->transform(), nullptr, 1.0f, true, GroupsAbove(*c), visit);
  }
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<GameObject*> hits;
  for (Canvas* c : RootCanvases()) {
    auto visit = [&hits, screen](const Node& n) {
      if (!n.raycasts) return;
      for (const auto& r : n.parts.graphics)
        if (Graphic* g = r.Get(); g && g->enabled() && g->raycastTarget) {
          RectTransform* rt = n.go.GetComponent<RectTransform>();
          if (rt && rt->ContainsScreenPoint(screen, n.rect)) hits.push_back(&n.go);
          return;
        }
    };
    Walk(c->transform(), nullptr, 1.0f, true, true, visit);
  }
  std::reverse(hits.begin(), hits.end());  // drawn last is on top
  return hits;
}

GameObject* UiSystem::RaycastTop(Vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

void UiSystem::BeginFrame() {
  pointerDownThisFrame_ = false;
  if (!render_)
    if (RenderSystem* rs = RenderSystem::Of(ctx_)) ConnectRenderer(*rs);
  Layout();
  ProcessPointer();
}

void UiSystem::LateUpdate() { Layout(); }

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
  press_.down = down ? down : press_.click.Get();
  press_.drag = NearestWith<DragHandler>(hit);
  PointerEventData e{t.position, t.position, {}, t.fingerId, Ref<GameObject>(hit)};
  Send<PointerDownHandler>(down, "press", [&e](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::DragPress(const Touch& t) {
  PointerEventData e{t.position, press_.start, t.position - press_.last, t.fingerId, press_.hit};
  press_.last = t.position;
  Send<DragHandler>(press_.drag.Get(), "drag", [&e](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::EndPress(const Touch* t, bool cancelled) {
  Press p = press_;
  press_ = Press{};
  Vec2 at = t ? t->position : p.last;
  GameObject* over = t ? RaycastTop(at) : nullptr;
  PointerEventData e{at, p.start, at - p.last, p.fingerId, Ref<GameObject>(over)};
  Send<PointerUpHandler>(p.down.Get(), "release", [&e](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (cancelled || !t) return;
  GameObject* click = NearestWith<PointerClickHandler>(over);
  if (click && click == p.click.Get())
    Send<PointerClickHandler>(click, "tap", [&e](PointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace engine
