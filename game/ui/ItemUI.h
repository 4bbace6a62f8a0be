#pragma once
// One catalogue button. The canvas hands it an entry (Init); a tap (OnClick, bound to the
// button in the template) asks for a spaced interstitial and raises OnItemSelected with the
// button's item. Every enabled catalogue button hears that event and shows its highlight
// exactly when the item raised is its own, so one button at most looks chosen.
#include <string>

#include "core/PoolName.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ItemDescription.h"

namespace game {

class ItemUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> select;  // the highlight

  static void Reflect(engine::Fields<ItemUI>& f);
  const char* TypeName() const override { return "ItemUI"; }

  void Init(const ItemDescription& entry);
  void OnClick();
  void OnItemSelected(PoolName poolName);
  // Shows the item's label in the current language (the label is the translation key).
  void ShowLabel();

  PoolName itemId() const { return id; }

  // The label of an item: its member name with a space before every upper-case letter but the
  // first character ("TimeBomb" reads "Time Bomb", "AK47" reads "A K47").
  static std::string Label(PoolName item);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PoolName id = PoolName::None;
};

}  // namespace game
