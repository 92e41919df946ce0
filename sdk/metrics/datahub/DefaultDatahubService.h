#pragma once

#include "platform/http/URLSession.h"
#include "sdk/metrics/datahub/DatahubMetricsBackend.h"

namespace quorvo {

/// Posts a record to the statistics service. Any answer counts as a delivery. Callable from any thread.
class DefaultDatahubService final : public DatahubMetricsBackend::DatahubService {
 public:
  class HealthMetricsError : public platform::TypedError<HealthMetricsError> {
   public:
    enum class Kind { networkError, jsonIsNotValid, unableCreateJSONString };

    static HealthMetricsError networkError(const AnyError& underlying);
    static HealthMetricsError jsonIsNotValid();
    static HealthMetricsError unableCreateJSONString();

    Kind kind() const { return static_cast<Kind>(errorCode()); }

   private:
    HealthMetricsError(Kind kind, platform::UserInfo userInfo);
  };

  /// Without a session, nothing is sent.
  DefaultDatahubService(std::shared_ptr<platform::URLSession> urlSession, const URL& statisticsURL);

  /// Holds the process's exit from this call until the request has gone out.
  Task<> send(DatahubEvent event) override { return post(std::move(event), platform::ExitHold()); }

 private:
  Task<> post(DatahubEvent event, platform::ExitHold hold) const;

  const std::shared_ptr<platform::URLSession> urlSession_;
  const URL endpoint_;
};

}  // namespace quorvo
