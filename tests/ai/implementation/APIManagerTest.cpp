/*
 * Checks how `QuorvoAIAPIManager` routes calls: an operation goes to the connector, its failure
 * goes to the error handler where the operation uses one, and a failure for lack of credits can
 * drop the cached balances. One fake connector implements the interfaces and records what reached
 * it; a fake handler replaces errors with its own, so the error's domain tells whether it was
 * asked. The fixture's `effectOf` reads both effects from a single call.
 */
#include "ai/implementation/QuorvoAIAPIManager.h"
#include "tests/ai/implementation/ConvertibleError.h"
#include "tests/support/common/ThreadLimit.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace platform;
using namespace test;
using namespace QuorvoAIAPI;
using enum QuorvoAIError::ErrorCode;

/// Every operation notes its name and fails with `failure`; only the balances can succeed.
struct FailingConnector : std::enable_shared_from_this<FailingConnector>,
                          QuorvoAIProtocol,
                          QuorvoAIModelsAPIProtocol,
                          QuorvoAIResponsesAPIProtocol,
                          QuorvoAIResponsesInputItemsAPIProtocol,
                          QuorvoAIImagesAPIProtocol,
                          QuorvoAIAudioAPIProtocol,
                          QuorvoAIVideosAPIProtocol,
                          QuorvoAICreditsAPIProtocol {
  using Text = std::string;

  template <class T>
  Task<T> fail(Text name) {
    // Noted before the failure is raised, so a test can see which operation was reached although
    // the call gave no result. The name is taken by value because callers pass temporaries such as
    // "get " + id, which the coroutine must not outlive.
    called = name;
    failure.raise();
    // Makes this function a coroutine; `T` needs a default constructor for it, though the line
    // above has already thrown.
    co_return T();
  }

  // Notes the client ID, so that a test can tell that the configuration arrived.
  void set(AIConfiguration configuration) override { called = configuration.authConfiguration.oauthClientId; }
  // The accessors hand out this same object under its various interfaces. `shared_from_this`
  // requires that a `shared_ptr` already owns the connector; on a plain local object it would
  // throw.
  std::shared_ptr<QuorvoAIModelsAPIProtocol> models() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAIImagesAPIProtocol> images() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAIAudioAPIProtocol> audio() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAIVideosAPIProtocol> videos() override { return shared_from_this(); }
  std::shared_ptr<QuorvoAICreditsAPIProtocol> credits() override { return shared_from_this(); }

  Task<std::vector<Model>> list() override { return fail<std::vector<Model>>("list"); }
  // Overloads the `list` of the models interface, so it is noted under a name of its own to keep
  // the two apart.
  Task<Page> list(Text, GetInputItemsParameters) override { return fail<Page>("inputItems"); }
  Task<Response> create(CreateRequestParameters, Seconds) override { return fail<Response>("create"); }
  Task<Response> createBackground(CreateRequestParameters) override {
    return fail<Response>("createBackground");
  }
  Task<EventStream> createStream(CreateRequestParameters) override {
    return fail<EventStream>("createStream");
  }
  // Operations with an ID put it in the note, which shows that the argument came through as well
  // as the call.
  Task<Response> get(Text id, GetResponseParameters) override { return fail<Response>("get " + id); }
  Task<EventStream> getStream(Text id, GetResponseParameters) override {
    return fail<EventStream>("getStream " + id);
  }
  Task<Response> cancel(Text id) override { return fail<Response>("cancel " + id); }
  Task<DeletedResponse> delete_(Text id) override { return fail<DeletedResponse>("delete " + id); }
  Task<ImageResponse> generation(Images::Generation::Parameters, Seconds) override {
    return fail<ImageResponse>("generation");
  }
  Task<ImageResponse> edit(Images::Edit::Parameters, Seconds) override { return fail<ImageResponse>("edit"); }
  Task<TranscriptionResponse> transcribe(Parameters, Seconds) override {
    return fail<TranscriptionResponse>("json");
  }
  Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters, Seconds) override {
    return fail<VerboseTranscriptionResponse>("verbose");
  }
  Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters, Seconds) override {
    return fail<DiarizedTranscriptionResponse>("diarized");
  }
  Task<Text> transcribeText(Parameters, Seconds) override { return fail<Text>("text"); }
  Task<Text> transcribeSRT(Parameters, Seconds) override { return fail<Text>("srt"); }
  Task<Text> transcribeVTT(Parameters, Seconds) override { return fail<Text>("vtt"); }
  Task<VideoResponse> generate(Videos::Generation::Parameters, Seconds) override {
    return fail<VideoResponse>("generate");
  }
  Task<VideoResponse> retrieve(Text id, Seconds) override { return fail<VideoResponse>("retrieve " + id); }
  Task<Data> content(Text id, std::optional<Videos::Content::Variant>, Seconds) override {
    return fail<Data>("content " + id);
  }

  Task<Credits::Balances> balances() override {
    // Raised before the count goes up, so `fetches` counts successful fetches. `called` is left
    // alone, because `effectOf` asks for balances after the call under test.
    if (balancesFail) failure.raise();
    ++fetches;
    co_return {};
  }

  // The default is a failure for lack of credits; tests that need another kind replace it.
  AnyError failure = ConvertibleError(insufficientCredits);
  Text called;
  bool balancesFail = false;
  int fetches = 0;
};

struct Handler : ErrorHandlerProtocol {
  Task<> handle(AnyError) override {
    // The new domain "handled" marks an error that went through this handler; one that did not
    // keeps "convertible".
    if (replacesErrors) throw Error("handled", 1);
    co_return;
  }
  void set(ErrorHandlingMode newMode) override { mode = newMode; }

  bool replacesErrors = true;
  // Empty until `set` is called, which tells "never set" from any real mode.
  std::optional<ErrorHandlingMode> mode;
};

class APIManager : public testing::Test {
 protected:
  /// The domain of the call's error, and whether the cached balances were gone after it.
  template <class T>
  std::pair<std::string, bool> effectOf(Task<T> call) {
    // Fills the cache if it is empty. The count is taken afterwards, so this fetch does not enter
    // into the result.
    runMainLoop(ai.credits()->balances());
    int fetches = connector->fetches;
    std::string domain = failureOf(std::move(call)).errorDomain();
    // A cached answer leaves the count alone, while a dropped cache forces a fetch: going from 1
    // to 2 means that the call cleared it.
    runMainLoop(ai.credits()->balances());
    return {domain, connector->fetches > fetches};
  }

  using Effect = std::pair<std::string, bool>;
  const Seconds limit{1};
  std::shared_ptr<FailingConnector> connector = std::make_shared<FailingConnector>();
  std::shared_ptr<Handler> handler = std::make_shared<Handler>();
  // Declared last, since it is built from the connector and the handler above.
  QuorvoAIAPIManager ai{connector, handler};
};

TEST_F(APIManager, EndsACallAtOnceWithTheSystemsRefusalWhileItHasNoThreadAndTriesAgainLater) {
  ThreadLimit threads;
  // Where the limit cannot be imposed the test is skipped with the reason, as the refusal could
  // not be provoked.
  if (threads.unavailable()) GTEST_SKIP() << *threads.unavailable();
  threads.hold();
  // One call that normally goes through the handler and one that does not: both end with the
  // system's own error, so here the handler has not replaced it.
  for (auto error : {failureOf(ai.responses()->create({}, limit)),
                     failureOf(ai.responses()->inputItems()->list("r", {}))}) {
    EXPECT_EQ(error.errorCode(), EAGAIN);
    EXPECT_EQ(error.localizedDescription(),
              "Cannot start the thread quorvo-worker: Resource temporarily unavailable");
  }
  // The refusal came before the connector was reached by either call.
  EXPECT_EQ(connector->called, "");
  threads.lift();
  // With threads available again the same kind of call gets through and fails with the connector's
  // error, so the refusal left no lasting mark.
  EXPECT_EQ(failureOf(ai.responses()->inputItems()->list("r", {})).errorDomain(), "convertible");
  EXPECT_EQ(connector->called, "inputItems");
}

TEST_F(APIManager, EachCallThatSpendsCreditsReachesItsNamesakeAndTheFailurePath) {
  // Expects three things of a call: the handler replaced its error, the cached balances were
  // dropped, and the connector noted the right name. The names differ from row to row, so a note
  // left by the previous call cannot pass for the current one.
  auto expectRouted = [this](auto call, std::string_view name) {
    EXPECT_EQ(effectOf(std::move(call)), Effect("handled", true)) << name;
    EXPECT_EQ(connector->called, name);
  };
  expectRouted(ai.responses()->create({}, limit), "create");
  expectRouted(ai.responses()->createBackground({}), "createBackground");
  // This form takes a model and messages directly and must end in the same connector operation as
  // one with full parameters.
  expectRouted(ai.responses()->createStream("small", {"Hello"}), "createStream");
  expectRouted(ai.responses()->get("a", {}), "get a");
  expectRouted(ai.responses()->getStream("b", {}), "getStream b");
  expectRouted(ai.responses()->cancel("c"), "cancel c");
  expectRouted(ai.responses()->delete_("d"), "delete d");
  expectRouted(ai.images()->generation({}, limit), "generation");
  expectRouted(ai.images()->edit({}, limit), "edit");
  expectRouted(ai.audio()->transcribe({}, limit), "json");
  expectRouted(ai.audio()->transcribeVerbose({}, limit), "verbose");
  expectRouted(ai.audio()->transcribeDiarized({}, limit), "diarized");
  expectRouted(ai.audio()->transcribeText({}, limit), "text");
  expectRouted(ai.audio()->transcribeSRT({}, limit), "srt");
  expectRouted(ai.audio()->transcribeVTT({}, limit), "vtt");
  expectRouted(ai.videos()->generate({}, limit), "generate");
  expectRouted(ai.videos()->retrieve("e", limit), "retrieve e");
  expectRouted(ai.videos()->content("f", {}, limit), "content f");
}

TEST_F(APIManager, OtherFailuresLeaveTheCachedBalances) {
  // The connector fails with the same lack of credits as above, but listing models must not drop
  // the balances.
  EXPECT_EQ(effectOf(ai.models()->list()), Effect("handled", false));
  // Listing input items leaves the balances alone too, and its error bypasses the handler.
  EXPECT_EQ(effectOf(ai.responses()->inputItems()->list("a", {})), Effect("convertible", false));
  // Safe to switch on only now that the cache is filled: from here on a plain `balances()`
  // succeeds from the cache or throws.
  connector->balancesFail = true;
  // The argument `true` asks past the cache. The fetch fails, and the balances cached before must
  // survive it.
  EXPECT_EQ(effectOf(ai.credits()->balances(true)), Effect("handled", false));

  // `cancel` drops the balances under the default failure, so the kind of failure makes the
  // difference here: another code, no code, and a `QuorvoAIError` that has the right code but is
  // not a `ConvertibleError`.
  for (AnyError failure : std::initializer_list<AnyError>{
           ConvertibleError(rateLimit), ConvertibleError(std::nullopt), QuorvoAIError(insufficientCredits)}) {
    connector->failure = failure;
    EXPECT_EQ(effectOf(ai.responses()->cancel("a")), Effect("handled", false));
  }

  // One call has two receivers: the connector gets the credentials and the handler gets the mode.
  ai.set({{"client", "secret"}, ErrorHandlingMode::propagate});
  EXPECT_EQ(connector->called, "client");
  EXPECT_EQ(handler->mode, ErrorHandlingMode::propagate);
  // Fetching would still throw, so this passes only if the new configuration left the cached
  // balances in place.
  EXPECT_NO_THROW(runMainLoop(ai.credits()->balances()));
}

TEST_F(APIManager, AFailureStaysOneWhenTheHandlerReturns) {
  // A handler that returns normally has not turned the failure into a success: the caller still
  // gets the original error.
  handler->replacesErrors = false;
  EXPECT_EQ(failureOf(ai.models()->list()).errorDomain(), "convertible");
}

}  // namespace
}  // namespace quorvo
