/*
 * Turns the sound settings into a JSON object and back; reading first requires an object, then
 * hands each flag to the shared field reader by key.
 */
#include "storage/SoundSerializable.h"

#include "engine/json.h"

namespace game {

void to_json(storage::RecordJson& j, const SoundSerializable& s) {
  j = storage::RecordJson::object();
  j["isSound"] = s.isSound;
  j["isMusic"] = s.isMusic;
  j["isVibrate"] = s.isVibrate;
}

void from_json(const storage::RecordJson& j, SoundSerializable& s) {
  storage::RequireObject(j, "sound");
  storage::ReadField(j, "isSound", s.isSound);
  storage::ReadField(j, "isMusic", s.isMusic);
  storage::ReadField(j, "isVibrate", s.isVibrate);
}

}  // namespace game
