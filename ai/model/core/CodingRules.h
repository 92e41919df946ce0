#pragma once

#include "platform/json/Coding.h"

// Rules that several types' JSON forms have in common. For their .cpp files.
namespace quorvo::QuorvoAIAPI {

/// Like `typeTag`, but reading requires a text there, whichever it is.
template <class Record>
consteval json::Field<Record> requiredTypeTag() {
  json::Field<Record> tag = typeTag<Record>();
  tag.isRequired = true;
  tag.read = [](const json::Decoder& in, Record&) { in.string(); };
  return tag;
}

/// Reads a record by its table, if "type" is its own. The complaint is followed by the type that was found.
template <class Record>
Record decodeOwnType(const json::Decoder& in, std::string_view complaint) {
  const std::string_view type = in.at("type").string();
  if (Record::type != type) in.failCorrupted(std::string(complaint).append(type));
  Record record;
  readFields(in, record, Record::codingKeys);
  return record;
}

/// Reads one shape of a union that has a single complaint for whatever is wrong with it.
template <class Shape>
Shape decodeShape(const json::Decoder& in, const char* complaint) {
  try {
    return in.as<Shape>();
  } catch (const json::DecodingError& cause) {
    if (cause.isRefusedForSize()) throw;
    in.failCorrupted(complaint);
  }
}

}  // namespace quorvo::QuorvoAIAPI
