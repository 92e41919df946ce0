#pragma once

// The whole AI model: its values, their JSON forms and the API interfaces.
#include "ai/model/QuorvoAIError.h"
#include "ai/model/QuorvoAIProtocol.h"
#include "ai/model/core/AICoding.h"
#include "ai/model/core/CodingUtilities.h"
#include "ai/model/responses/ResponsesForwarder.h"
