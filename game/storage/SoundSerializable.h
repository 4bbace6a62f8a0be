#pragma once
// The stored sound settings. Field order is the order of the keys on disk.
#include "storage/RecordFields.h"

namespace game {

struct SoundSerializable {
  bool isSound = true;
  bool isMusic = true;
  bool isVibrate = true;

  friend bool operator==(const SoundSerializable&, const SoundSerializable&) = default;
};

void to_json(storage::RecordJson& j, const SoundSerializable& s);
// Checked: throws StorageError for a field of the wrong kind (see RecordFields.h).
void from_json(const storage::RecordJson& j, SoundSerializable& s);

}  // namespace game
