#pragma once
// The interface of a context: it lays out every canvas, turns the first touch into pointer
// events for the element under it, and draws the canvases over the world (a layer of the
// render system, order 100).
//
// In a frame: at its BeginFrame (after the input system's, so install input first) it lays
// out, places the canvases on the screen and delivers the frame's press, drag and release, so
// a behaviour's Update already knows whether this frame's press landed on the interface; at
// LateUpdate it lays out again, so what behaviours moved is drawn where it is hit next frame.
// A layout pass does only what changed since the last (rect_transform.h): a canvas whose
// screen changed whole, else the elements that asked; an interface at rest costs nothing but
// its drawing, which leaves out what is hidden or off the screen.
//
// Install wires what it needs: the input and tween systems (added when missing), the render
// system's layer and its window events (when a render system is installed already), and the
// tween rule that makes tweens of interface objects run in real time. A render system
// installed later gets the layer on the next frame; its window events are the business of
// whoever installs it (FeedSdlEvent), since a render system has one event hook.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/system.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Context;
class Canvas;
class CanvasGroup;
class DrawList;
class GameObject;
class RenderSystem;
class RectTransform;
namespace ui_detail {
class CanvasDrawCache;
}

class UiSystem : public System {
 public:
  explicit UiSystem(Context& ctx);
  ~UiSystem() override;

  static UiSystem& Install(Context& ctx);
  static UiSystem* Of(const Context& ctx);
  static UiSystem* Current();

  void BeginFrame() override;
  void LateUpdate() override;

  // Lays out what changed (a new canvas, or one whose screen changed, whole).
  void Layout();
  // Lays out every canvas whole now.
  void LayoutAll();
  // Appends every canvas's triangles (the render layer calls this).
  void Draw(DrawList& list);
  // Seconds the last Draw took, while the context times its frames (the render system's
  // time includes it).
  double drawSeconds() const { return drawSeconds_; }

  // Raycast targets under a screen point, topmost first.
  std::vector<GameObject*> RaycastAll(Vec2 screen) const;
  GameObject* RaycastTop(Vec2 screen) const;

  GameObject* selected() const { return selected_.Get(); }
  void SetSelected(GameObject* obj) { selected_ = obj; }
  bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
  bool pressing() const { return press_.active; }
  // The element that took the current press (null when none).
  GameObject* pressedObject() const { return press_.down.Get(); }

  // Canvases register themselves while enabled.
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  std::vector<Canvas*> RootCanvases() const;  // in drawing order
  // A canvas came, went or moved in the hierarchy: which are roots is worked out again.
  void CanvasesChanged();

  // Draws the interface as a layer of `rs` (Install does this when one exists).
  void ConnectRenderer(RenderSystem& rs);
  // Hands the window's events to the input system (replaces the render system's event hook).
  void ConnectWindowEvents(RenderSystem& rs);

 private:
  struct Press {
    bool active = false;
    int fingerId = -1;
    Vec2 start{}, last{};
    Ref<GameObject> hit, down, click, drag;
  };
  void ProcessPointer();
  void BeginPress(const struct Touch& t);
  void EndPress(const struct Touch* t, bool cancelled);
  void DragPress(const struct Touch& t);
  void PlaceCanvas(Canvas& c);
  void DrawCanvases(DrawList& list);
  void PlaceCanvas(Canvas& c, int screenWidth, int screenHeight);
  const std::vector<Canvas*>& Roots() const;
  void LayoutCanvas(Canvas& c, const Rect& screen);

  Context& ctx_;
  std::vector<Ref<Canvas>> canvases_;
  // The root canvases in drawing order, with the orders they were sorted by.
  mutable std::vector<Canvas*> roots_;
  mutable std::vector<Ref<RectTransform>> rootRects_;  // their objects' own
  mutable std::vector<std::size_t> rootComponents_;    // how many components they were looked for in
  // The canvas groups on the objects above each root canvas, found again when those objects'
  // components change.
  struct Above {
    bool known = false;
    std::vector<Ref<CanvasGroup>> groups;
    std::vector<std::pair<const GameObject*, std::size_t>> seen;
  };
  mutable std::vector<Above> rootsAbove_;
  bool GroupsAllow(std::size_t root) const;
  mutable std::vector<int> rootOrders_;
  mutable bool rootsKnown_ = false;
  // The screen each root canvas was last laid out for.
  struct LaidOut {
    Ref<Canvas> canvas;
    Rect screen;
  };
  std::vector<LaidOut> laidOut_;
  // What each root canvas drew last.
  struct Drawn {
    Ref<Canvas> canvas;
    std::unique_ptr<ui_detail::CanvasDrawCache> cache;
  };
  std::vector<Drawn> drawn_;
  ui_detail::CanvasDrawCache& DrawCacheFor(Canvas& c);
  RectTransform* RootRect(std::size_t i) const;
  Ref<GameObject> selected_;
  bool pointerDownThisFrame_ = false;
  Press press_;
  RenderSystem* render_ = nullptr;
  int layerId_ = 0;
  double drawSeconds_ = 0;
};

}  // namespace engine
