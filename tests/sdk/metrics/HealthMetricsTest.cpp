/*
 * Follows a metric event from its creation to the request that carries it: flattening to texts,
 * adding metadata, buffering until a flush, and sending to a local server. The buffering service
 * flushes when its interval passes on a manual clock or when the application is about to
 * terminate, so no test waits for real time to pass. ExitHold tells whether handed-on events are
 * still under way, and tests await it before they look at the results. The last tests run the
 * whole chain and compare the request and the log line.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

#include "platform/application/Application.h"
#include "platform/application/NotificationCenter.h"
#include "platform/json/Coding.h"
#include "platform/json/Value.h"
#include "sdk/metrics/Limits.h"
#include "sdk/metrics/datahub/DefaultDatahubService.h"
#include "sdk/metrics/datahub/MetadataProvider.h"
#include "tests/sdk/metrics/MetricsChain.h"
#include "tests/support/common/MainBundle.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/logging/RecordingLogger.h"
#include "tests/support/service/LocalService.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace platform;
using namespace test;
using namespace testing;

// Makes a started service flush at once, without the clock being moved.
void postWillTerminate() { NotificationCenter::default_().post(Application::willTerminateNotification); }

TEST(QuorvoMetricsEvent, FlattensToTextsAndLetsAttributesWin) {
  QuorvoMetricsEvent event{
      "kind", 1'800'000'000.5, {{"number", 42}, {"list", std::vector<std::string>{"a", "b"}}}};
  EXPECT_EQ(event.flatAttributes(), (TextMap{{"eventType", "kind"},
                                             {"timestamp", "2027-01-15T08:00:00Z"},
                                             {"number", "42"},
                                             {"list", "(a, b)"}}));
  // A timestamp that is no number gives an empty text. The attribute named eventType replaces the
  // event's own type.
  event = {"kind", std::nan(""), {{"eventType", "x"}}};
  EXPECT_EQ(event.flatAttributes(), (TextMap{{"eventType", "x"}, {"timestamp", ""}}));
}

TEST(QuorvoMetricsEvent, TellsOfAnErrorOnlyItsDomainsAndCodes) {
  Error cause("Server", 400, {{NSLocalizedDescriptionKey, "Bad token secret"}});
  Error error("Web", 2, {{"request", "Authorization: secret"}, {NSUnderlyingErrorKey, cause}});
  auto flat = QuorvoMetricsEvent::aiError("0", {{"one", error}, {"many", std::vector<AnyError>{cause}}})
                  .flatAttributes();
  // Descriptions and other user info can quote a server or a request, so just domain and code
  // remain, with the underlying error in parentheses.
  EXPECT_EQ(flat["one"], "Error Domain=Web Code=2 (Error Domain=Server Code=400)");
  EXPECT_EQ(flat["many"], "(Error Domain=Server Code=400)");
}

TEST(QuorvoMetricsEvent, WaitsAsTheTextsThatWillBeSent) {
  const std::string serversWords(1UZ << 20, 'x');
  Error cause("Server", 400, {{NSLocalizedDescriptionKey, serversWords}});
  QuorvoMetricsEvent event = QuorvoMetricsEvent::aiError(
      "3", {{NSUnderlyingErrorKey, Error("Web", 2, {{"body", serversWords}, {NSUnderlyingErrorKey, cause}})},
            {"many", std::vector<AnyError>{cause, cause}},
            {"page", *URL::parse("https://help.example/a")},
            {"count", 7},
            {"options", std::vector<std::string>{"OK", "Close"}}});
  // Taken before the event is reduced, to show that reducing it early does not change what is
  // sent.
  const TextMap sent = event.flatAttributes();

  event.keepOnlyWhatIsSent();
  EXPECT_EQ(event.flatAttributes(), sent);
  for (const auto& [key, value] : event.attributes)
    EXPECT_FALSE(std::holds_alternative<AnyError>(value) ||
                 std::holds_alternative<std::vector<AnyError>>(value))
        << key << " still holds the error";
  // The errors held texts of 1 MiB; what is left of them is a few domains and codes.
  EXPECT_LT(event.weight(), 2'000UZ);
  event.attributes["long"] = serversWords;
  EXPECT_GT(event.weight(), serversWords.size()) << "a text that is sent weighs what it holds";
}

TEST(CompositeMetadataProvider, TheLaterProviderWinsAndAnUnknownHostSaysSo) {
  struct Fixed final : MetadataProvider {
    // Uses the key of the first provider in the list below, so the result shows which of the two
    // wins.
    TextMap provideMetadata() const override { return {{"process-id", "later"}}; }
  };
  CompositeMetadataProvider composite(
      {std::make_shared<HealthMetricsProcessIDProvider>(), std::make_shared<HealthMetricsBundleIDProvider>(),
       std::make_shared<HealthMetricsLibVersionProvider>(), std::make_shared<Fixed>()});
  EXPECT_EQ(composite.provideMetadata(),
            (TextMap{{"bundle-id", "unknown"}, {"lib-version", "unknown"}, {"process-id", "later"}}));
}

TEST(DatahubEvent, CodesItsFieldsUnderTheirOwnNames) {
  DatahubEvent event{"kind", 1.5, {{"a", "1"}}, {{"m", "2"}}};
  constexpr std::string_view text =
      R"({"eventType":"kind","timestamp":1.5,"attributes":{"a":"1"},"metadata":{"m":"2"}})";
  EXPECT_EQ(json::encode(event), text);
  EXPECT_EQ(json::decode<DatahubEvent>(text), event);
}

TEST(DefaultDatahubService, FailsOnlyForItsBodyOrTheTransport) {
  using Failure = DefaultDatahubService::HealthMetricsError;
  LocalService service;
  // Meant for the first request that really goes out. The two sends before it must not reach the
  // server.
  service.script("/", {.status = 500});
  DefaultDatahubService datahub(URLSession::shared(), service.url());
  DefaultDatahubService withoutSession(nullptr, service.url());
  DefaultDatahubService withoutAddress(URLSession::shared(), URL());

  // Infinity has no form in JSON, so this fails before a request is made.
  EXPECT_EQ(failureOf<Failure>(datahub.send({.timestamp = INFINITY})).kind(), Failure::Kind::jsonIsNotValid);
  // Without a session the send ends quietly instead of failing.
  runMainLoop(withoutSession.send({}));
  EXPECT_THAT(service.requests(), IsEmpty());

  // The server answers 500 here, and the send still counts as done.
  runMainLoop(datahub.send({}));
  EXPECT_THAT(service.requests(), SizeIs(1));
  // An answer without end is cut short, or is the server's fault. Neither ends by itself.
  const Answer::Fill pastTheLimit{.bytes = 1UZ << 20};
  // The body is 1 MiB and then stalls. With status 500 the send must end without an error; the
  // same body without that status is reported as a bad response.
  service.script("/", {.status = 500, .fill = pastTheLimit, .ending = Answer::Ending::stall});
  runMainLoop(datahub.send({}));
  service.script("/", {.fill = pastTheLimit, .ending = Answer::Ending::stall});
  EXPECT_EQ(failureOf<URLError>(datahub.send({})).code(), URLError::Code::badServerResponse);
  // The server does not end these answers, so they close only if the client lets go of them.
  EXPECT_TRUE(eventually([&] { return service.openAnswers() == 0; }));
  EXPECT_EQ(failureOf<URLError>(withoutAddress.send({})).code(), URLError::Code::unsupportedURL);
}

TEST(TimerBasedMetricsService, HandsOnEachEventOnceAndNeverAnEmptyList) {
  struct Sink final : QuorvoMetricsService {
    // Takes no lock, so it relies on the service handing on its lists one after another, even when
    // several threads cause flushes.
    void send(std::vector<QuorvoMetricsEvent> events) override {
      EXPECT_FALSE(events.empty());
      for (const auto& event : events) stamps.push_back(static_cast<int>(event.timestamp));
    }
    std::vector<int> stamps;
  };
  auto sink = std::make_shared<Sink>();
  auto clock = std::make_shared<ManualClock>();
  auto service = std::make_shared<TimerBasedMetricsService>(
      sink, std::make_shared<RecordingLogger>()->categorizedLogger("Metrics"), clock);
  runMainLoop(service->start(300s));

  constexpr int each = 500;
  {
    std::vector<std::jthread> senders;
    // Four threads send 0 to 499, 500 to 999 and so on, so each of the 2000 stamps is sent exactly
    // once.
    for (int first = 0; first < 4 * each; first += each)
      senders.emplace_back([&, first] {
        for (int stamp = first; stamp < first + each; ++stamp) {
          service->send({{.timestamp = static_cast<double>(stamp)}});
          // Flushes from within the senders, so that flushing and adding overlap. The clock is not
          // moved, so these posts are what empties the buffer.
          if (stamp % 7 == 0) postWillTerminate();
        }
      });
  }
  postWillTerminate();
  // The buffer may be empty by now, and an empty list would fail the check in the sink.
  postWillTerminate();
  ASSERT_TRUE(ExitHold::awaitAll(20s));

  std::vector<int> expected(4UZ * each);
  std::iota(expected.begin(), expected.end(), 0);
  // The threads mix their events, so the order is not compared. After sorting, a lost or doubled
  // stamp makes the lists differ.
  std::ranges::sort(sink->stamps);
  EXPECT_EQ(sink->stamps, expected);

  service.reset();
  // Once the service is gone its timer must no longer wait on the clock. That may take a moment
  // after the last reference is dropped.
  EXPECT_TRUE(eventually([&] { return !clock->nextDelay(); }));
}

TEST(TimerBasedMetricsService, HoldsTheExitOnlyWhileItHandsOnEvents) {
  struct Gate final : QuorvoMetricsService {
    // Blocks the hand-over until the test opens the gate, which keeps the hold open for as long as
    // the test needs.
    void send(std::vector<QuorvoMetricsEvent>) override { opened.wait(false); }
    std::atomic<bool> opened = false;
  };
  auto gate = std::make_shared<Gate>();
  auto service = std::make_shared<TimerBasedMetricsService>(
      gate, std::make_shared<RecordingLogger>()->categorizedLogger("Metrics"),
      std::make_shared<ManualClock>());
  runMainLoop(service->start(300s));

  postWillTerminate();
  // Nothing was buffered, so this flush must not leave a hold behind.
  EXPECT_TRUE(ExitHold::awaitAll(0s));
  service->send({{.eventType = "last"}});
  postWillTerminate();
  EXPECT_FALSE(ExitHold::awaitAll(0s));

  gate->opened = true;
  // Changing the value alone does not wake a thread that waits on the atomic.
  gate->opened.notify_all();
  EXPECT_TRUE(ExitHold::awaitAll(20s));
}

TEST(TimerBasedMetricsService, DropsTheOldestEventsPastItsLimitsAndWarnsAtTheFlush) {
  struct Sink final : QuorvoMetricsService {
    void send(std::vector<QuorvoMetricsEvent> events) override {
      std::lock_guard lock(mutex);
      std::ranges::move(events, std::back_inserter(received));
    }
    std::vector<std::string> types() {
      std::lock_guard lock(mutex);
      std::vector<std::string> types;
      // Takes the events out, so the next call shows just what arrived since.
      for (const auto& event : std::exchange(received, {})) types.push_back(event.eventType);
      return types;
    }
    std::mutex mutex;
    std::vector<QuorvoMetricsEvent> received;
  };
  // Three of these texts fill the byte limit, and the rest of the events' weight takes them past
  // it, so two such events fit.
  const std::string longText(mostBufferedMetricsBytes / 3, 'x');
  struct Case {
    const char* name;
    std::size_t count;
    UserInfo attributes;
    std::size_t kept;
  };
  // The first case goes over the number of events by 5, the second over the bytes, keeping 2 of
  // 10. In the last, a single event weighs more than the limit, so even the newest is dropped.
  for (const Case& row :
       {Case{"many", mostBufferedMetricsEvents + 5, {{"errorCode", "1"}}, mostBufferedMetricsEvents},
        Case{"heavy", 10, {{"text", longText}}, 2},
        Case{"one too heavy", 1, {{"text", longText + longText + longText + longText}}, 0}}) {
    auto sink = std::make_shared<Sink>();
    auto logger = std::make_shared<RecordingLogger>();
    auto service = std::make_shared<TimerBasedMetricsService>(sink, logger->categorizedLogger("Metrics"),
                                                              std::make_shared<ManualClock>());
    runMainLoop(service->start(300s));
    for (std::size_t index = 0; index < row.count; ++index)
      service->send({{.eventType = std::to_string(index), .attributes = row.attributes}});
    postWillTerminate();
    ASSERT_TRUE(ExitHold::awaitAll(20s));

    std::vector<std::string> newest;
    // The names are the indexes, so the heavy case, with 2 of 10 kept, expects "8" and "9".
    for (std::size_t index = row.count - row.kept; index < row.count; ++index)
      newest.push_back(std::to_string(index));
    EXPECT_EQ(sink->types(), newest) << row.name;
    // One warning at the flush gives the total, not one for each dropped event.
    EXPECT_THAT(logger->lines(),
                ElementsAre(fmt::format("Warning: Dropped {} of the oldest metric events: more waited to be "
                                        "sent than are kept.",
                                        row.count - row.kept)))
        << row.name;

    // The flush frees the room and resets the count of dropped events, so this one passes without
    // a second warning.
    service->send({{.eventType = "later"}});
    postWillTerminate();
    ASSERT_TRUE(ExitHold::awaitAll(20s));
    EXPECT_THAT(sink->types(), ElementsAre("later")) << row.name << ": room again";
    EXPECT_THAT(logger->lines(), SizeIs(1)) << row.name << ": warned once";
  }
}

class HealthMetricsTest : public Test {
 protected:
  LocalService service;
  std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(HealthMetricsTest, AnErrorReachesTheServiceAndTheLogAtTheNextTick) {
  MainBundle bundle(R"({"CFBundleIdentifier":"com.host","CFBundleShortVersionString":"7.1"})");
  // An empty localized version must not hide the one in the main file: 7.1 is expected below.
  writeFile(bundle.path() / "en.lproj/Info.json", R"({"CFBundleShortVersionString":""})");
  MetricsChain chain(logger->categorizedLogger("Metrics"), clock);

  double before = secondsSince1970(currentDate());
  Error cause("Server", 400, {{NSLocalizedDescriptionKey, "Bad token secret"}});
  // The code given here wins over the errorCode in the user info, and the message does not appear
  // in what is sent. The lone byte E9 is not valid UTF-8 and arrives as the replacement character.
  chain.adapter.sendError(
      -2, "unused",
      UserInfo{{"errorCode", "replaced"},
               {"text", "caf\xE9"},
               {NSLocalizedRecoveryOptionsErrorKey, std::vector<std::string>{"Retry", "Close"}},
               {NSUnderlyingErrorKey, Error("Web", 2, {{NSUnderlyingErrorKey, cause}})}});
  // The timer has to be waiting on the clock already, or advancing it would not set off the flush.
  EXPECT_EQ(clock->nextDelay(), 300s);
  clock->advance(300s);
  // The request and the log line come about separately, so both have to be awaited.
  ASSERT_TRUE(eventually([&] { return !service.requests().empty() && !logger->lines().empty(); }));

  RecordedRequest request = service.requests().at(0);
  EXPECT_EQ(request.method + ' ' + request.path, "POST /v2/inserts/desktop_health_metrics");
  EXPECT_THAT(request.headers, UnorderedElementsAre(Key("host"), Key("content-length"),
                                                    Pair("content-type", "application/vnd.api+json")));
  auto body = json::decode<json::Value::Object>(request.body);
  EXPECT_THAT(body, SizeIs(4));
  EXPECT_EQ(body["event_type"], "quorvoAIError");
  double timestamp = json::decode<double>(json::encode(body["timestamp"]));
  EXPECT_GE(timestamp, before);
  // The number in the body keeps the fraction that the text among the attributes drops.
  EXPECT_NE(timestamp, std::trunc(timestamp)) << "keeps the fraction of its second";
  // Attributes and metadata are strings that hold JSON themselves, so they are decoded a second
  // time.
  auto attributes = json::decode<TextMap>(*body["attributes"].as<std::string>());
  EXPECT_THAT(attributes, ElementsAre(Pair(NSLocalizedRecoveryOptionsErrorKey, "(Retry, Close)"),
                                      Pair(NSUnderlyingErrorKey,
                                           "Error Domain=Web Code=2 (Error Domain=Server Code=400)"),
                                      Pair("errorCode", "-2"), Pair("eventType", "quorvoAIError"),
                                      Pair("text", "caf\uFFFD"), Key("timestamp")));
  EXPECT_THAT(json::decode<TextMap>(*body["metadata"].as<std::string>()),
              ElementsAre(Pair("bundle-id", "com.host"), Pair("lib-version", "7.1"),
                          Pair("process-id", std::to_string(getpid())),
                          Pair("system-version", MatchesRegex(R"([0-9]+\.[0-9]+\.[0-9]+)"))));
  // The log shows the same flattened texts as the request, in the order of their keys. The time is
  // taken from the request, since it differs from run to run.
  EXPECT_THAT(logger->lines(),
              ElementsAre("Info: [METRIC] Quorvo Metrics Event: quorvoAIError\n"
                          "  NSLocalizedRecoveryOptions: (Retry, Close)\n"
                          "  NSUnderlyingError: Error Domain=Web Code=2 (Error Domain=Server Code=400)\n"
                          "  errorCode: -2\n"
                          "  eventType: quorvoAIError\n  text: caf\uFFFD\n  timestamp: " +
                          attributes["timestamp"] + "\n"));
}

TEST_F(HealthMetricsTest, TheExitWaitsForRequestsToGoOutButNotForAFailingService) {
  service.script("/", {.status = 500});
  // Two of the three requests never get an answer, so the wait below can succeed only if the hold
  // ends without one.
  service.script("/", {.raw = "", .ending = Answer::Ending::stall, .times = 2});
  MetricsChain chain(logger->categorizedLogger("Metrics"), clock);
  for (int code : {1, 2, 3}) chain.adapter.sendError(code, std::nullopt, std::nullopt);

  postWillTerminate();

  EXPECT_TRUE(ExitHold::awaitAll(20s));
  EXPECT_THAT(logger->lines(), SizeIs(3));
  // The hold may end before the server has recorded the requests, so their number is awaited
  // separately.
  EXPECT_TRUE(eventually([&] { return service.requests().size() == 3; }));
}

TEST_F(HealthMetricsTest, AServiceThatIsDownOrMisconfiguredStillLeavesTheLogLine) {
  for (const char* url : {"https://127.0.0.1:1", "http://127.0.0.1:1"}) {
    // Nothing is expected to answer at the first address, and the second is refused for not being
    // HTTPS. It is set before the chain is built, so that each round uses its own.
    setenv("QUORVO_STATISTICS_URL", url, 1);
    MetricsChain chain(logger->categorizedLogger("Metrics"), clock);
    chain.adapter.sendError(0, std::nullopt, std::nullopt);
    postWillTerminate();
    EXPECT_TRUE(ExitHold::awaitAll(20s));
  }
  // The failed connection adds no line of its own. The refused address adds one error, and the
  // event is logged in both rounds.
  EXPECT_THAT(logger->lines(), ElementsAre(HasSubstr("[METRIC]"), StartsWith("Error: QUORVO_STATISTICS_URL"),
                                           HasSubstr("[METRIC]")));
}

}  // namespace
}  // namespace quorvo
