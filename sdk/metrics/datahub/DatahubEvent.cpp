#include "sdk/metrics/datahub/DatahubEvent.h"

#include "platform/json/Coding.h"

namespace quorvo {

constinit const json::Fields<DatahubEvent> DatahubEvent::codingKeys = {
    field<&DatahubEvent::eventType>("eventType"),
    field<&DatahubEvent::timestamp>("timestamp"),
    field<&DatahubEvent::attributes>("attributes"),
    field<&DatahubEvent::metadata>("metadata"),
};

}  // namespace quorvo
