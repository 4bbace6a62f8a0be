#pragma once
// The language question: one row per selectable language (name and flag), made the first time
// the popup is shown. Picking a row stores the language, re-translates every shown text at
// once and reveals the confirm button, which closes the popup.
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "ui/LanguageFlag.h"
#include "ui/PopupCanvas.h"

namespace game {

class PopupLanguage : public PopupCanvas {
 public:
  LanguageFlagPtr languageData;
  // A row: children "name" (text), "flag" (image) and "select" (highlight), a button on its root.
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::GameObject> btnSelect;

  static void Reflect(engine::Fields<PopupLanguage>& f);
  const char* TypeName() const override { return "PopupLanguage"; }

  void Show(game::Popup p) override;
  void Confirm();
  // What a tap on the row of `languageData->Languages[index]` does.
  void SelectRow(std::size_t index);

 private:
  void MakeRows();
  bool rowsMade_ = false;
  std::vector<engine::Ref<engine::GameObject>> rows_;
};

}  // namespace game
