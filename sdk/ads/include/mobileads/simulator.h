#pragma once
// Controls of the in-process stand-in for the ad network. No network is reached: every load
// is answered by the stand-in after a random latency, on the SDK's worker thread, as the real
// SDK answers. How it answers is a setting (see sdk/ads/README.md):
//   file     <config folder>/mobile-ads.json, e.g. {"fill": "never", "latency-ms": [50, 250]}
//   variable RY_MOBILE_ADS, e.g. RY_MOBILE_ADS="fill=fail-first,fail-first=2,full-screen=off"
// The variable's keys override the file's. Bad values are reported and the default is kept.
//
// The screen side is here too: what a full-screen ad or a banner would put on screen, for the
// window's overlay to draw, and the close button and clicks it reports back.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mobileads/ad_types.h"

namespace mobileads {

struct SimSettings {
  enum class Fill { Always, Never, FailFirst };
  Fill fill = Fill::Always;
  int failFirst = 1;      // with FailFirst: this many load requests fail, then all fill
  int latencyMinMs = 50;  // every callback comes this long after its cause, or longer
  int latencyMaxMs = 250;
  bool fullScreen = true;        // false: every full-screen show fails to open
  float fullScreenSeconds = 5;   // with nobody at the screen, a full-screen ad closes after this
  float closeButtonSeconds = 3;  // the close button of a full-screen ad appears after this

  // Sets one key from its text form; a bad key or value is described in `problems` and
  // changes nothing.
  void Apply(const std::string& key, const std::string& value, std::vector<std::string>& problems);
  // The defaults, then the file's keys, then the variable's.
  static SimSettings Parse(const std::string& fileText, const std::string& variable,
                           std::vector<std::string>& problems);
};

class Simulator {
 public:
  static constexpr const char* kSettingsFile = "mobile-ads.json";
  static constexpr const char* kVariable = "RY_MOBILE_ADS";

  // The settings in force. On first use they are read from the file and the variable, each
  // problem logged as a warning.
  static SimSettings settings();
  // Replaces the settings (tests, tools); the file and the variable are not read after this.
  static void Configure(const SimSettings& settings);
  // Forgets everything: drops pending callbacks, joins the worker thread, clears the
  // counters, the screen and the initialisation, and reads the settings again on next use.
  static void Reset();

  // Load requests answered so far, by format and in all.
  static int LoadRequests(AdFormat format);
  static int LoadRequests();
  static int LoadRequests(const std::string& adUnitId);
  // True while a callback is waiting for its latency or running.
  static bool Busy();

  // --- the clock of latencies and durations ---
  // Real time, unless a host drives it (FrameClock, for a game stepped by its frames).
  static double Now();
  static void DriveClock(bool driven);
  static bool ClockDriven();
  // Moves a driven clock on and waits until the callbacks now due have been delivered.
  static void AdvanceClock(double seconds);

  // --- the screen ---
  static void SetScreen(int widthPx, int heightPx, float density);
  static int ScreenWidthPx();
  static int ScreenHeightPx();
  static float ScreenDensity();

  // With a person at the screen, a full-screen ad waits for its close button; without one
  // (the default: headless runs) it closes itself after fullScreenSeconds.
  static void SetInteractive(bool interactive);

  struct FullScreenView {
    std::uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double secondsShown = 0;
    bool closeButtonVisible = false;
  };
  static std::optional<FullScreenView> ShownFullScreenAd();
  // The close button: false when no ad is up or its button has not appeared yet.
  static bool CloseFullScreenAd();
  // A tap on the ad itself.
  static bool ClickFullScreenAd();

  struct BannerOnScreen {
    std::uint64_t id = 0;
    int widthPx = 0;
    int heightPx = 0;
    AdPosition position = AdPosition::Bottom;
  };
  // Loaded banners that are shown, in creation order.
  static std::vector<BannerOnScreen> VisibleBanners();
  static bool ClickBanner(std::uint64_t id);
};

}  // namespace mobileads
