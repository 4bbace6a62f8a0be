/*
 * Binds C++ types, enums and methods to the text names that scene data uses. RegisterUi runs the
 * engine, core, spawn and ads registrations, adds the play-scene components, calls RegisterPopups
 * for audio, the popups and the smaller widgets, and finally adds the remaining canvas operations.
 * The names are the contract with the data: a method can be renamed in C++ as long as its string
 * stays, but a changed string leaves existing bindings without a target.
 */
#include "ui/RegisterUi.h"

#include <string>

#include "ads/RegisterAds.h"
#include "audio/RegisterAudio.h"
#include "core/CoreLinks.h"
#include "core/RegisterCore.h"
#include "engine/serialize.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_event.h"
#include "spawn/RegisterSpawn.h"
#include "ui/AntiSpamClick.h"
#include "ui/AutoRate.h"
#include "ui/CanvasManager.h"
#include "ui/DWAnimation.h"
#include "ui/FrameTimeOverlay.h"
#include "ui/ItemUI.h"
#include "ui/LanguageLocalization.h"
#include "ui/LanguageLocalizationData.h"
#include "ui/PopupBorn.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupRate.h"
#include "ui/PopupSetting.h"
#include "ui/RatingButton.h"
#include "ui/RestoreButton.h"
#include "ui/ScreenShotManager.h"
#include "ui/SoundButton.h"
#include "ui/SpriteNumberSystem.h"
#include "ui/UICanvas.h"

namespace game {

namespace {

// Besides the popups and small widgets this brings in audio, and it ends by giving the core its
// way to open a popup.
void RegisterPopups() {
  RegisterAudio();
  // Pairs each animation with its name; a new enumerator needs an entry here before data can name
  // it.
  engine::RegisterEnum<PopupAnimation>(
      {{"None", PopupAnimation::None}, {"Punch", PopupAnimation::Punch}, {"MoveToUp", PopupAnimation::MoveToUp}});
  engine::RegisterEnum<DWAnimtionType>({{"Scale", DWAnimtionType::Scale},
                                        {"LoopScale", DWAnimtionType::LoopScale},
                                        {"LoopHorizontal", DWAnimtionType::LoopHorizontal},
                                        {"LoopVertical", DWAnimtionType::LoopVertical},
                                        {"MoveVerticalToCenter", DWAnimtionType::MoveVerticalToCenter}});
  // The template argument is the C++ type and the string is the name data knows it by; they match
  // here but are independent.
  engine::RegisterComponent<LanguageLocalizationData>("LanguageLocalizationData");
  engine::RegisterComponent<LanguageLocalization>("LanguageLocalization");
  engine::RegisterComponent<PopupCanvas>("PopupCanvas");
  engine::RegisterComponent<PopupBorn>("PopupBorn");
  engine::RegisterComponent<PopupLanguage>("PopupLanguage");
  engine::RegisterComponent<PopupRate>("PopupRate");
  engine::RegisterComponent<PopupSetting>("PopupSetting");
  engine::RegisterComponent<AutoRate>("AutoRate");
  engine::RegisterComponent<SoundButton>("SoundButton");
  engine::RegisterComponent<RatingButton>("RatingButton");
  engine::RegisterComponent<RestoreButton>("RestoreButton");
  engine::RegisterComponent<DWAnimation>("DWAnimation");
  engine::RegisterComponent<AntiSpamClick>("AntiSpamClick");
  engine::RegisterComponent<ScreenShotManager>("ScreenShotManager");
  engine::RegisterComponent<FrameTimeOverlay>("FrameTimeOverlay");
  engine::RegisterComponent<UICanvas>("UICanvas");

  using CM = CanvasManager;
  // The key is class and method joined by a dot. It is plain text, so the compiler cannot catch a
  // misspelt one.
  engine::RegisterUiMethod<CM>("CanvasManager.ShowLanguage", &CM::ShowLanguage);
  engine::RegisterUiMethod<CM>("CanvasManager.ShowBorn", &CM::ShowBorn);
  engine::RegisterUiMethod<CM>("CanvasManager.ShowRate", &CM::ShowRate);
  engine::RegisterUiMethod<CM>("CanvasManager.Setting", &CM::Setting);
  engine::RegisterUiMethod<PopupCanvas>("PopupCanvas.Hide", &PopupCanvas::Hide);
  // The second template argument is the type of the value handed to the method.
  engine::RegisterUiMethod<PopupBorn, int>("PopupBorn.ButtonBorn", &PopupBorn::ButtonBorn);
  engine::RegisterUiMethod<PopupBorn>("PopupBorn.Confirm", &PopupBorn::Confirm);
  engine::RegisterUiMethod<PopupLanguage>("PopupLanguage.Confirm", &PopupLanguage::Confirm);
  engine::RegisterUiMethod<PopupRate>("PopupRate.Rate", &PopupRate::Rate);
  engine::RegisterUiMethod<PopupRate>("PopupRate.Rate1Star", &PopupRate::Rate1Star);
  // Registered apart from PopupCanvas.Hide, so that a button can address the rating popup by its
  // own type.
  engine::RegisterUiMethod<PopupRate>("PopupRate.Hide", &PopupRate::Hide);
  // The int is the step through the language list: 1 goes forward, -1 back.
  engine::RegisterUiMethod<PopupSetting, int>("PopupSetting.SelectLanguage", &PopupSetting::SelectLanguage);
  engine::RegisterUiMethod<PopupSetting>("PopupSetting.MusicSwitch", &PopupSetting::MusicSwitch);

  // Lets core code open popups without knowing CanvasManager. The manager is looked up at each
  // call, not captured, so the link does not depend on one particular manager; with none present
  // the request is dropped. Assigning replaces an earlier link, so registering twice does not
  // stack.
  CoreLinks::Get().ShowPopup = [](Popup p) {
    if (CanvasManager* cm = CanvasManager::Instance()) cm->ShowPopup(p);
  };
}

}  // namespace

void RegisterUi() {
  engine::RegisterUiComponents();
  RegisterCore();
  RegisterSpawn();
  RegisterAds();
  engine::RegisterComponent<CanvasManager>("CanvasManager");
  engine::RegisterComponent<ItemUI>("ItemUI");
  engine::RegisterComponent<SpriteNumberSystem>("SpriteNumberSystem");
  RegisterPopups();

  using CM = CanvasManager;
  using Named = void (CM::*)(std::string);
  using Plain = void (CM::*)();
  engine::RegisterUiMethod<CM>("CanvasManager.StartGame", &CM::StartGame);
  engine::RegisterUiMethod<CM>("CanvasManager.Home", &CM::Home);
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.TabSelect", &CM::TabSelect);
  engine::RegisterUiMethod<CM>("CanvasManager.ItemReverse", &CM::ItemReverse);
  // Power is overloaded, so the cast picks the form without arguments; the form taking a name gets
  // its own key on the next line. Tool is handled the same way.
  engine::RegisterUiMethod<CM>("CanvasManager.Power", static_cast<Plain>(&CM::Power));
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.PowerByName", static_cast<Named>(&CM::Power));
  engine::RegisterUiMethod<CM>("CanvasManager.DisablePower", &CM::DisablePower);
  engine::RegisterUiMethod<CM>("CanvasManager.Tool", static_cast<Plain>(&CM::Tool));
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.ToolByName", static_cast<Named>(&CM::Tool));
  engine::RegisterUiMethod<CM>("CanvasManager.DisableTool", &CM::DisableTool);
  engine::RegisterUiMethod<CM>("CanvasManager.Remove", &CM::Remove);
  engine::RegisterUiMethod<CM>("CanvasManager.Clear", &CM::Clear);
  engine::RegisterUiMethod<CM>("CanvasManager.Hide", &CM::Hide);
  engine::RegisterUiMethod<CM>("CanvasManager.Pause", &CM::Pause);
  engine::RegisterUiMethod<CM>("CanvasManager.Play", &CM::Play);
  engine::RegisterUiMethod<CM, std::string>("CanvasManager.MapSelect", &CM::MapSelect);
  engine::RegisterUiMethod<CM>("CanvasManager.Reset", &CM::Reset);
  engine::RegisterUiMethod<CM>("CanvasManager.ChangeSpeed", &CM::ChangeSpeed);
  engine::RegisterUiMethod<CM>("CanvasManager.CancelItem", &CM::CancelItem);
  engine::RegisterUiMethod<ItemUI>("ItemUI.OnClick", &ItemUI::OnClick);
}

}  // namespace game
