#pragma once
// A horizontal slider from minValue to maxValue (0 to 1 by default). Pressing or dragging
// along it sets the value from the pointer's place across the handle's area (the handle's
// parent, else the fill's parent, else the slider itself); each change raises onValueChanged
// with the new value. The fill rectangle stretches from the left to the value and the handle
// sits at it.
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  static void Reflect(Fields<Slider>& f);
  const char* TypeName() const override { return "Slider"; }

  float value() const { return value_; }
  // Clamped to the range; raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void UpdateVisuals();

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEnable() override;

 private:
  void SetFromPointer(Vec2 screen);
  bool Set(float v, bool notify);
  float value_ = 0;
};

}  // namespace engine
