#include "sdk/foundation/logging/QuorvoLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/Immortal.h"
#include "platform/system/FileManager.h"
#include "sdk/foundation/Limits.h"
#include "sdk/foundation/logging/CategorizedLogger.h"
#include "sdk/foundation/logging/destinations/DiskLogDestination.h"
#include "sdk/foundation/logging/destinations/OSLogDestination.h"

namespace quorvo {
namespace {

constexpr std::string_view categoryPrefix = "Quorvo.";

/// Ends a message that was cut, so that no reader takes it for the whole.
constexpr std::string_view cutMarker = "… (cut)";

std::string withinLimit(std::string message) {
  if (message.size() <= mostLogMessageBytes) return message;
  std::size_t end = mostLogMessageBytes - cutMarker.size();
  // The later bytes of a character are 10xxxxxx: the cut goes before its first.
  while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
  // A string of its own, since the long one would keep its room while the line waits for the destinations.
  std::string cut;
  cut.reserve(end + cutMarker.size());
  return cut.append(message, 0, end).append(cutMarker);
}

/// The host's handle is given the level beside the line.
SharedLogFormatter handleFormatter() {
  return std::make_shared<LogDetails::Formatter>(
      LogDetails::Formatter::Options{.showLogCategory = true, .showLogSubcategory = true, .showDate = true});
}

SharedLogFormatter storedLineFormatter() {
  return std::make_shared<LogDetails::Formatter>(
      LogDetails::Formatter::Options{.showLevel = true, .showLogSubcategory = true, .showDate = true});
}

void printFailure(const platform::Error& error) {
  std::puts(fmt::format("{:?}", error.localizedDescription()).c_str());
  std::fflush(stdout);
}

/// Null for a host without an identifier, or a user without a Library folder.
std::shared_ptr<DiskLogDestination> makeDiskDestination(const platform::Bundle& host) {
  auto identifier = host.bundleIdentifier();
  auto library = platform::FileManager::directory(platform::SearchPathDirectory::library);
  if (!identifier || !library) return nullptr;
  return std::make_shared<DiskLogDestination>(
      "Quorvo", URL::fileURL((*library / "Logs" / *identifier).string()), QuorvoLogLevel::verbose,
      storedLineFormatter(),
      DiskLogDestination::Limitations{.maximumFilesCount = mostLogFiles, .maximumFileSize = mostLogFileBytes},
      printFailure);
}

template <class Made>
constexpr auto maker = [](auto... arguments) { return std::make_shared<Made>(std::move(arguments)...); };

}  // namespace

const std::shared_ptr<QuorvoLogger>& QuorvoLogger::shared() {
  static auto& logger = platform::immortal<std::shared_ptr<QuorvoLogger>>(
      std::make_shared<QuorvoLogger>(makeSerialQueue("logger", rootQueue())));
  return logger;
}

QuorvoLogger::QuorvoLogger(platform::Queue queue)
    : QuorvoLogger(std::move(queue), platform::Bundle::main(), maker<CategorizedLogger>,
                   maker<OSLogDestination>) {}

QuorvoLogger::QuorvoLogger(platform::Queue queue, const platform::Bundle& host,
                           LoggerMaker categorizedLoggerType, DestinationMaker categorizedDestinationType)
    : dispatchWorker_(std::move(queue)),
      delegateDestination_(std::make_shared<DelegateDestination>(QuorvoLogLevel::info, handleFormatter())),
      categorizedLoggerType_(std::move(categorizedLoggerType)),
      categorizedDestinationType_(std::move(categorizedDestinationType)) {
  mutableState_.mutate([&](MutableState& state) {
    state.append(delegateDestination_);
    if (auto disk = makeDiskDestination(host)) state.append(std::move(disk));
  });
}

void QuorvoLogger::MutableState::append(Destinations::value_type destination) {
  auto longer = std::make_shared<Destinations>(*destinations);
  longer->push_back(std::move(destination));
  destinations = std::move(longer);
}

QuorvoLogLevel QuorvoLogger::outputLevel() const { return mutableState_.read(&MutableState::outputLevel); }

void QuorvoLogger::setOutputLevel(QuorvoLogLevel level) {
  mutableState_.mutate([level](MutableState& state) {
    state.outputLevel = level;
    for (const auto& destination : *state.destinations) destination->setOutputLevel(level);
  });
}

void QuorvoLogger::setLogHandle(LogHandle handle) {
  delegateDestination_->setLogHandle(std::move(handle));
  mutableState_.mutate([this](MutableState& state) {
    QuorvoLogLevel level = levelBesideHandle(state);
    for (const auto& destination : *state.destinations)
      if (destination != delegateDestination_) destination->setOutputLevel(level);
  });
}

QuorvoLogLevel QuorvoLogger::levelBesideHandle(const MutableState& state) const {
  return delegateDestination_->hasLogHandle() ? QuorvoLogLevel::none : state.outputLevel;
}

std::shared_ptr<CategorizedLoggerProtocol> QuorvoLogger::categorizedLogger(std::string category,
                                                                           std::string subcategory) {
  if (!category.starts_with(categoryPrefix)) category.insert(0, categoryPrefix);
  const LogUserInfo pair{{UserInfoKeys::category, category}, {UserInfoKeys::subcategory, subcategory}};

  mutableState_.mutate([&](MutableState& state) {
    auto servesPair = [&](const auto& destination) {
      // The host may have set a threshold above `none`, and the pair must still be found.
      return dynamic_cast<CategorizedLoggerDestinationProtocol*>(destination.get()) &&
             destination->shouldLog(std::max(QuorvoLogLevel::none, state.outputLevel), pair);
    };
    if (std::ranges::any_of(*state.destinations, servesPair)) return;
    state.append(
        categorizedDestinationType_(category, subcategory, levelBesideHandle(state), storedLineFormatter()));
  });
  return categorizedLoggerType_(std::move(category), std::move(subcategory), shared_from_this());
}

void QuorvoLogger::log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
                       bool asynchronously) {
  auto destinations = mutableState_.read(&MutableState::destinations);
  std::vector<QuorvoLoggerDestinationProtocol*> takers;
  for (const auto& destination : *destinations)
    if (destination->shouldLog(level, userInfo)) takers.push_back(destination.get());
  if (takers.empty()) return;

  bool isFirst = backlog_.add({asynchronously, level, date, withinLimit(message.text()), userInfo}, takers);
  if (asynchronously && !isFirst) return;
  auto flush = [self = shared_from_this()] { self->backlog_.flush(); };
  if (asynchronously)
    dispatchWorker_.async(std::move(flush));
  else
    dispatchWorker_.sync(flush);
}

}  // namespace quorvo
