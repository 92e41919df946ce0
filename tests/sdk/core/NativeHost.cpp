// A program that links the library statically, and plays the scene that its argument names.

#include <fmt/core.h>

#include <cstdlib>
#include <map>

#include "platform/application/Application.h"
#include "platform/application/NotificationCenter.h"
#include "platform/dispatch/Continuation.h"
#include "sdk/core/QCFunctions.h"
#include "sdk/core/storage/BundleResourcesHelper.h"
#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {
namespace {

using platform::Application;

// The fallback text shows up when this runs as an exit handler after the library's own.
void printMarker() { fmt::print("{}\n", QVOLibraryInfo::quorvoClientVersion().value_or("no marker")); }

/// Prints the answer, and where it came.
Task<> authorize() {
  // The callback holds its own copy of the continuation, and the task ends only when that copy is
  // resumed, after the answer has been printed.
  return platform::withContinuation([](platform::Continuation<> done) {
    QCRequestAuthorizationCode("client",
                               [done](std::optional<std::string> code, std::optional<platform::Error> error) {
                                 // A dash stands for no code and 0 for no error, so a refusal with
                                 // error 1809 prints "- 1809" and the thread.
                                 fmt::print("{} {} {}\n", code.value_or("-"), error ? error->errorCode() : 0,
                                            platform::isMainThread() ? "on the main thread" : "elsewhere");
                                 done.resume();
                               });
  });
}

/// The host's own initialisers may run before the library's, and its exit handlers after.
[[gnu::constructor(200)]] void beforeTheLibrary() {
  // The other scenes run without this variable, so the library then starts in its usual order.
  if (!std::getenv("EAGER_HOST")) return;
  // Exit handlers run in reverse order of registration, so registering before the library does
  // makes this one run after the library's.
  std::atexit(printMarker);
  QVOManager::shared().startWithConfiguration(QVOConfiguration("early"));
}

void report() {
  // The tests expect one sign-in and one sign-out from these three spellings and the three numbers
  // below; the rest must be dropped.
  for (const char* name : {"Sign-In", "signin", "sign-in"})
    QCReportUsageEvent(name, platform::UserInfo{{"key", "value"}});
  for (int number : {3, -1, 1}) QVOManager::sharedInstance().reportUsageEvent(number);
  QCReportUsageEvent("user-interaction");
}

void useRetiredFunctions() {
  QCEnableDebugLogging(false);
  // The handler must not be called: an abort would give the host a failing exit status.
  QCAskUserToShareEmail(true, [](QCUserEmailSharingResponse) { std::abort(); });
  fmt::print("{} {}\n", description(QVOManager::logLevel()), QCGetLastUserEmailSharingResponse().has_value());
}

// Scenes are found by exact name, and an unknown one makes at() throw, which ends the host
// abnormally. "load" does nothing itself, which leaves only what the library does on loading and
// exiting.
const std::map<std::string, void (*)()> scenes = {
    {"load", [] {}},
    {"report", report},
    {"retired", useRetiredFunctions},
    {"authorize", [] { Application::run(authorize); }},
    {"authorize-unlaunched", [] { platform::runMainLoop(authorize); }},
    {"launch",
     [] {
       Application::finishLaunching();
       // The notification is posted by hand after launching has finished; the library must still
       // start only once.
       platform::NotificationCenter::default_().post(Application::willFinishLaunchingNotification);
       fmt::print("{}\n", QVOManager::shared().configuration().description());
       printMarker();
       Application::terminate();
     }},
    {"localize",
     [] {
       // Two lookups in one run can show that a failure to find the bundle is logged once, not
       // once per key.
       for (const char* key : {"first", "second"})
         fmt::print("{}\n", BundleResourcesHelper::resourceBundle().localizedString(key));
     }},
};

}  // namespace
}  // namespace quorvo

int main(int, char** argv) { quorvo::scenes.at(argv[1])(); }
