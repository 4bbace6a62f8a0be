/*
 * Plays a clip once at a given place and, when the clip's length has passed, hands the emitter
 * back through the callback it was given.
 */
#include "audio/Audio3D.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "util/WaitForSecondCache.h"

namespace game {

void Audio3D::SpawnAudio3D(const engine::AudioClipPtr& clip, engine::Vec3 position, float volumeMultiply,
                           std::function<void()> action) {
  if (!sound) sound = gameObject().GetComponent<engine::AudioSource>();
  c_Action = std::move(action);
  // A missing clip counts as zero seconds, so the callback still runs.
  timer = clip ? clip->length() : 0.0f;
  if (sound) sound->SetEnabled(true);
  transform().SetPosition(position);
  if (sound) sound->PlayOneShot(clip, volumeMultiply);
  StartRoutine(Finish());
}

engine::Routine Audio3D::Finish() {
  co_await WaitForSecondCache::GetWFSCache(timer);
  if (c_Action) c_Action();
  if (sound) sound->SetEnabled(false);
}

}  // namespace game
