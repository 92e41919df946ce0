/*
 * Filters lines by category, subcategory and level, and sends the accepted ones to the platform's
 * journal. `shouldLog` makes the choice and `write` only translates the level and formats the
 * text, so a caller must ask the first before the second. The level sits in a cell because it may
 * change while other threads read it.
 */
#include "sdk/foundation/logging/destinations/OSLogDestination.h"

#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {
namespace {

platform::LogType logType(QuorvoLogLevel level) {
  switch (level) {
    case QuorvoLogLevel::verbose:
    case QuorvoLogLevel::debug: return platform::LogType::debug;
    case QuorvoLogLevel::info: return platform::LogType::info;
    // Warnings and errors each go out under a heavier name: a warning as `error`, an error as
    // `fault`.
    case QuorvoLogLevel::warning: return platform::LogType::error;
    case QuorvoLogLevel::error: return platform::LogType::fault;
    // `none` leaves the switch and gets the default type, as would a value outside the
    // enumeration.
    case QuorvoLogLevel::none: break;
  }
  return platform::LogType::default_;
}

// A line that lacks the entry matches no name, not even an empty one.
bool matches(const std::string* entry, const std::string& name) { return entry && *entry == name; }

}  // namespace

OSLogDestination::OSLogDestination(std::string category, std::string subcategory, QuorvoLogLevel outputLevel,
                                   SharedLogFormatter formatter, std::string_view journalSocket)
    : mutableState_({.outputLevel = outputLevel}),
      formatter_(std::move(formatter)),
      osLog_(libraryNamePrefix, category, journalSocket),
      category_(std::move(category)),
      subcategory_(std::move(subcategory)) {}

QuorvoLogLevel OSLogDestination::outputLevel() const {
  return mutableState_.read(&MutableState::outputLevel);
}

void OSLogDestination::setOutputLevel(QuorvoLogLevel level) {
  mutableState_.mutate([level](MutableState& state) { state.outputLevel = level; });
}

bool OSLogDestination::shouldLog(QuorvoLogLevel level, const LogUserInfo& userInfo) const {
  // The names are compared first, so the cell is read only for lines of this category and
  // subcategory.
  return matches(userInfo.subcategory(), subcategory_) && matches(userInfo.category(), category_) &&
         level >= outputLevel();
}

void OSLogDestination::write(const LogDetails& details) {
  osLog_.log(logType(details.level), formatter_->format(details));
}

}  // namespace quorvo
