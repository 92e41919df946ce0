/*
 * Selects and runs the migrations between the version used last and the present one.
 * `performMigrations` reads the recorded version, lets `Migrator::migrate` do the work, logs what
 * it throws, and records the present version.
 */
#include "sdk/core/migrations/Migrator.h"

#include <fmt/format.h>

#include <map>

#include "sdk/core/storage/Defaults.h"
#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {
namespace {

/// The last version that did not record itself.
constexpr char unrecordedVersion[] = "1.6.6";

std::string step(std::string_view from, std::string_view to) {
  return fmt::format("from `{}` to `{}`", from, to);
}

}  // namespace

std::span<const SpecificVersionMigrator> Migrator::allMigrators() {
  static const SpecificVersionMigrator all[] = {v2_0_1, v4_3_2, v5_3_1};
  return all;
}

void Migrator::migrate(std::string_view from, std::string_view to, CategorizedLoggerProtocol& logger,
                       std::span<const SpecificVersionMigrator> migrators) {
  SemanticVersion reached(from);
  const SemanticVersion current(to);

  std::multimap<SemanticVersion, SpecificVersionMigrator> due;
  // The lower bound is excluded and the upper included: from 4.3.2 to 5.3.1 only 5.3.1 is due.
  // After a downgrade nothing is. The map sorts by version, and migrators of equal version keep
  // their order in the span.
  for (const auto& migrator : migrators)
    if (reached < migrator.version && migrator.version <= current) due.emplace(migrator.version, migrator);

  for (const auto& [version, migrator] : due) {
    std::string versions = step(reached.versionString(), version.versionString());
    logger.debug("Migrating " + versions);
    migrator.migrate(logger);
    logger.debug("Finished migration process " + versions);
    // Only the log texts depend on this; what is due was settled above.
    reached = version;
  }
}

void performMigrations(platform::UserDefaults& userDefaults, QuorvoLoggerProtocol& logger,
                       std::span<const SpecificVersionMigrator> migrators) {
  std::string current = QVOLibraryInfo::marketingVersion();
  // A new installation has no record either, so it counts as 1.6.6 and runs every migration up to
  // the present version.
  std::string lastUsed = userDefaults.string(lastUsedVersionKey).value_or(unrecordedVersion);
  auto log = logger.categorizedLogger("Manager");
  try {
    Migrator::migrate(lastUsed, current, *log, migrators);
  } catch (...) {
    log->error(
        fmt::format("Failed to migrate {} {}", step(lastUsed, current), AnyError::current()->description()));
  }
  // Written after a failure too, so a migration that throws cannot fail again at each launch.
  userDefaults.set(lastUsedVersionKey, current);
}

}  // namespace quorvo
