// The inner layers: the deciphered text is Base64 of the record's JSON. The input is
// enciphered here and handed to the store's own reader, so the whole read path runs. With the
// first byte even the rest is taken as JSON and Base64-encoded first, so the JSON reader gets
// structured input; otherwise the rest is the deciphered text as it stands.
// Every input must end as a record or as none (the caller's default), never as an escaped
// exception or undefined behaviour; a record that reads must survive a save and a read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "storage/HashLib.h"
#include "storage/RuntimeStorageData.h"

using game::HashLib;
using game::PlayerSerializable;
using game::RuntimeStorageData;
using game::SoundSerializable;

namespace {

template <class T>
void Check(const std::string& file) {
  std::optional<T> record = RuntimeStorageData::ReadDataText<T>(file, "fuzz");
  if (!record) return;
  std::string again = HashLib::EncryptAndDeviceID(HashLib::Base64Encode(RuntimeStorageData::ToJson(*record)));
  std::optional<T> reread = RuntimeStorageData::ReadDataText<T>(again, "fuzz");
  if (!reread || !(*reread == *record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string inner = (data[0] % 2 == 0) ? HashLib::Base64Encode(rest) : std::string(rest);
  std::string file = HashLib::EncryptAndDeviceID(inner);
  Check<SoundSerializable>(file);
  Check<PlayerSerializable>(file);
  // The log keeps its lines; cleared, every input frees what it allocated and the leak check
  // stays meaningful (and fast).
  engine::Log::Clear();
  return 0;
}
