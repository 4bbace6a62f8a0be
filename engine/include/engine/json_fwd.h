#pragma once
// The engine's JSON type, declared only: enough for a header that passes a document by
// reference or declares a function that returns one. A file that reads or builds JSON includes
// engine/json.h; no file outside the engine names the JSON library's headers.
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Keys keep the order they were written in, so files read back and written again stay as they were.
using Json = nlohmann::ordered_json;

}  // namespace engine
