/*
 * Reads typed fields out of a parsed JSON object. Every ReadField overload takes the same path:
 * look the key up, return with the output untouched if it is absent, check the kind, and only then
 * assign. A failed check throws through Wrong, so the output of the failing field keeps its
 * earlier value, though fields read before it are already set.
 */
#include "storage/RecordFields.h"

#include <cstdint>
#include <limits>

#include "engine/json.h"
#include "storage/StorageError.h"

namespace game::storage {
namespace {

[[noreturn]] void Wrong(std::string_view key, std::string_view expected) {
  throw StorageError("Field \"" + std::string(key) + "\" is not " + std::string(expected));
}

// The pointer refers into doc and is valid only while doc lives unchanged; null means the key is
// absent.
const RecordJson* Find(const RecordJson& doc, std::string_view key) {
  auto it = doc.find(key);
  return it == doc.end() ? nullptr : &*it;
}

// Only integer tokens in range: a float such as 1e300 would be undefined behaviour to cast.
int ToInt(const RecordJson& v, std::string_view key) {
  // Tested first because is_number_integer is also true for unsigned values, and a huge one would
  // not fit the signed read below. 3000000000 is rejected here, being above 2147483647; -5 goes to
  // the second branch.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Wrong(key, "a 32-bit integer");
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Wrong(key, "a 32-bit integer");
    return static_cast<int>(i);
  }
  Wrong(key, "an integer");
}

}  // namespace

void RequireObject(const RecordJson& doc, std::string_view record) {
  if (!doc.is_object()) throw StorageError("The " + std::string(record) + " record is not a JSON object");
}

void ReadField(const RecordJson& doc, std::string_view key, bool& out) {
  const RecordJson* v = Find(doc, key);
  if (!v) return;
  if (!v->is_boolean()) Wrong(key, "a boolean");
  out = v->get<bool>();
}

void ReadField(const RecordJson& doc, std::string_view key, int& out) {
  const RecordJson* v = Find(doc, key);
  if (!v) return;
  out = ToInt(*v, key);
}

void ReadField(const RecordJson& doc, std::string_view key, std::string& out) {
  const RecordJson* v = Find(doc, key);
  if (!v) return;
  if (!v->is_string()) Wrong(key, "a text");
  out = v->get<std::string>();
}

void ReadField(const RecordJson& doc, std::string_view key, std::vector<int>& out) {
  const RecordJson* v = Find(doc, key);
  if (!v) return;
  if (!v->is_array()) Wrong(key, "an array of integers");
  std::vector<int> values;
  values.reserve(v->size());
  // Filled aside so that a bad element, as in [1, "x"], throws before out is touched.
  for (const RecordJson& e : *v) values.push_back(ToInt(e, key));
  out = std::move(values);
}

}  // namespace game::storage
