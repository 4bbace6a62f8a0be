#pragma once
// A stand-in network with short latencies, reset around each test so that no callback of one
// test reaches the next.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/wait_for.h"
#include "engine/log.h"
#include "mobileads/simulator.h"

namespace sdk_test {

using testing_support::WaitFor;

class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    mobileads::Simulator::Reset();
    Configure([](mobileads::SimSettings&) {});
    engine::Log::Clear();
  }
  void TearDown() override { mobileads::Simulator::Reset(); }

  // Fast defaults, then the test's changes.
  void Configure(const std::function<void(mobileads::SimSettings&)>& edit) {
    mobileads::SimSettings s;
    s.latencyMinMs = 1;
    s.latencyMaxMs = 3;
    s.fullScreenSeconds = 0.05f;
    s.closeButtonSeconds = 0.03f;
    edit(s);
    mobileads::Simulator::Configure(s);
  }
};

}  // namespace sdk_test
