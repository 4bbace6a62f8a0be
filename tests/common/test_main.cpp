// The test programs' entry: points the engine at the source tree's data and assets, and keeps
// SDL on its dummy drivers and the log quiet, unless the caller set these already.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("RY_DATA_DIR", RY_SOURCE_DIR "/data", 0);
  setenv("RY_ASSETS_DIR", RY_SOURCE_DIR "/assets", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("RY_LOG_QUIET", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
