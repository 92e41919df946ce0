/*
 * Builds, reads and writes conditions on file attributes. The factories pair an operator with its
 * operands, and `and_` and `or_` take whole filters, so that a filter forms a tree. When decoding,
 * the text under `type` decides between a comparison and a compound, and the JSON kind of `value`
 * decides which form the operand takes.
 */
#include "ai/model/responses/tools/filter/FileSearchFilter.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

// Chooses by the JSON kind alone. Integers and other numbers both become doubles, so 5 is held as
// 5.0.
FilterValue FilterValue::decode(const json::Decoder& in) {
  using enum json::Decoder::Kind;
  constexpr const char* complaint = "Invalid filter value";
  switch (in.kind()) {
    case string: return in.as<std::string>();
    case integer:
    case number: return in.number();
    case boolean: return in.boolean();
    case array: break;
    case object:
    // The code after the switch is for arrays only, so it relies on this call not returning.
    case null: in.failCorrupted(complaint);
  }
  const auto elements = in.elements();
  // The first element decides for the whole list: `["a", "b"]` is read as texts, `[1, 2.5]` as
  // numbers, and `["a", 1]` is tried as texts. The size is tested first, because an empty list has
  // no first element to look at.
  if (elements.size() == 0 || (*elements.begin()).kind() == string)
    return decodeShape<std::vector<std::string>>(in, complaint);
  return decodeShape<std::vector<double>>(in, complaint);
}

void FilterValue::encode(json::Encoder& out) const { encodePayload(out); }

constinit const json::Fields<ComparisonFilter> ComparisonFilter::codingKeys = {
    field<&ComparisonFilter::key>("key"),
    field<&ComparisonFilter::type>("type"),
    field<&ComparisonFilter::value>("value"),
};

constinit const json::Fields<CompoundFilter> CompoundFilter::codingKeys = {
    field<&CompoundFilter::type>("type"),
    field<&CompoundFilter::filters>("filters"),
};

FileSearchFilter FileSearchFilter::equal(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::equal, std::move(value)};
}

FileSearchFilter FileSearchFilter::notEqual(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::notEqual, std::move(value)};
}

FileSearchFilter FileSearchFilter::greaterThan(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::greaterThan, std::move(value)};
}

FileSearchFilter FileSearchFilter::greaterThanOrEqual(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::greaterThanOrEqual, std::move(value)};
}

FileSearchFilter FileSearchFilter::lessThan(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::lessThan, std::move(value)};
}

FileSearchFilter FileSearchFilter::lessThanOrEqual(std::string key, Value value) {
  return Comparison{std::move(key), Comparison::Operator::lessThanOrEqual, std::move(value)};
}

// `elements` is already a `Value` of texts or of numbers, so the list needs no further distinction
// here.
FileSearchFilter FileSearchFilter::in(std::string key, List value) {
  return Comparison{std::move(key), Comparison::Operator::in, std::move(value.elements)};
}

FileSearchFilter FileSearchFilter::notIn(std::string key, List value) {
  return Comparison{std::move(key), Comparison::Operator::notIn, std::move(value.elements)};
}

FileSearchFilter FileSearchFilter::and_(std::vector<FileSearchFilter> filters) {
  return Compound{Compound::Operator::and_, std::move(filters)};
}

FileSearchFilter FileSearchFilter::or_(std::vector<FileSearchFilter> filters) {
  return Compound{Compound::Operator::or_, std::move(filters)};
}

FileSearchFilter FileSearchFilter::decode(const json::Decoder& in) {
  const json::Decoder type = in.at("type");
  // The two operator sets share no text, so the order of these tests is free: `gte` leads to a
  // comparison, `and` to a compound. The whole object is then decoded, since both structs read
  // `type` again as a field.
  if (Comparison::Operator::fromRawValue(type.string())) return in.as<Comparison>();
  if (Compound::Operator::fromRawValue(type.string())) return in.as<Compound>();
  // Fails on the decoder of `type`, where the unknown text stands, and not on that of the whole
  // object.
  type.failCorrupted("Invalid filter type");
}

void FileSearchFilter::encode(json::Encoder& out) const { encodePayload(out); }

}  // namespace quorvo::QuorvoAIAPI::Responses::detail
