#pragma once

#include <string>

#include "ai/connector/TextList.h"
#include "ai/connector/frame/BaseRequestBuilderProtocol.h"
#include "ai/model/responses/request/options/Include.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The query items of those options that are set, in the order in which they are added.
class QueryBuilder {
 public:
  void add(const char* name, const std::optional<std::string>& text) {
    if (text) items_.push_back({name, *text});
  }
  void add(const char* name, const std::optional<std::int64_t>& number) {
    if (number) items_.push_back({name, std::to_string(*number)});
  }
  void add(const char* name, const std::optional<bool>& flag) {
    if (flag) items_.push_back({name, *flag ? "true" : "false"});
  }
  /// One item for the whole list, and none for an empty one.
  void add(const char* name, const std::optional<std::vector<Include>>& paths) {
    if (!paths || paths->empty()) return;
    TextList joined(",");
    for (const Include& path : *paths) joined.add(path.rawValue());
    items_.push_back({name, joined.text()});
  }

  const Endpoint::QueryItems& items() const { return items_; }

 private:
  Endpoint::QueryItems items_;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
