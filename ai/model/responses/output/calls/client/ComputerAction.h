#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ComputerActionTypeCases {
  enum Case { click, doubleClick, drag, keypress, move, screenshot, scroll, type, wait, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {click, "click"}, {doubleClick, "double_click"}, {drag, "drag"},     {keypress, "keypress"},
      {move, "move"},   {screenshot, "screenshot"},    {scroll, "scroll"}, {type, "type"},
      {wait, "wait"},
  };
};

/// One thing to do on the screen: one of the actions below, or `Unsupported`.
/// Its public name is `Output::ToolCall::Computer::Action`.
struct ComputerAction : TaggedUnion<ClosedEnum<ComputerActionTypeCases>> {
  using ActionType = Kind;

  struct Click {
    struct ButtonCases {
      enum Case { left, right, wheel, back, forward, unsupported };
      static constexpr Spelling<Case> spellings[] = {
          {left, "left"}, {right, "right"}, {wheel, "wheel"}, {back, "back"}, {forward, "forward"},
      };
    };
    using Button = ClosedEnum<ButtonCases>;

    static constexpr ActionType type = ActionType::click;
    Button button;
    double x{};
    double y{};

    static const json::Fields<Click> codingKeys;
  };

  struct DoubleClick {
    static constexpr ActionType type = ActionType::doubleClick;
    double x{};
    double y{};

    static const json::Fields<DoubleClick> codingKeys;
  };

  struct Drag {
    struct Point {
      double x{};
      double y{};

      static const json::Fields<Point> codingKeys;
    };

    static constexpr ActionType type = ActionType::drag;
    std::vector<Point> path;

    static const json::Fields<Drag> codingKeys;
  };

  struct Keypress {
    static constexpr ActionType type = ActionType::keypress;
    /// The keys of one combination.
    std::vector<std::string> keys;

    static const json::Fields<Keypress> codingKeys;
  };

  struct Move {
    static constexpr ActionType type = ActionType::move;
    double x{};
    double y{};

    static const json::Fields<Move> codingKeys;
  };

  struct Screenshot {
    static constexpr ActionType type = ActionType::screenshot;

    static const json::Fields<Screenshot> codingKeys;
    /// Refuses an object of another "type".
    static Screenshot decode(const json::Decoder& in);
  };

  struct Scroll {
    static constexpr ActionType type = ActionType::scroll;
    double x{};
    double y{};
    double scrollX{};
    double scrollY{};

    static const json::Fields<Scroll> codingKeys;
  };

  struct TypeText {
    static constexpr ActionType type = ActionType::type;
    std::string text;

    static const json::Fields<TypeText> codingKeys;
  };

  struct Wait {
    static constexpr ActionType type = ActionType::wait;

    static const json::Fields<Wait> codingKeys;
    /// Refuses an object of another "type".
    static Wait decode(const json::Decoder& in);
  };

  using TaggedUnion::TaggedUnion;
  static ComputerAction decode(const json::Decoder& in);
};

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept ComputerActionProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::ComputerAction::ActionType>;

}  // namespace quorvo
