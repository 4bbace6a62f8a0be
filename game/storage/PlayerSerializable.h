#pragma once
// The stored player record. Field order is the order of the keys on disk. The game carries it
// without reading it.
#include <string>
#include <vector>

#include "storage/RecordFields.h"

namespace game {

struct PlayerSerializable {
  // A new record takes the device's identifier as the platform reports it.
  PlayerSerializable();

  std::string Id;
  bool IsAds = true;
  int Gold = 0;
  int Car = 0;
  std::vector<int> Cars = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::string Language;

  friend bool operator==(const PlayerSerializable&, const PlayerSerializable&) = default;
};

void to_json(storage::RecordJson& j, const PlayerSerializable& p);
// Checked: throws StorageError for a field of the wrong kind (see RecordFields.h).
void from_json(const storage::RecordJson& j, PlayerSerializable& p);

}  // namespace game
