#pragma once

#include <optional>
#include <string>

#include "platform/base/Data.h"

namespace quorvo {

/// Keeps secret bytes under a key. Calls come one at a time and may block. An implementation logs
/// its own failures, and a failed read looks like an empty store.
class VendorTokenSecureStorageProtocol {
 public:
  virtual ~VendorTokenSecureStorageProtocol() = default;

  virtual std::optional<Data> data(const std::string& key) = 0;
  virtual void setData(const Data& data, const std::string& key) = 0;
  /// The only one that throws: if the bytes may still be there.
  virtual void removeData(const std::string& key) = 0;
};

}  // namespace quorvo
