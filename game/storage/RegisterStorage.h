#pragma once

namespace game {

// Registers the storage behaviours (the image downloader) with the data loader. Idempotent.
void RegisterStorage();

}  // namespace game
