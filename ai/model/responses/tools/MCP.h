/*
 * Describes a set of remote tools that the model may call, reached by server URL or by connector.
 * The two factories each set one of these and leave the other empty; the label is always needed.
 * Which tools may be used and which calls need approval are separate settings, and both build on
 * the same tool filter. The filter types come first, because the Choice types inside the tool need
 * them complete.
 */
#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/tools/Tool.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Used in two places: to limit the allowed tools, and inside the approval filters.
struct MCPToolFilter {
  // Three states: empty does not mention the property, while true and false each ask for a value.
  std::optional<bool> readOnly;
  std::optional<std::vector<std::string>> toolNames;

  static const json::Fields<MCPToolFilter> codingKeys;
};

// A blanket answer for all calls. MCPApprovalFilters uses the same two words as keys, each with a
// filter.
struct MCPApprovalPolicyCases {
  enum Case { always, never, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {always, "always"},
      {never, "never"},
  };
};
using MCPApprovalPolicy = ClosedEnum<MCPApprovalPolicyCases>;

struct MCPApprovalFilters {
  // Both filters can be set together. Nothing here decides which one wins for a tool that matches
  // both.
  std::optional<MCPToolFilter> always;
  std::optional<MCPToolFilter> never;

  static const json::Fields<MCPApprovalFilters> codingKeys;
};

}  // namespace detail

/// The tools of a remote MCP server, or of one of the service's own connectors.
struct Tool::MCP {
  struct ConnectorIDCases {
    enum Case {
      dropbox,
      gmail,
      googleCalendar,
      googleDrive,
      microsoftTeams,
      outlookCalendar,
      outlookEmail,
      sharepoint,
      unsupported
    };
    // The strings add a prefix and run the words together: googleCalendar is
    // "connector_googlecalendar", with no second underscore.
    static constexpr Spelling<Case> spellings[] = {
        {dropbox, "connector_dropbox"},
        {gmail, "connector_gmail"},
        {googleCalendar, "connector_googlecalendar"},
        {googleDrive, "connector_googledrive"},
        {microsoftTeams, "connector_microsoftteams"},
        {outlookCalendar, "connector_outlookcalendar"},
        {outlookEmail, "connector_outlookemail"},
        {sharepoint, "connector_sharepoint"},
    };
  };
  using ConnectorID = ClosedEnum<ConnectorIDCases>;

  using ToolFilter = detail::MCPToolFilter;

  /// A list of `ToolNames` or a `ToolFilter`.
  struct AllowedTools : Choice<std::vector<std::string>, ToolFilter> {
    using ToolNames = std::vector<std::string>;
    using Choice::Choice;

    static AllowedTools decode(const json::Decoder& in);
    void encode(json::Encoder& out) const;
  };

  /// Which calls need the user's approval: a `Policy` for all, or `Filters`.
  struct RequireApproval : Choice<detail::MCPApprovalPolicy, detail::MCPApprovalFilters> {
    using Policy = detail::MCPApprovalPolicy;
    using Filters = detail::MCPApprovalFilters;
    using Choice::Choice;
    // Lets a bare enumerator such as Policy::never be passed where a RequireApproval is expected,
    // by wrapping it in Policy first.
    RequireApproval(Policy::Case policy) : Choice(Policy(policy)) {}

    static RequireApproval decode(const json::Decoder& in);
    void encode(json::Encoder& out) const;
  };

  static constexpr ToolType type = ToolType::mcp;
  // The only stored member that is not optional, and a parameter without a default in both
  // factories.
  std::string serverLabel;
  std::optional<std::string> serverDescription;
  // The order of the members from here on matters: the factories name them in designated
  // initializers, so moving one means reordering those too.
  std::optional<URL> serverURL;
  std::optional<ConnectorID> connectorID;
  // Separate from the headers below; nothing here merges the two or checks one against the other.
  std::optional<std::string> authorization;
  std::optional<std::map<std::string, std::string>> headers;
  // An empty optional gives no restriction, which differs from an empty ToolNames list, a
  // restriction that names no tool.
  std::optional<AllowedTools> allowedTools;
  std::optional<RequireApproval> requireApproval;

  /// The tools of one of the service's connectors, without a server URL.
  static MCP fromConnectorID(ConnectorID connectorID, std::string serverLabel,
                             std::optional<std::string> serverDescription,
                             std::optional<std::string> authorization,
                             std::optional<std::map<std::string, std::string>> headers,
                             std::optional<AllowedTools> allowedTools,
                             std::optional<RequireApproval> requireApproval);
  /// The tools of a remote server, without a connector.
  static MCP fromServerURL(URL serverURL, std::string serverLabel,
                           std::optional<std::string> serverDescription,
                           std::optional<std::string> authorization,
                           std::optional<std::map<std::string, std::string>> headers,
                           std::optional<AllowedTools> allowedTools,
                           std::optional<RequireApproval> requireApproval);

  static const json::Fields<MCP> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
