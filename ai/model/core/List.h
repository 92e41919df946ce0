#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI {

/// One page of a listing.
template <class T>
struct List {
  std::optional<std::vector<T>> data;
  std::optional<std::string> firstID;
  std::optional<std::string> lastID;
  bool hasMore{};
  static constexpr std::string_view object = "list";

  bool operator==(const List&) const = default;

  static List decode(const json::Decoder& in) {
    return {.data = in.decodeIfPresent<std::vector<T>>("data"),
            .firstID = in.decodeIfPresent<std::string>("first_id"),
            .lastID = in.decodeIfPresent<std::string>("last_id"),
            .hasMore = in.decode<bool>("has_more")};
  }

  void encode(json::Encoder& out) const {
    out.object([&] {
      out.member("data", data);
      out.member("first_id", firstID);
      out.member("last_id", lastID);
      out.member("has_more", hasMore);
      out.member("object", object);
    });
  }
};

}  // namespace quorvo::QuorvoAIAPI
