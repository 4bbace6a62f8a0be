/*
 * A catalogue button that shows one entry and takes part in selection through GameEvent. A click
 * only announces the button's item; the mark changes in OnItemSelected, which every enabled button
 * receives, so choosing one item also clears the mark on the others. Both subscriptions last from
 * OnEnable to OnDisable.
 */
#include "ui/ItemUI.h"

#include <cctype>

#include "ads/AdManager.h"
#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "spawn/PoolName.h"
#include "ui/LanguageLocalizationData.h"

namespace game {

void ItemUI::Reflect(engine::Fields<ItemUI>& f) {
  f("icon", &ItemUI::icon);
  f("text", &ItemUI::text);
  f("select", &ItemUI::select);
}

void ItemUI::OnEnable() {
  GameEvent::OnItemSelected += GameEvent::ItemSelected::Of<&ItemUI::OnItemSelected>(this);
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Of<&ItemUI::ShowLabel>(this);
}

void ItemUI::OnDisable() {
  GameEvent::OnItemSelected -= GameEvent::ItemSelected::Of<&ItemUI::OnItemSelected>(this);
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Of<&ItemUI::ShowLabel>(this);
}

void ItemUI::ShowLabel() {
  if (engine::Text* t = text.Get()) t->SetText(LanguageLocalizationData::Translated(Label(id)));
}

// Puts a space before each capital except the first letter: "FireBall" becomes "Fire Ball", and a
// run such as "TNT" becomes "T N T".
std::string ItemUI::Label(PoolName item) {
  const std::string name = PoolNameText(item);
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The cast matters because isupper is undefined for a negative char.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
    out += name[i];
  }
  return out;
}

void ItemUI::Init(const ItemDescription& entry) {
  if (engine::GameObject* s = select.Get()) s->SetActive(false);
  // Must come before ShowLabel, which builds its text from id.
  id = entry.name;
  gameObject().SetName(PoolNameText(entry.name));
  ShowLabel();
  if (engine::Image* picture = icon.Get()) {
    engine::Transform& pt = picture->transform();
    pt.SetLocalScale({entry.scale, entry.scale, entry.scale});
    pt.SetLocalRotation(entry.rotation);
    picture->sprite = entry.icon;
    // Comes after the sprite is assigned, since the native size is that of the current sprite.
    picture->SetNativeSize();
  }
}

void ItemUI::OnClick() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAdWithSpaceTime();
  GameEvent::OnItemSelectedMethod(id);
}

void ItemUI::OnItemSelected(PoolName poolName) {
  // Announcing None, as cancelling does, matches no button that holds a real item and so clears
  // every listening one.
  if (engine::GameObject* s = select.Get()) s->SetActive(poolName == id);
}

}  // namespace game
