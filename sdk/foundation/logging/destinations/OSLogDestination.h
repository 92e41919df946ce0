/*
 * Declares a destination bound for life to one category and subcategory, with a level that can
 * change. The filter and the writing share no changing state, so lines can be chosen on one thread
 * while another writes.
 */
#pragma once

#include "platform/system/Journal.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/logging/destinations/DestinationProtocols.h"

namespace quorvo {

/// Writes the lines of one category and subcategory to the system log.
class OSLogDestination final : public CategorizedLoggerDestinationProtocol {
 public:
  OSLogDestination(std::string category, std::string subcategory, QuorvoLogLevel outputLevel,
                   SharedLogFormatter formatter,
                   std::string_view journalSocket = platform::Journal::systemSocket);

  QuorvoLogLevel outputLevel() const override;
  void setOutputLevel(QuorvoLogLevel level) override;
  bool shouldLog(QuorvoLogLevel level, const LogUserInfo& userInfo) const override;
  void write(const LogDetails& details) override;

 private:
  struct MutableState {
    QuorvoLogLevel outputLevel;
  };

  Atomic<MutableState> mutableState_;
  const SharedLogFormatter formatter_;
  // Must stay declared before `category_`: members are initialized in this order, and the
  // constructor moves the category string into `category_` after the journal has been given it.
  const platform::Journal osLog_;
  const std::string category_;
  const std::string subcategory_;
};

}  // namespace quorvo
