#include "sdk/foundation/logging/LogUserInfo.h"

namespace quorvo {

LogUserInfo::LogUserInfo(Entries entries)
    : entries_(entries.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries))),
      category_(std::get_if<std::string>(find(UserInfoKeys::category))),
      subcategory_(std::get_if<std::string>(find(UserInfoKeys::subcategory))) {}

const platform::UserInfoValue* LogUserInfo::find(const Key& key) const {
  if (empty()) return nullptr;
  auto entry = entries_->find(key);
  return entry == entries_->end() ? nullptr : &entry->second;
}

LogUserInfo LogUserInfo::merging(const LogUserInfo& other) const {
  if (empty()) return other;
  Entries merged = *entries_;
  if (!other.empty()) merged.insert(other.entries_->begin(), other.entries_->end());
  return LogUserInfo(std::move(merged));
}

}  // namespace quorvo
