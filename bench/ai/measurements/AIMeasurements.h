#pragma once

#include "ai/model/QuorvoAIProtocol.h"
#include "bench/harness/Measurement.h"

namespace quorvo::bench {

/// The measurements that the rows of service.js ask for, taken through any configured AI entry point.
std::map<std::string, Measurement> aiMeasurements(QuorvoAIProtocol& ai);

}  // namespace quorvo::bench
