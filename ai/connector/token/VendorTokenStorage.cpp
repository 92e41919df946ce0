#include "ai/connector/token/VendorTokenStorage.h"

#include "platform/json/Coding.h"

namespace quorvo {
namespace {

constexpr char storageKey[] = "vendor_access_token";

}  // namespace

Task<> VendorTokenStorage::saveToken(VendorAccessToken token) {
  co_await resumeOn(queue_);
  try {
    secureStorage_->setData(Data(json::encode(token)), storageKey);
  } catch (const json::EncodingError& error) {
    logger_->error("[VendorTokenStorage] Failed to encode token: " + error.localizedDescription());
    throw;
  }
  token_ = std::move(token);
}

Task<std::optional<VendorAccessToken>> VendorTokenStorage::loadToken() {
  co_await resumeOn(queue_);
  std::optional<Data> stored = secureStorage_->data(storageKey);
  if (!stored) co_return std::nullopt;
  try {
    token_ = json::decode<VendorAccessToken>(stored->view());
  } catch (const json::DecodingError& error) {
    logger_->error("[VendorTokenStorage] Failed to decode token: " + error.localizedDescription());
    co_return std::nullopt;
  }
  co_return token_;
}

Task<> VendorTokenStorage::clearToken() {
  co_await resumeOn(queue_);
  token_.reset();
  secureStorage_->removeData(storageKey);
}

}  // namespace quorvo
