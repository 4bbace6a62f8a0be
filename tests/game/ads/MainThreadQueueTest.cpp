/*
 * Checks that callbacks wrapped by OnMainThread run on the main thread, whichever thread invokes
 * them. Invoking a wrapper queues the call in the MainThreadQueue of the context that was live at
 * wrapping, and stepping that context drains it. The tests therefore wrap a handler, invoke it,
 * check what has or has not happened yet, then step frames and check again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/MainThreadQueue.h"
#include "engine/context.h"
#include "engine/log.h"

using game::MainThreadQueue;
using game::OnMainThread;

TEST(MainThreadQueue, CallbackFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  engine::Context ctx;
  MainThreadQueue::Of(ctx);
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::pair<int, std::thread::id>> seen;
  std::function<void(int)> callback =
      OnMainThread<int>([&](int v) { seen.emplace_back(v, std::this_thread::get_id()); });

  std::thread worker([&] {
    callback(1);
    callback(2);
  });
  // Joining first means both calls have been delivered, so an empty list proves they were queued
  // and not run on the worker.
  worker.join();
  EXPECT_TRUE(seen.empty()) << "a handler ran on the delivering thread";
  EXPECT_EQ(MainThreadQueue::Of(ctx).pending(), 2u);
  ctx.Step(0.02f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(1, mainThread));
  EXPECT_EQ(seen[1], std::make_pair(2, mainThread));
}

TEST(MainThreadQueue, ArgumentsAreCopiedAndAFailingHandlerSpoilsNothing) {
  engine::Context ctx;
  engine::Log::Clear();
  std::string got;
  // Queued ahead of the other handler, so the later check on its result shows that an exception
  // does not stop the rest of the drain.
  auto failing = OnMainThread<>([] { throw std::runtime_error("boom"); });
  auto keeping = OnMainThread<const std::string&>([&](const std::string& s) { got = s; });
  {
    // The string is destroyed before the frame is stepped. Reading "kept" afterwards needs the
    // queue to hold its own copy, although the handler's parameter is a const reference.
    std::string transient = "kept";
    std::thread([&] {
      failing();
      keeping(transient);
    }).join();
  }
  ctx.Step(0.02f);
  EXPECT_EQ(got, "kept");
  EXPECT_TRUE(engine::Log::Contains("boom"));
}

// Calls queued while draining wait for the next frame, so a handler that asks again cannot
// keep a frame busy.
TEST(MainThreadQueue, CallsQueuedWhileDrainingWaitForTheNextFrame) {
  engine::Context ctx;
  int runs = 0;
  // Declared before it is assigned because the handler captures it by reference and calls it
  // again.
  std::function<void()> again;
  again = OnMainThread<>([&] {
    // Run 1 queues run 2 and run 2 queues run 3. With two frames stepped, the third call is still
    // waiting when the test ends.
    if (++runs < 3) again();
  });
  again();
  ctx.Step(0.02f);
  EXPECT_EQ(runs, 1);
  ctx.Step(0.02f);
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, CallbackAfterItsContextIsGoneIsDropped) {
  bool ran = false;
  std::function<void()> late;
  {
    engine::Context ctx;
    late = OnMainThread<>([&] { ran = true; });
  }
  // Stepping a second context shows that the late call is not passed on to whichever context is
  // live now.
  engine::Context next;
  late();
  next.Step(0.02f);
  EXPECT_FALSE(ran);
}

// Eight workers delivering at once while the main thread keeps stepping frames: every call
// lands exactly once, on the main thread, and each worker's calls keep their order.
TEST(MainThreadQueue, ManyWorkersAtOnceEachCallLandsOnceOnTheMainThread) {
  constexpr int kThreads = 8, kCalls = 10000;
  engine::Context ctx;
  MainThreadQueue::Of(ctx);
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);
  int offThread = 0;
  std::function<void(int, int)> callback = OnMainThread<int, int>([&](int worker, int n) {
    if (std::this_thread::get_id() != mainThread) ++offThread;
    seen[static_cast<std::size_t>(worker)].push_back(n);
  });
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  workers.reserve(kThreads);
  for (int w = 0; w < kThreads; ++w)
    workers.emplace_back([&, w] {
      for (int n = 0; n < kCalls; ++n) callback(w, n);
      // Raised after a worker's last call, so once the count reaches kThreads every call has been
      // queued.
      ++done;
    });
  while (done.load() < kThreads) ctx.Step(0.001f);
  for (auto& t : workers) t.join();
  // The loop can end just after calls were queued behind its last drain; one more frame picks them
  // up.
  ctx.Step(0.001f);
  EXPECT_EQ(offThread, 0);
  for (int w = 0; w < kThreads; ++w) {
    const auto& calls = seen[static_cast<std::size_t>(w)];
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(kCalls)) << "worker " << w;
    for (int n = 0; n < kCalls; ++n) ASSERT_EQ(calls[static_cast<std::size_t>(n)], n) << "worker " << w;
  }
}
