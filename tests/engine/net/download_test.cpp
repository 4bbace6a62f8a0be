/*
 * Checks what a download reports once polled, in three setups: canned answers, no installed
 * service, and the network backend. Get takes no context, so each test first creates its own
 * Context and, where it needs a service, installs one before asking for a download.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/net/download_system.h"

namespace engine {
namespace {

// Copies the characters without a terminating zero, so "" gives an empty vector, as the
// never-served case expects.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Downloads, TheNullTwinAnswersWhatItServedAndFailsTheRest) {
  Context ctx;
  NullDownloader* twin = DownloadSystem::Install(ctx).nullDownloader();
  ASSERT_NE(twin, nullptr);
  twin->Serve("http://a.invalid/ok", 200, Bytes("body"));
  twin->Serve("http://a.invalid/gone", 404, Bytes("no"));
  struct Case {
    const char* url;
    bool networkError, httpError;
    long status;
    const char* error;
    const char* data;
  };
  // A 404 counts as an HTTP error, not a network error, and still delivers its body; an address
  // never served is the reverse, with status 0 and no data.
  const Case cases[] = {
      {"http://a.invalid/ok", false, false, 200, "", "body"},
      {"http://a.invalid/gone", false, true, 404, "HTTP error 404", "no"},
      {"http://a.invalid/never", true, false, 0, "no network in this run: http://a.invalid/never was not downloaded",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::unique_ptr<Download> d = DownloadSystem::Get(c.url);
    EXPECT_FALSE(d->isDone()) << "nothing arrives before the first poll";
    EXPECT_TRUE(d->Poll());
    EXPECT_TRUE(d->isDone());
    EXPECT_EQ(d->isNetworkError(), c.networkError);
    EXPECT_EQ(d->isHttpError(), c.httpError);
    EXPECT_EQ(d->responseCode(), c.status);
    EXPECT_EQ(d->error(), c.error);
    EXPECT_EQ(d->data(), Bytes(c.data));
  }
  // The unserved address counts as a request too.
  EXPECT_EQ(twin->requests(), 3);
}

TEST(Downloads, WithoutTheServiceEveryTransferFails) {
  Context ctx;
  std::unique_ptr<Download> d = DownloadSystem::Get("http://a.invalid/x");
  EXPECT_TRUE(d->Poll());
  EXPECT_TRUE(d->isNetworkError());
  EXPECT_NE(d->error().find("http://a.invalid/x"), std::string::npos) << d->error();
}

// The network twin's transfers over the loopback are proven by the image download's tests; here,
// only that it never reads a local file.
TEST(Downloads, TheNetworkTwinFollowsOnlyWebAddresses) {
  Context ctx;
  ASSERT_EQ(DownloadSystem::Install(ctx, DownloadBackend::Network).nullDownloader(), nullptr);
  std::unique_ptr<Download> d = DownloadSystem::Get("file:///etc/hostname");
  // The bound keeps a transfer that never finishes from hanging the test.
  for (int i = 0; i < 1000 && !d->Poll(); ++i) {
  }
  EXPECT_TRUE(d->isNetworkError());
  EXPECT_TRUE(d->data().empty());
  EXPECT_FALSE(d->error().empty());
}

}  // namespace
}  // namespace engine
