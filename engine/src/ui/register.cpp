/*
 * Makes the UI component types, their enum values and a few callable methods known under text
 * names. RegisterUiComponents is the entry point: it first runs the render and easing
 * registrations, then adds its own enums and components, and ends with RegisterBuiltinUiMethods.
 * The names are plain strings beside the C++ identifiers, so renaming a class does not rename its
 * entry.
 */
#include "engine/ui/register.h"

#include "engine/render/register.h"
#include "engine/serialize.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

void RegisterUiComponents() {
  RegisterRenderComponents();
  RegisterEaseNames();
  // Each enumerator is listed by hand, so a new one has no name until it is added here.
  RegisterEnum<ImageType>(
      {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  RegisterEnum<FillOrigin>({{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}});
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<RectTransform>("RectTransform");
  RegisterComponent<Image>("Image");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<Text>("Text");
  RegisterComponent<Button>("Button");
  RegisterComponent<Slider>("Slider");
  RegisterEnum<LayoutDirection>({{"Vertical", LayoutDirection::Vertical},
                                 {"Horizontal", LayoutDirection::Horizontal},
                                 {"Grid", LayoutDirection::Grid}});
  RegisterComponent<LayoutGroup>("LayoutGroup");
  RegisterBuiltinUiMethods();
}

// Methods that can be called by a name of the form "Type.Method", with the argument type taken
// from the registered function.
void RegisterBuiltinUiMethods() {
  // A lambda, because this one acts on the object itself and not on a component.
  RegisterUiObjectMethod<bool>("GameObject.SetActive", [](GameObject& go, bool on) { go.SetActive(on); });
  RegisterUiMethod<Text>("Text.SetText", &Text::SetText);
  RegisterUiMethod<Slider>("Slider.SetValue", &Slider::SetValue);
  // SetInteractable is a member of Selectable, so Button and the argument type are spelled out to
  // register it for buttons.
  RegisterUiMethod<Button, bool>("Button.SetInteractable", &Selectable::SetInteractable);
  RegisterUiMethod<Image>("Image.SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
