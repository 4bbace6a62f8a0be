// Placeholder until the window and the game's boot land: loads build index 0 headless.
#include "engine/context.h"
#include "engine/log.h"

int main() {
  engine::Context ctx;
  if (!ctx.scenes().LoadNow(0)) return 1;
  ctx.RunFrames(10, 1.0f / 60.0f);
  return 0;
}
