/*
 * Hooks loading and saving of the runtime store into the core links.
 */
#include "storage/RegisterStorage.h"

#include "core/CoreLinks.h"
#include "engine/serialize.h"
#include "storage/ImageHandler.h"
#include "storage/RuntimeStorageData.h"

namespace game {

void RegisterStorage() {
  engine::RegisterComponent<ImageHandler>("ImageHandler");
  CoreLinks& links = CoreLinks::Get();
  // Loads only while a record is missing; reading again would replace live records with the stored
  // ones.
  links.LoadStore = [] {
    if (!RuntimeStorageData::IsReady()) RuntimeStorageData::ReadData();
  };
  // Before loading there is nothing to save.
  links.SaveStore = [] {
    if (RuntimeStorageData::IsReady()) RuntimeStorageData::SaveAllData();
  };
}

}  // namespace game
