// An input is the item in the secure store. Loading it never fails, and a token that loads is the same after
// it was saved and loaded again.

#include <cmath>
#include <tuple>

#include "ai/connector/token/VendorTokenStorage.h"
#include "platform/dispatch/Job.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/connector/RecordingAILogger.h"
#include "tests/support/connector/TokenSources.h"

namespace quorvo::test {
namespace {

bool areSame(const VendorAccessToken& left, const VendorAccessToken& right) {
  auto exactPart = [](const VendorAccessToken& token) {
    return std::tie(token.accessToken, token.refreshToken, token.tokenType, token.expiresIn,
                    token.refreshTokenExpiresIn);
  };
  // The stored date counts from another year, and each shift rounds.
  const double rounding = 1e-6 + std::abs(platform::secondsSince1970(left.obtainedAt)) * 1e-15;
  return exactPart(left) == exactPart(right) &&
         std::abs((left.obtainedAt - right.obtainedAt).count()) <= rounding;
}

}  // namespace

bool fuzz(std::string_view input) {
  auto store = std::make_shared<MemorySecureStorage>();
  auto logger = std::make_shared<RecordingAILogger>();
  store->setData(Data(std::string(input)), "vendor_access_token");
  VendorTokenStorage storage(store, logger);

  const auto token = platform::runMainLoop(storage.loadToken());
  require(logger->lines().size() == (token ? 0U : 1U), "only an unreadable item is logged");
  if (!token) return false;

  platform::runMainLoop(storage.saveToken(*token));
  const auto again = platform::runMainLoop(storage.loadToken());
  require(again && areSame(*token, *again), "the same token after saving");
  return true;
}

}  // namespace quorvo::test
