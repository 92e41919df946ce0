#include "sdk/agent/connection/XPCServerProxy.h"

namespace quorvo {

using platform::BusValue;
using platform::XPCConnection;
using platform::XPCTextTable;
using Reply = const platform::XPCDictionary&;

void XPCServerProxy::checkConnectionWithCallback(std::function<void(bool)> callback) {
  call("checkConnectionWithCallback", {}, [callback](Reply reply) { callback(reply.boolean("connected")); });
}

void XPCServerProxy::xpcAPIVersionWithCallback(XPCCallback<std::optional<std::string>> callback) {
  call("xpcAPIVersionWithCallback", {},
       [callback](Reply reply) { callback(reply.string("version"), reply.error("error")); });
}

void XPCServerProxy::provideAuthCodeWithClientID(std::string clientID, std::vector<std::string> scope,
                                                 XPCCallback<std::optional<std::string>> callback) {
  call("provideAuthCodeWithClientID",
       {{"clientID", BusValue::string(std::move(clientID))}, {"scope", BusValue::strings(scope)}},
       [callback](Reply reply) { callback(reply.string("code"), reply.error("error")); });
}

void XPCServerProxy::shouldShowReleaseNotesForAppWithCallback(XPCCallback<bool> callback) {
  call("shouldShowReleaseNotesForAppWithCallback", {},
       [callback](Reply reply) { callback(reply.boolean("shouldShow"), reply.error("error")); });
}

void XPCServerProxy::showReleaseNotesForAppWithCallback(XPCCallback<> callback) {
  call("showReleaseNotesForAppWithCallback", {}, [callback](Reply reply) { callback(reply.error("error")); });
}

void XPCServerProxy::reportUsageEvent(std::string event, std::optional<EventInfo> eventInfo) {
  XPCConnection::Arguments arguments = {{"event", BusValue::string(std::move(event))}};
  if (eventInfo) arguments.emplace_back("eventInfo", BusValue::dictionary(std::move(*eventInfo)));
  connection_->send("reportUsageEvent", std::move(arguments), errorHandler_);
}

void XPCServerProxy::fetchAskingPermissionStatus(
    std::function<void(bool, std::optional<std::string>)> callback) {
  call("fetchAskingPermissionStatus", {},
       [callback](Reply reply) { callback(reply.boolean("mayAsk"), reply.string("email")); });
}

void XPCServerProxy::showEmailSharingRequestForAppWithCallback(
    XPCCallback<std::optional<std::int64_t>> callback) {
  call("showEmailSharingRequestForAppWithCallback", {},
       [callback](Reply reply) { callback(reply.integer("response"), reply.error("error")); });
}

void XPCServerProxy::fetchRecoveryURLs(XPCCallback<std::optional<XPCTextTable>> callback) {
  call("fetchRecoveryURLs", {},
       [callback](Reply reply) { callback(reply.table("urls"), reply.error("error")); });
}

void XPCServerProxy::fetchCustomerIdentityWithCallback(XPCCallback<std::optional<XPCTextTable>> callback) {
  call("fetchCustomerIdentityWithCallback", {},
       [callback](Reply reply) { callback(reply.table("identity"), reply.error("error")); });
}

void XPCServerProxy::call(std::string method, XPCConnection::Arguments arguments,
                          XPCConnection::ReplyHandler onReply) {
  connection_->call(std::move(method), std::move(arguments), std::move(onReply), errorHandler_);
}

}  // namespace quorvo
