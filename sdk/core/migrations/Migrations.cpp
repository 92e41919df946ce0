/*
 * Holds the bodies of the three migrations and ties each to its version. Each works on stores it
 * opens itself, the standard defaults, the library's suite or the keychain, and gets nothing but a
 * logger from `Migrator::migrate`. They have to cope with data that is missing or has already been
 * moved.
 */
#include <fmt/core.h>

#include <array>

#include "sdk/agent/keychain/Keychain.h"
#include "sdk/core/migrations/Migrator.h"
#include "sdk/core/storage/Defaults.h"

namespace quorvo {
namespace {

using platform::UserDefaults;

void prefixAskLaterKeys(CategorizedLoggerProtocol&) {
  struct Keys {
    const char* shouldAsk;
    const char* lastDate;
    const char* times;
  };
  constexpr Keys old{"ShouldAskForPermissionLater", "LastAskLaterCustomerChoiceDate",
                     "TimesCustomerSelectedAskLater"};
  constexpr Keys prefixed{"QVO_should_ask_for_permission_later", "QVO_last_ask_later_date",
                          "QVO_times_customer_selected_ask_later"};

  auto defaults = UserDefaults::standard();
  auto hasAny = [&](const Keys& keys) {
    return defaults->object(keys.shouldAsk) || defaults->object(keys.lastDate) ||
           defaults->object(keys.times);
  };
  // One prefixed key is enough to stop, so newer answers are not overwritten with older ones. With
  // no old key there is nothing to copy, and no defaults are written.
  if (hasAny(prefixed) || !hasAny(old)) return;

  defaults->set(prefixed.shouldAsk, defaults->boolean(old.shouldAsk));
  // The date is copied only if there is one, while the flag and the count are written in any case.
  // The old keys stay in place.
  if (auto date = defaults->date(old.lastDate)) defaults->setDate(prefixed.lastDate, *date);
  defaults->set(prefixed.times, defaults->integer(old.times));
}

void moveKeysToSuite(CategorizedLoggerProtocol& logger) {
  logger.debug("Starting UserDefaults migration from standard to custom suite");
  auto standard = UserDefaults::standard();
  auto suite = libraryDefaults();

  constexpr std::array keys = {isFirstLaunchKey, lastUsedVersionKey};
  std::size_t migrated = 0;
  for (const char* key : keys) {
    // The suite's value wins. This also covers `libraryDefaults` falling back to the standard
    // defaults: both names then mean one store, an existing key is found here, and the removal
    // below cannot delete its only copy.
    if (suite->object(key)) {
      logger.debug(fmt::format("Key '{}' already exists in custom suite, skipping", key));
    } else if (auto value = standard->object(key)) {
      suite->set(key, std::move(*value));
      logger.debug(fmt::format("Migrated key '{}' to custom suite", key));
      ++migrated;
      // Removed only after the value has been set in the suite.
      standard->removeObject(key);
    } else {
      logger.debug(fmt::format("Key '{}' not found in standard defaults, skipping", key));
    }
  }
  logger.debug(fmt::format("UserDefaults migration completed. Migrated: {}, Skipped: {}", migrated,
                           keys.size() - migrated));
}

void removeLegacyVendorToken(CategorizedLoggerProtocol& logger) {
  Keychain::Item token = Keychain::localItem("quorvo-auth", "vendor_access_token");
  // Migrations run while the library loads and must not wait for the user, so the keychain may not
  // show a prompt.
  token.mayPrompt = false;
  logger.debug(fmt::format("Removing vendor token from legacy keychain service '{}'", token.service));
  // The result is dropped, so it does not make the migration fail.
  std::ignore = Keychain::delete_(token);
  logger.debug("Legacy vendor token keychain item removed");
}

}  // namespace

// Constant initialization makes these ready before any dynamic initializer runs, so `allMigrators`
// can copy them from another source file at any time.
constinit const SpecificVersionMigrator Migrator::v2_0_1{{2, 0, 1}, prefixAskLaterKeys};
constinit const SpecificVersionMigrator Migrator::v4_3_2{{4, 3, 2}, moveKeysToSuite};
constinit const SpecificVersionMigrator Migrator::v5_3_1{{5, 3, 1}, removeLegacyVendorToken};

}  // namespace quorvo
