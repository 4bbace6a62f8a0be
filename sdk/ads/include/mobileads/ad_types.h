#pragma once
// Plain records of the ad SDK: requests, errors, responses, revenue, rewards, initialisation
// status and banner sizes. All are values: copy them freely between threads.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mobileads {

// A request carries nothing the stand-in reads; keywords exist because real callers set them.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct RequestConfiguration {
  // Devices that are always served test ads: 32 upper-case hexadecimal digits each.
  std::vector<std::string> TestDeviceIds;
};

// Error codes follow the usual mobile ad network numbering.
enum class ErrorCode : int { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

class AdError {
 public:
  AdError() = default;
  AdError(int code, std::string message, std::string domain = "standin.mobileads")
      : code_(code), message_(std::move(message)), domain_(std::move(domain)) {}
  int GetCode() const { return code_; }
  const std::string& GetMessage() const { return message_; }
  const std::string& GetDomain() const { return domain_; }
  // "Code: 3, Message: No fill., Domain: standin.mobileads"
  std::string ToString() const;

 private:
  int code_ = 0;
  std::string message_;
  std::string domain_;
};

// A failed load: the error plus the response that carried it.
class LoadAdError : public AdError {
 public:
  using AdError::AdError;
};

class ResponseInfo {
 public:
  ResponseInfo() = default;
  ResponseInfo(std::string responseId, std::string adapter, std::string adUnitId)
      : responseId_(std::move(responseId)), adapter_(std::move(adapter)), adUnitId_(std::move(adUnitId)) {}
  const std::string& GetResponseId() const { return responseId_; }
  const std::string& GetMediationAdapterClassName() const { return adapter_; }
  const std::string& GetAdUnitId() const { return adUnitId_; }
  // Empty for a response that never came.
  std::string ToString() const;

 private:
  std::string responseId_;
  std::string adapter_;
  std::string adUnitId_;
};

// Revenue of one paid event, in millionths of the currency unit.
struct AdValue {
  enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  std::int64_t Value = 0;
  std::string CurrencyCode;
  PrecisionType Precision = PrecisionType::Unknown;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

struct AdapterStatus {
  enum class State { NotReady = 0, Ready = 1 };
  State InitializationState = State::NotReady;
  std::string Description;
  int Latency = 0;  // milliseconds the adapter took to start
};

class InitializationStatus {
 public:
  explicit InitializationStatus(std::map<std::string, AdapterStatus> map = {}) : map_(std::move(map)) {}
  const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return map_; }

 private:
  std::map<std::string, AdapterStatus> map_;
};

// A banner size in density-independent pixels. The full-width adaptive size is resolved
// against the screen's width when the banner loads.
struct AdSize {
  static constexpr int FullWidth = -1;
  int Width = 320;
  int Height = 50;
  bool Adaptive = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width) { return {width, 0, true}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top = 0, Bottom = 1 };

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3, Native = 4 };
const char* AdFormatName(AdFormat format);

}  // namespace mobileads
