#pragma once

#include <initializer_list>

#include "platform/json/Decoder.h"
#include "platform/json/Encoder.h"

// A record's JSON form is a table with one line a member, in the order in which they are read and written:
//
//   struct Note {                                       // Note.h
//     std::string text;
//     std::optional<Date> createdAt;
//     static const json::Fields<Note> codingKeys;
//   };
//
//   constinit const json::Fields<Note> Note::codingKeys = {  // Note.cpp
//       field<&Note::text>("text"),
//       field<&Note::createdAt>("created_at"),
//   };
namespace quorvo::platform::json {

template <class Record>
struct Field {
  Key key;
  bool isRequired = false;
  /// Leaves the member of its key to another line of the table.
  bool isEncodeOnly = false;
  void (*read)(const Decoder&, Record&) = nullptr;
  void (*write)(Encoder&, const Key&, const Record&) = nullptr;
};

template <class Record>
using Fields = std::initializer_list<Field<Record>>;

namespace detail {

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class Record, class Value>
Record recordOf(Value Record::*);

template <auto member>
using RecordOf = decltype(recordOf(member));

template <auto member>
void readMember(const Decoder& in, RecordOf<member>& record) {
  Coder<std::remove_cvref_t<decltype(record.*member)>>::read(in, record.*member);
}

template <auto member>
void writeMember(Encoder& out, const Key& key, const RecordOf<member>& record) {
  out.member(key, record.*member);
}

}  // namespace detail

/// A member that is read and never written. It is required unless it is a `std::optional`.
template <auto member>
consteval Field<detail::RecordOf<member>> decodeOnly(Key key) {
  using Value = std::remove_cvref_t<decltype(std::declval<detail::RecordOf<member>>().*member)>;
  return {.key = key, .isRequired = !detail::isOptional<Value>, .read = detail::readMember<member>};
}

/// A member that is written and never read. With a `decodeOnly` of the same key elsewhere in the table, one
/// whose places in the orders of reading and writing differ.
template <auto member>
consteval Field<detail::RecordOf<member>> encodeOnly(Key key) {
  return {.key = key, .isEncodeOnly = true, .write = detail::writeMember<member>};
}

/// A member that is read and written. A `std::optional` may be missing or null, and is left out when empty.
template <auto member>
consteval Field<detail::RecordOf<member>> field(Key key) {
  auto result = decodeOnly<member>(key);
  result.write = detail::writeMember<member>;
  return result;
}

/// Like `field`, but a missing or null member leaves the value of its default initialiser.
template <auto member>
consteval Field<detail::RecordOf<member>> defaulted(Key key) {
  auto result = field<member>(key);
  result.isRequired = false;
  return result;
}

/// The record's constant `type`, written under "type" and never read.
template <class Record>
consteval Field<Record> typeTag() {
  return {.key = "type",
          .write = [](Encoder& out, const Key& key, const Record&) { out.member(key, Record::type); }};
}

/// Reads a record by a table; for a `decode` of its own that does more than that.
/// Unknown members are ignored, and of two with one key the first counts.
template <class Record>
void readFields(const Decoder& in, Record& record, Fields<Record> table) {
  constexpr std::size_t mostFields = 48;
  const Field<Record>* fields = table.begin();
  const std::size_t count = table.size();
  if (count > mostFields) in.failCorrupted("The record has too many fields.");

  // Left uninitialised, since clearing it would cost a small record more than reading it.
  union Slot {
    Slot() {}
    Decoder::Member member;
  } slots[mostFields + 1];
  Slot* freeSlot = slots;
  const Decoder* values[mostFields];
  std::uint64_t found = 0;
  bool mayNeedConversion = false;

  // Members mostly come in the table's order, so each search starts after the last match.
  std::size_t index = 0;
  for (auto members = in.members(); members != members.end(); ++members) {
    // Made where it stays: a copy of what was only just written stalls the processor.
    const auto& [name, value] = *new (&freeSlot->member) Decoder::Member(*members);
    std::size_t tried = 0;
    for (; tried < count; ++tried, ++index) {
      if (index == count) index = 0;
      if (fields[index].key.name == name && !fields[index].isEncodeOnly) break;
    }
    if (tried == count) {
      mayNeedConversion |= Decoder::isIrregular(name);
    } else if (std::uint64_t bit = 1ULL << index++; !(found & bit)) {
      found |= bit;
      values[index - 1] = &value;
      ++freeSlot;
    }
  }

  for (index = 0; index < count; ++index) {
    const Field<Record>& field = fields[index];
    if (!field.read) continue;
    const Decoder* member = found >> index & 1 ? values[index] : nullptr;
    std::optional<Decoder> converted;
    if (!member && (mayNeedConversion || field.key.hasCapitals)) converted = in.find(field.key);
    if (converted) member = &*converted;

    if (member && (field.isRequired || !member->isNull()))
      field.read(*member, record);
    else if (field.isRequired)
      in.failMissing(field.key);
  }
}

/// Writes a record by a table; for an `encode` of its own that does more than that.
template <class Record>
void writeFields(Encoder& out, const Record& record, Fields<Record> table) {
  out.object([&] {
    for (const Field<Record>& field : table)
      if (field.write) field.write(out, field.key, record);
  });
}

}  // namespace quorvo::platform::json

namespace quorvo {
using json::decodeOnly;
using json::defaulted;
using json::encodeOnly;
using json::field;
using json::typeTag;
}  // namespace quorvo
