/*
 * Defines four tools that need little or no configuration. Each carries its ToolType as a static
 * constant, so the kind of tool is fixed by the C++ type, and each has a key table for its JSON
 * form.
 */
#pragma once

#include "ai/model/responses/tools/Tool.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// A function that the caller implements.
struct Tool::Function {
  static constexpr ToolType type = ToolType::function;
  std::string name;
  Sendable::Dictionary parameters;  ///< A JSON schema.
  // False unless set, and not optional, so "not given" cannot be told from false.
  bool strict{};
  std::optional<std::string> description;

  static const json::Fields<Function> codingKeys;
};

/// Drives a screen of the given size.
struct Tool::Computer {
  struct EnvironmentCases {
    // linux_ has an underscore because some compilers predefine linux as a macro.
    enum Case { windows, mac, linux_, ubuntu, browser, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {windows, "windows"}, {mac, "mac"}, {linux_, "linux"}, {ubuntu, "ubuntu"}, {browser, "browser"},
    };
  };
  using Environment = ClosedEnum<EnvironmentCases>;

  static constexpr ToolType type = ToolType::computer;
  // Has no initializer here, unlike the two sizes, which start at zero.
  Environment environment;
  double displayWidth{};
  double displayHeight{};

  static const json::Fields<Computer> codingKeys;
};

// Has no settings: choosing the type is the whole request.
struct Tool::ApplyPatch {
  static constexpr ToolType type = ToolType::applyPatch;

  static const json::Fields<ApplyPatch> codingKeys;
};

struct Tool::LocalShell {
  static constexpr ToolType type = ToolType::localShell;

  static const json::Fields<LocalShell> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
