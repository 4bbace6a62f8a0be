/*
 * Keeps the one process-wide link table, empty until subsystems fill it.
 */
#include "core/CoreLinks.h"

namespace game {
namespace {
// Starts with both flags false and every slot empty.
CoreLinks g_links;
}

CoreLinks& CoreLinks::Get() { return g_links; }
// Assigns over the same object, so references from Get() stay valid.
void CoreLinks::Reset() { g_links = CoreLinks{}; }

}  // namespace game
