/*
 * Holds one static set of links; Reset replaces it with empty slots.
 */
#include "core/UndoLinks.h"

namespace game {
namespace {
UndoLinks g_links;
}

UndoLinks& UndoLinks::Get() { return g_links; }
void UndoLinks::Reset() { g_links = UndoLinks{}; }

}  // namespace game
