// The ad and app-services stand-ins' settings (mobile-ads.json, app-services.json and their
// variables) on arbitrary input: the bytes up to the first NUL are the file, the rest the
// variable. Every input must end as settings within their ranges and at most eleven problem
// lines, never as an escaped exception, a stack overflow or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "appservices/app.h"
#include "mobileads/simulator.h"

namespace {

bool InRange(int lo, int hi) { return lo >= 0 && lo <= hi && hi <= 60000; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t nul = input.find('\0');
  std::string file = input.substr(0, nul);
  std::string variable = nul == std::string::npos ? std::string() : input.substr(nul + 1);

  std::vector<std::string> problems;
  mobileads::SimSettings ads = mobileads::SimSettings::Parse(file, variable, problems);
  if (problems.size() > 11 || !InRange(ads.latencyMinMs, ads.latencyMaxMs)) __builtin_trap();
  if (ads.failFirst < 0 || ads.failFirst > 1000000) __builtin_trap();
  if (!(ads.fullScreenSeconds >= 0 && ads.fullScreenSeconds <= 600)) __builtin_trap();
  if (!(ads.closeButtonSeconds >= 0 && ads.closeButtonSeconds <= 600)) __builtin_trap();

  problems.clear();
  appservices::ServicesSettings services = appservices::ServicesSettings::Parse(file, variable, problems);
  if (problems.size() > 11 || !InRange(services.latencyMinMs, services.latencyMaxMs)) __builtin_trap();
  return 0;
}
