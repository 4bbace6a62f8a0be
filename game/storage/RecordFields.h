#pragma once
// Checked reading of a stored record's fields. A stored file is outside input: a field of the
// wrong kind, or a number the field cannot hold, is an error (StorageError naming the field),
// never a silent conversion. Absent fields keep the record's default; unknown keys are
// ignored, so a file from a later build with more fields still reads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_fwd.h"

namespace game::storage {

using RecordJson = engine::Json;

// Throws unless `doc` is a JSON object.
void RequireObject(const RecordJson& doc, std::string_view record);

void ReadField(const RecordJson& doc, std::string_view key, bool& out);
void ReadField(const RecordJson& doc, std::string_view key, int& out);
void ReadField(const RecordJson& doc, std::string_view key, std::string& out);
void ReadField(const RecordJson& doc, std::string_view key, std::vector<int>& out);

}  // namespace game::storage
