#pragma once
namespace engine {
// Registers the interface components (Canvas, CanvasGroup, RectTransform, Image, RawImage,
// Text, Button, Slider, LayoutGroup), their enumerations and the easing names for the data loader; also the
// render components, whose sprite fields the interface uses. Idempotent.
void RegisterUiComponents();
}  // namespace engine
