#pragma once
// Shared wait objects, so that frequent delays (sounds, pooling, click guards) allocate nothing
// after the first use of a duration. A wait holds only its duration and may be awaited by any
// number of routines at once. Main thread only.
#include <unordered_map>

#include "engine/routine.h"

namespace game {

class WaitForSecondCache {
 public:
  using Wait = engine::WaitForSeconds;

  static const Wait WAIT_TIME_MIN;
  static const Wait WAIT_TIME_ZERO_POINT_ONE;
  static const Wait WAIT_TIME_QUARTER;
  static const Wait WAIT_TIME_ZERO_POINT_THIRTY_FIVE;
  static const Wait WAIT_TIME_HAFT;
  static const Wait WAIT_TIME_ONE;
  static const Wait WAIT_TIME_ONE_POINT_FIVE;
  static const Wait WAIT_TIME_TWO;
  static const Wait WAIT_TIME_THREE;
  static const Wait WAIT_TIME_FOUR;
  static const Wait WAIT_TIME_FIVE;
  static const Wait WAIT_TIME_EIGHT;

  // The shared wait of exactly `key` seconds, made on the first request for that key. The
  // reference stays valid for the whole run. Apart from the named waits above.
  static const Wait& GetWFSCache(float key);
  static std::size_t CachedCount();

 private:
  static std::unordered_map<float, Wait> _dictionaryWPS;
};

}  // namespace game
