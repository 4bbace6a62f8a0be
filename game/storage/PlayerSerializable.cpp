/*
 * Maps the player record to and from JSON key by key, writing the keys in one fixed order.
 */
#include "storage/PlayerSerializable.h"

#include "engine/application.h"
#include "engine/json.h"

namespace game {

PlayerSerializable::PlayerSerializable() : Id(engine::Application::deviceUniqueIdentifier()) {}

void to_json(storage::RecordJson& j, const PlayerSerializable& p) {
  j = storage::RecordJson::object();
  j["Id"] = p.Id;
  j["IsAds"] = p.IsAds;
  j["Gold"] = p.Gold;
  j["Car"] = p.Car;
  j["Cars"] = p.Cars;
  j["Language"] = p.Language;
}

// Keys absent from j leave p as it was, so a freshly constructed record keeps its device
// identifier and its defaults.
void from_json(const storage::RecordJson& j, PlayerSerializable& p) {
  storage::RequireObject(j, "player");
  storage::ReadField(j, "Id", p.Id);
  storage::ReadField(j, "IsAds", p.IsAds);
  storage::ReadField(j, "Gold", p.Gold);
  storage::ReadField(j, "Car", p.Car);
  storage::ReadField(j, "Cars", p.Cars);
  storage::ReadField(j, "Language", p.Language);
}

}  // namespace game
