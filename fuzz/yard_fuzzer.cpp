// A yard file (--open, a file dropped on the window) on arbitrary text. Every input must end as
// a checked yard or as a reason, never as an escaped exception, a stack overflow or undefined
// behaviour; a yard that reads is written as a slot is (dumped whole) and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "yards/YardFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game::RegisterCoreEnums();  // the kinds, maps, tools and states a yard names
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::YardRead read = game::ReadYardText(std::string(reinterpret_cast<const char*>(data), size));
  if (!read.ok) {
    if (read.reason.empty()) __builtin_trap();
    return 0;
  }
  game::YardRead again = game::ReadYardText(read.yard.dump(1) + "\n");
  if (!again.ok || again.yard != read.yard) __builtin_trap();
  return 0;
}
