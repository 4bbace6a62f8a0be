/*
 * Joins texts in the calling thread's one builder string and returns a copy, so a result stays
 * valid when the next call clears the builder.
 */
#include "storage/OptimizeComponent.h"

namespace game {

// Call once per join: a second call on the same thread wipes what was already appended.
std::string& OptimizeComponent::Builder() {
  thread_local std::string builder;
  builder.clear();
  return builder;
}

std::string OptimizeComponent::GetStringOptimize(const std::vector<std::string>& stringArr) {
  std::string& b = Builder();
  for (const std::string& s : stringArr) b += s;
  return b;
}

std::string OptimizeComponent::AddStringOptimize(std::string_view _builder, std::string_view _str) {
  std::string& b = Builder();
  b.append(_builder).append(", ").append(_str);
  return b;
}

std::string OptimizeComponent::AddString(std::string_view _builder, std::string_view _str) {
  std::string& b = Builder();
  b.append(_builder).append(_str);
  return b;
}

}  // namespace game
