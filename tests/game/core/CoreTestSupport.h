#pragma once
// A fresh engine context with the core registered, empty links to the other subsystems and a
// clean log, for the core's tests.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreLinks.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/log.h"

namespace core_test {

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    game::RegisterCore();
    game::CoreLinks::Reset();
    engine::Log::Clear();
  }
  ~CoreTest() override { game::CoreLinks::Reset(); }

  static bool Logged(engine::LogLevel level, const std::string& needle) {
    for (auto& e : engine::Log::Entries())
      if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    return false;
  }
  static std::size_t Errors() { return engine::Log::Count(engine::LogLevel::Error); }

  engine::Context ctx;
};

}  // namespace core_test
