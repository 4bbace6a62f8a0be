/*
 * Holds a fixed set of named waits and a map that grows by one wait for each new duration asked
 * for. The two are separate: asking for 1 second by key makes a map entry even though a named wait
 * of that length exists, and the count covers the map alone. Entries are not removed.
 */
#include "util/WaitForSecondCache.h"

#include <cmath>

namespace game {

const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_MIN{0.05f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE{0.1f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_QUARTER{0.25f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_ZERO_POINT_THIRTY_FIVE{0.35f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_HAFT{0.5f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_ONE{1.0f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_ONE_POINT_FIVE{1.5f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_TWO{2.0f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_THREE{3.0f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_FOUR{4.0f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_FIVE{5.0f};
const WaitForSecondCache::Wait WaitForSecondCache::WAIT_TIME_EIGHT{8.0f};

std::unordered_map<float, WaitForSecondCache::Wait> WaitForSecondCache::_dictionaryWPS;

const WaitForSecondCache::Wait& WaitForSecondCache::GetWFSCache(float key) {
  // NaN never equals itself and would add an entry on every call; it shares the zero wait.
  if (std::isnan(key)) key = 0;
  auto it = _dictionaryWPS.find(key);
  // Keys match by exact float value, so computed durations that differ slightly each get an entry.
  // Growth of an unordered_map does not move its elements, which keeps references handed out
  // earlier valid.
  if (it == _dictionaryWPS.end()) it = _dictionaryWPS.emplace(key, Wait(key)).first;
  return it->second;
}

std::size_t WaitForSecondCache::CachedCount() { return _dictionaryWPS.size(); }

}  // namespace game
