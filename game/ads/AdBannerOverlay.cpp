// The banner overlay's fit to the banner strip.
#include "ads/AdManager.h"

namespace game {

// Pending the interface's rect transforms: the overlay object is only shown and hidden until
// then; its height and anchored position are left as scene data set them.
void AdManager::FitBannerOverlay(float /*heightPx*/) {}

}  // namespace game
