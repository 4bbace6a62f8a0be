#pragma once
// The base of everything the interface draws on an element's rectangle (images, raw images,
// texts). A graphic with raycastTarget is what a press lands on; the topmost one under the
// finger wins, even when fully transparent (an invisible hit area), unless a canvas group
// lets presses through.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace engine {

class DrawList;
class RectTransform;

// What a graphic needs to draw itself.
struct UiDrawContext {
  DrawList& list;
  float alpha = 1;                           // canvas groups on the way down
  float canvasScale = 1;                     // screen pixels per canvas unit
  const Rect* rect = nullptr;                // the element's rectangle, when the pass knows it
  const Transform::Affine* world = nullptr;  // the element's transform, when the pass knows it
  const Rect* screen = nullptr;              // what is seen (pixels); nothing outside is drawn
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Appends the graphic's triangles.
  virtual void Draw(UiDrawContext& dc) = 0;

  // Set by a button or slider that uses this graphic to show its state; multiplies the colour.
  Color stateTint = Color::White();
  // The colour drawn: colour x state tint, alpha x the groups' alpha.
  Color DrawColor(const UiDrawContext& dc) const;
  // The element's rectangle: the pass's, else its rect transform's (empty without one).
  Rect ElementRect(const UiDrawContext& dc) const;
  // The element's transform to the screen: the pass's, else worked out from the parents.
  Transform::Affine ElementWorld(const UiDrawContext& dc) const;
  // Whether everything it draws lies within the element's rectangle (a text may run over).
  virtual bool DrawsWithinRect() const { return true; }
  // Whether it looks as it did when NoteLook was last called (its own fields; the element's
  // place and rectangle are the interface's business). A canvas whose graphics all look as
  // noted and whose elements stayed put is drawn again from what it drew before. A graphic
  // that cannot tell always looks changed.
  virtual bool LooksAsNoted() const { return false; }
  virtual void NoteLook() {}

 protected:
  Graphic() { SetTicks(0); }
  // The look all graphics share.
  bool BaseLooksAsNoted() const { return color == notedColor_ && stateTint == notedTint_; }
  void NoteBaseLook() {
    notedColor_ = color;
    notedTint_ = stateTint;
  }
  template <class T>
  static void ReflectGraphic(Fields<T>& f) {
    f("color", &T::color);
    f("raycastTarget", &T::raycastTarget);
  }

 private:
  Color notedColor_, notedTint_;
};

}  // namespace engine
