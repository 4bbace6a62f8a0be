#pragma once
// The engine's JSON type in full (see engine/json_fwd.h for the declaration alone): for the
// files that read, build or write JSON documents.
#include <nlohmann/json.hpp>

#include "engine/json_fwd.h"
