#pragma once

#include <napi.h>

namespace quorvo::platform {

/// Lets a Node environment play the application. Call it as an add-on's registration ends.
///
/// Its JavaScript thread is offered as the main thread until the environment ends, without keeping the
/// event loop alive. Will-finish-launching is posted now, did-become-active on the process's event
/// "quorvo:did-become-active", and will-terminate when the process, not a worker, exits.
void hostApplication(Napi::Env env);

}  // namespace quorvo::platform
