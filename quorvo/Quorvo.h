#pragma once

// All that native callers need. Link `Quorvo::sdk` in a program of your own, and `Quorvo::addon` in native
// code that runs inside the JavaScript host.

// The manager, and the older functions that stand for it.
#include "sdk/core/QCFunctions.h"
#include "sdk/core/QVOManager.h"
#include "sdk/core/QVOUserLoginDateProvider.h"
#include "sdk/foundation/QVOLibraryInfo.h"

// The AI service's values and interfaces.
#include "ai/model/QuorvoAIAPI.h"

// The errors that calls end with, beside `QuorvoAIError`.
#include "ai/connector/errors/WebServiceError.h"
#include "ai/connector/token/VendorTokenErrors.h"
#include "platform/http/URLError.h"
#include "sdk/agent/XPCError.h"

// Tasks, and the main loop of a program that has none.
#include "platform/application/Application.h"
#include "platform/dispatch/Continuation.h"
#include "platform/dispatch/Job.h"
