#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/Bundle.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"
#include "sdk/foundation/logging/LoggerProtocols.h"
#include "sdk/foundation/logging/destinations/DelegateDestination.h"
#include "sdk/foundation/logging/destinations/LogBacklog.h"

namespace quorvo {

/// Sends each line to the host's log handle, the log files and the system log, as far as they take it.
/// They are chosen on the caller's thread and written on the logger's queue, in the order of the calls.
/// Callable from any thread. Make it with `std::make_shared`.
class QuorvoLogger final : public QuorvoLoggerProtocol, public std::enable_shared_from_this<QuorvoLogger> {
 public:
  using LogDetails = quorvo::LogDetails;
  using UserInfoKeys = quorvo::UserInfoKeys;

  using LoggerMaker = std::function<std::shared_ptr<CategorizedLoggerProtocol>(
      std::string category, std::string subcategory, std::shared_ptr<QuorvoLoggerProtocol> logger)>;
  using DestinationMaker = std::function<std::shared_ptr<CategorizedLoggerDestinationProtocol>(
      std::string category, std::string subcategory, QuorvoLogLevel outputLevel,
      SharedLogFormatter formatter)>;

  /// The library's one logger.
  static const std::shared_ptr<QuorvoLogger>& shared();

  /// Starts at the level `info`. There are log files only for a host with a bundle identifier.
  explicit QuorvoLogger(platform::Queue queue);
  QuorvoLogger(platform::Queue queue, const platform::Bundle& host, LoggerMaker categorizedLoggerType,
               DestinationMaker categorizedDestinationType);

  QuorvoLogLevel outputLevel() const override;
  void setOutputLevel(QuorvoLogLevel level) override;
  void setLogHandle(LogHandle handle) override;
  std::shared_ptr<CategorizedLoggerProtocol> categorizedLogger(std::string category,
                                                               std::string subcategory = "") override;
  void log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
           bool asynchronously) override;

 private:
  using Destinations = std::vector<std::shared_ptr<QuorvoLoggerDestinationProtocol>>;

  struct MutableState {
    /// Only ever replaced by a longer list, so that a line takes the whole of it in one step.
    std::shared_ptr<const Destinations> destinations = std::make_shared<Destinations>();
    QuorvoLogLevel outputLevel = QuorvoLogLevel::info;

    void append(Destinations::value_type destination);
  };

  /// The level of every destination but the delegate one.
  QuorvoLogLevel levelBesideHandle(const MutableState& state) const;

  Atomic<MutableState> mutableState_;
  LogBacklog backlog_;
  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<DelegateDestination> delegateDestination_;
  const LoggerMaker categorizedLoggerType_;
  const DestinationMaker categorizedDestinationType_;
};

}  // namespace quorvo
