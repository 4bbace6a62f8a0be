#include "storage/RegisterStorage.h"

#include "engine/serialize.h"
#include "storage/ImageHandler.h"

namespace game {

void RegisterStorage() { engine::RegisterComponent<ImageHandler>("ImageHandler"); }

}  // namespace game
