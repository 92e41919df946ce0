#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/Date.h"

namespace quorvo {

struct BufferingMetricsBackendConfig {
  /// When to flush: at each interval, when the store holds at least a number of messages, or both.
  class FlushSettings {
   public:
    static constexpr FlushSettings byTimer(Seconds interval) { return {interval, std::nullopt}; }
    static constexpr FlushSettings byBufferSize(std::int64_t size) { return {std::nullopt, size}; }
    static constexpr FlushSettings byAll(Seconds interval, std::int64_t size) { return {interval, size}; }

    std::optional<Seconds> interval() const { return interval_; }
    std::optional<std::int64_t> size() const { return size_; }

   private:
    constexpr FlushSettings(std::optional<Seconds> interval, std::optional<std::int64_t> size)
        : interval_(interval), size_(size) {}

    std::optional<Seconds> interval_;
    std::optional<std::int64_t> size_;
  };

  FlushSettings flushSettings;
  bool autoStart;

  static constexpr BufferingMetricsBackendConfig default_() {
    return {FlushSettings::byAll(Seconds(15), 15), true};
  }
};

}  // namespace quorvo
