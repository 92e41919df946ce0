// Streams a model's answer to standard output.

#include <quorvo/Quorvo.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

using namespace quorvo;
using Event = QuorvoAIAPI::StreamingEvent::Response;

static Task<> ask(QuorvoAIProtocol& ai, std::string model, std::string prompt) {
  auto events = co_await ai.responses()->createStream({.model = model, .input = {prompt}});
  while (auto event = co_await events->next()) {
    if (const auto* text = event->as<Event::OutputText::Delta>()) std::cout << text->delta << std::flush;

    // The stream throws when it breaks or brings an error event, but a failed response is an ordinary event.
    const auto* change = event->as<Event::ResponseLifecycle>();
    if (change && change->state() == Event::ResponseLifecycle::Event::EventType::failed) {
      auto [code, message] = change->event().response.error.value_or(
          QuorvoAIAPI::Responses::Error{"failed", "The response failed."});
      throw Event::Error(code, message, {}, {});
    }
  }
  std::cout << '\n';
}

/// Takes a variable out of the environment, which every program that the library starts inherits: the alert,
/// the page opener and the browser that it starts.
static std::optional<std::string> take(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::string text = value;
  unsetenv(name);
  return text;
}

int main(int argc, char** argv) try {
  const char* clientID = std::getenv("QUORVO_CLIENT_ID");
  std::optional<std::string> secret = take("QUORVO_CLIENT_SECRET");
  if (argc != 3 || !clientID || !secret) {
    std::cerr << "Usage: QUORVO_CLIENT_ID=... QUORVO_CLIENT_SECRET=... ask MODEL PROMPT\n";
    return 1;
  }

  QuorvoAIProtocol& ai = QVOManager::shared().ai();
  ai.set({.authConfiguration = {clientID, *secret}, .mode = ErrorHandlingMode::autoPresent});
  // Starts the library, serves the main thread until the task ends, and lets logs and metrics go out.
  platform::Application::run(ask(ai, argv[1], argv[2]));
} catch (...) {
  AnyError error = AnyError::current();
  std::cerr << error->errorDomain() << ' ' << error->errorCode() << ": " << error->localizedDescription()
            << '\n';
  return 1;
}
