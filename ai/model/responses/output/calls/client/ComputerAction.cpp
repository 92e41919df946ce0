#include "ai/model/responses/output/calls/client/ComputerAction.h"

#include <fmt/core.h>

namespace quorvo::QuorvoAIAPI::Responses {

namespace {

using Action = detail::ComputerAction;

std::string caseName(const Action::ActionType& kind) {
  return kind.isUnsupported() ? fmt::format("unsupported(\"{}\")", kind.rawValue())
                              : json::camelCased(kind.rawValue());
}

template <class Empty>
Empty decodeOfOwnKind(const json::Decoder& in) {
  const json::Decoder member = in.at("type");
  if (const auto kind = member.as<Action::ActionType>(); kind != Empty::type)
    member.failCorrupted(
        fmt::format(R"(Expected "{}" action type, got "{}")", Empty::type.rawValue(), caseName(kind)));
  return {};
}

}  // namespace

Action Action::decode(const json::Decoder& in) {
  return oneOf<Click, DoubleClick, Drag, Keypress, Move, Screenshot, Scroll, TypeText, Wait>(in);
}

constinit const json::Fields<Action::Click> Action::Click::codingKeys = {
    typeTag<Click>(),
    field<&Click::button>("button"),
    field<&Click::x>("x"),
    field<&Click::y>("y"),
};

constinit const json::Fields<Action::DoubleClick> Action::DoubleClick::codingKeys = {
    typeTag<DoubleClick>(),
    field<&DoubleClick::x>("x"),
    field<&DoubleClick::y>("y"),
};

constinit const json::Fields<Action::Drag> Action::Drag::codingKeys = {
    typeTag<Drag>(),
    field<&Drag::path>("path"),
};

constinit const json::Fields<Action::Drag::Point> Action::Drag::Point::codingKeys = {
    field<&Point::x>("x"),
    field<&Point::y>("y"),
};

constinit const json::Fields<Action::Keypress> Action::Keypress::codingKeys = {
    typeTag<Keypress>(),
    field<&Keypress::keys>("keys"),
};

constinit const json::Fields<Action::Move> Action::Move::codingKeys = {
    typeTag<Move>(),
    field<&Move::x>("x"),
    field<&Move::y>("y"),
};

constinit const json::Fields<Action::Screenshot> Action::Screenshot::codingKeys = {
    typeTag<Screenshot>(),
};

Action::Screenshot Action::Screenshot::decode(const json::Decoder& in) {
  return decodeOfOwnKind<Screenshot>(in);
}

constinit const json::Fields<Action::Scroll> Action::Scroll::codingKeys = {
    typeTag<Scroll>(),
    field<&Scroll::x>("x"),
    field<&Scroll::y>("y"),
    field<&Scroll::scrollX>("scroll_x"),
    field<&Scroll::scrollY>("scroll_y"),
};

constinit const json::Fields<Action::TypeText> Action::TypeText::codingKeys = {
    typeTag<TypeText>(),
    field<&TypeText::text>("text"),
};

constinit const json::Fields<Action::Wait> Action::Wait::codingKeys = {
    typeTag<Wait>(),
};

Action::Wait Action::Wait::decode(const json::Decoder& in) { return decodeOfOwnKind<Wait>(in); }

}  // namespace quorvo::QuorvoAIAPI::Responses
