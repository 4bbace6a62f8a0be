#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle:
//   anchorMin / anchorMax  fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its
//                          top-right); equal anchors pin a point, apart they stretch
//   pivot                  the element's own point (fractions of its rectangle) that sits at
//                          the anchored position, and about which it scales and turns
//   anchoredPosition       the pivot's offset from the anchor point (canvas units)
//   sizeDelta              the size beyond the anchors' span: the size itself for pinned
//                          anchors, a margin (negative: inset) for stretched ones
// Canvas units are reference pixels of the 1920 x 1080 canvas (canvas.h).
//
// The element's transform follows: its local position is the pivot's place in the parent's
// space (the interface writes it when a field changes and at its layout passes), and its scale,
// rotation and mirror act about the pivot. A move of the transform itself (a position tween,
// a script) after the first layout moves the anchored position with it. A local position given
// in data is replaced by the layout: give an anchored position instead.
//
// The interface lays out only what changed: an element that is enabled, moved under another
// parent or given other children is laid out (with everything under it) at the interface's
// next pass, as is a layout group whose children changed; a setter lays out at once. A move
// of the transform by a tween or a script needs no pass: the anchored position takes it in
// when next read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Context;
class Graphic;
class LayoutGroup;
class Selectable;

// The interface components of one element, looked up once (and again when its components
// change) so the interface's passes need not search the object every frame.
struct UiParts {
  std::vector<Ref<Graphic>> graphics;
  Ref<CanvasGroup> group;
  Ref<Selectable> selectable;
  Ref<LayoutGroup> layout;
  Ref<Canvas> canvas;
};

// The nine anchor points and the stretches, as layout editors name them.
enum class AnchorPreset {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  StretchTop,     // full width along the top edge
  StretchMiddle,  // full width through the middle
  StretchBottom,
  StretchLeft,    // full height along the left edge
  StretchCenter,  // full height through the centre
  StretchRight,
  StretchAll,
};

class RectTransform : public Component {
 public:
  RectTransform();

  static void Reflect(Fields<RectTransform>& f);
  const char* TypeName() const override { return "RectTransform"; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 s);
  void SetAnchoredPosition(Vec2 p);
  // Anchors (and, with `setPivot`, the pivot) of a preset; keeps the anchored position and
  // size delta.
  void SetAnchorPreset(AnchorPreset preset, bool setPivot = true);
  // For stretched anchors: the size along one axis in canvas units (sets the size delta).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in the element's own space: its pivot at (0, 0), in canvas units.
  Rect rect() const;
  // The corners on the screen in pixels (bottom-left, bottom-right, top-right, top-left), with
  // every rotation and scale on the way.
  void GetScreenCorners(Vec2 out[4]) const;
  // rect() for a given parent rectangle (the interface's passes know it).
  Rect RectIn(const Rect& parentRect) const;
  // Whether a screen point (pixels, bottom-left origin) falls inside the drawn rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen, const Rect& ownRect) const;
  // A screen point in the element's own space (canvas units, pivot at 0); false when the
  // element is squashed flat.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;

  // The parent's rectangle in the parent's own space: its rect transform's, a root canvas's
  // screen, or an empty one at the parent's origin.
  Rect parentRect() const;
  // Writes the transform's local position from the layout (folding an outside move of the
  // transform into the anchored position first). The interface calls this at its passes.
  void ApplyLayout();
  // ApplyLayout on this element and everything under it.
  void ApplyLayoutRecursive();
  // The same, with the parent's rectangle known (the interface's pass, from the top down).
  void ApplyLayoutTree(const Rect& parentRect);

  // The rect transform of a root canvas's object is the screen; the interface places it.
  bool isCanvasRoot() const;
  // The element's interface components (internal to the interface's passes).
  const UiParts& parts() const;

  // The parent object's rect transform (null under a plain object or at the top).
  RectTransform* parentElement() const;
  // The children in sibling order, each with its rect transform (null for a plain object).
  struct Child {
    Transform* transform;
    Ref<RectTransform> rect;
  };
  const std::vector<Child>& childElements() const;

  // Asks the interface's next pass to lay this element out, with everything under it.
  void MarkLayoutDirty();
  bool layoutDirty() const { return layoutDirty_; }
  // The interface's pass: lays out every element of `ctx` under a canvas that asked for it
  // since the last pass (parents before children; nothing when nothing changed).
  static void LayOutChanged(const Context& ctx);

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;

  // Counts the changes of anchors, pivot and size: while it and the parent's rectangle stand,
  // so does the rectangle.
  std::uint32_t shapeVersion() const { return shapeVersion_; }

 private:
  Vec2 LayoutPosition(const Rect& parentRect) const;
  void WritePosition(Vec2 pos);
  void Fold() const;  // takes in an outside move of the transform
  struct Shape {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Shape&) const = default;
  };
  Shape shape() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
  void Changed(const Shape& before);
  void ParentGroupChanged() const;  // a layout group above arranges its children again
  int Depth() const;
  bool UnderCanvas() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 written_{};        // the local position the layout last wrote
  mutable bool laidOut_ = false;  // not copied: a copy takes its position from its fields
  mutable UiParts parts_;
  mutable std::size_t partsFor_ = static_cast<std::size_t>(-1);  // the component count they were found for
  mutable int partsLive_ = 0;
  mutable std::uint32_t partsVersion_ = 0;  // the object's components version they were checked at
  mutable bool partsChecked_ = false;
  bool layoutDirty_ = false;
  mutable Ref<RectTransform> parentElement_;
  mutable bool parentKnown_ = false;
  mutable std::vector<Child> children_;
  mutable std::uint32_t childrenVersion_ = 0;           // the transform's when they were looked up
  mutable std::vector<std::uint32_t> childComponents_;  // each child's components version then
  mutable bool childrenKnown_ = false;
  std::uint32_t shapeVersion_ = 0;
};

// The rectangle of a root canvas in its own space (canvas units, centred).
Rect CanvasRect(const class Canvas& canvas);

}  // namespace engine
