/*
 * Reads and writes one page of items, with the IDs that bound it and a flag for further pages.
 */
#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI {

namespace Responses {
// The name is enough for the constraint on `inputItems`, so this header needn't include the
// responses model.
struct Input;
}

/// One page of a listing.
template <class T>
struct List {
  std::optional<std::vector<T>> data;
  std::optional<std::string> firstID;
  std::optional<std::string> lastID;
  bool hasMore{};
  static constexpr std::string_view object = "list";

  /// Empty when there is no `data`.
  std::vector<T> inputItems() const
    requires std::same_as<T, Responses::Input>
  {
    return data.value_or(std::vector<T>());
  }

  bool operator==(const List&) const = default;

  // "object" is written by `encode` but not looked at here, so its value doesn't affect reading.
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
