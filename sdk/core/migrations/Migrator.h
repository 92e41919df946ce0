#pragma once

#include <span>
#include <string_view>

#include "platform/system/UserDefaults.h"
#include "sdk/foundation/SemanticVersion.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// One change to what earlier versions of the library have stored.
struct SpecificVersionMigrator {
  /// The version that brought the change.
  SemanticVersion version;
  /// Throws when it fails. It runs while the library loads, so it must never wait for the user.
  void (*migrate)(CategorizedLoggerProtocol& logger);
};

class Migrator {
 public:
  Migrator() = delete;

  /// Gives the permission prompt's "ask later" keys their prefix.
  static const SpecificVersionMigrator v2_0_1;
  /// Moves the library's keys from the standard defaults to its own suite.
  static const SpecificVersionMigrator v4_3_2;
  /// Deletes the vendor token from the keychain service that all hosts used to share.
  static const SpecificVersionMigrator v5_3_1;

  static std::span<const SpecificVersionMigrator> allMigrators();

  /// Runs, oldest first, the migrations after `from` and up to `to`.
  /// Throws the error of the first that fails.
  static void migrate(std::string_view from, std::string_view to, CategorizedLoggerProtocol& logger,
                      std::span<const SpecificVersionMigrator> migrators = allMigrators());
};

/// Migrates from the version that ran last, and records this one. A failure is logged, and never tried again.
void performMigrations(platform::UserDefaults& userDefaults, QuorvoLoggerProtocol& logger,
                       std::span<const SpecificVersionMigrator> migrators = Migrator::allMigrators());

}  // namespace quorvo
