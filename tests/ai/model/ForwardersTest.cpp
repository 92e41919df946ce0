/*
 * Checks that each forwarder passes a call and its arguments to the matching operation of the API
 * behind it. Echo implements all those protocols and fails every call with an error whose domain
 * spells the operation and its main argument and whose code is the time limit in seconds.
 * callBehind turns that error back into one line of text, so a single comparison shows both where
 * the call went and what it carried. The last tests cover the streaming convenience and the page
 * of input items.
 */
#include "ai/model/QuorvoAIAPI.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI {

namespace {

using namespace test;
using namespace std::chrono_literals;

/// Fails every call with an error whose domain tells what it was asked.
template <class T>
Task<T> tell(std::string call, Seconds timeoutInterval = {}) {
  throw platform::Error(call, static_cast<std::int64_t>(timeoutInterval.count()));
  // Never reached, but it makes the function a coroutine, so the error is raised inside the task
  // and not at the call.
  co_return {};
}

template <class T>
std::string callBehind(Task<T> task) {
  // A code of zero is left out: "models" stays "models", while domain "json m" with code 5 becomes
  // "json m 5".
  const platform::Error error = failureOf(std::move(task));
  return error.errorDomain() + (error.errorCode() ? " " + std::to_string(error.errorCode()) : "");
}

// One class can take all the protocols because operations that share a name, such as the two
// called list, differ in their parameters.
struct Echo : QuorvoAIModelsAPIProtocol,
              QuorvoAICreditsAPIProtocol,
              QuorvoAIAudioAPIProtocol,
              QuorvoAIImagesAPIProtocol,
              QuorvoAIVideosAPIProtocol,
              QuorvoAIResponsesAPIProtocol,
              QuorvoAIResponsesInputItemsAPIProtocol {
  Task<std::vector<Model>> list() override { return tell<std::vector<Model>>("models"); }
  Task<Credits::Balances> balances() override { return tell<Credits::Balances>("balances"); }

  // The six transcriptions take the same parameters, and two of the return types are not even
  // distinct from each other by format, so the first word of the domain is what tells them apart.
  Task<TranscriptionResponse> transcribe(Parameters p, Seconds t) override {
    return tell<TranscriptionResponse>("json " + p.model.id, t);
  }
  Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters p, Seconds t) override {
    return tell<VerboseTranscriptionResponse>("verbose " + p.model.id, t);
  }
  Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters p, Seconds t) override {
    return tell<DiarizedTranscriptionResponse>("diarized " + p.model.id, t);
  }
  Task<std::string> transcribeText(Parameters p, Seconds t) override {
    return tell<std::string>("text " + p.model.id, t);
  }
  Task<std::string> transcribeSRT(Parameters p, Seconds t) override {
    return tell<std::string>("srt " + p.model.id, t);
  }
  Task<std::string> transcribeVTT(Parameters p, Seconds t) override {
    return tell<std::string>("vtt " + p.model.id, t);
  }

  Task<ImageResponse> generation(Images::Generation::Parameters p, Seconds t) override {
    return tell<ImageResponse>("generation " + p.prompt, t);
  }
  Task<ImageResponse> edit(Images::Edit::Parameters p, Seconds t) override {
    return tell<ImageResponse>("edit " + p.prompt, t);
  }

  Task<VideoResponse> generate(Videos::Generation::Parameters p, Seconds t) override {
    return tell<VideoResponse>("generate " + p.prompt, t);
  }
  Task<VideoResponse> retrieve(std::string id, Seconds t) override {
    return tell<VideoResponse>("retrieve " + id, t);
  }
  // The variant comes first in the text. A forwarder that dropped it would make value() throw, so
  // the loss could not go unnoticed.
  Task<Data> content(std::string id, std::optional<Videos::Content::Variant> variant, Seconds t) override {
    return tell<Data>(std::string(variant.value().rawValue()) + " " + id, t);
  }

  // Hands out a new Echo, so a list call on the result can be recognised by its "items" text.
  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() override {
    return std::make_shared<Echo>();
  }
  Task<Page> list(std::string id, GetInputItemsParameters p) override {
    return tell<Page>("items " + id + " " + p.after.value());
  }
  Task<Response> create(CreateRequestParameters p, Seconds t) override {
    return tell<Response>("create " + p.model.id, t);
  }
  Task<Response> createBackground(CreateRequestParameters p) override {
    return tell<Response>("background " + p.model.id);
  }
  // The domain is the whole request as JSON, which lets a test inspect everything the convenience
  // filled in.
  Task<EventStream> createStream(CreateRequestParameters p) override {
    return tell<EventStream>(json::encode(p, aiCoding));
  }
  Task<Response> get(std::string id, GetResponseParameters) override { return tell<Response>("get " + id); }
  Task<EventStream> getStream(std::string id, GetResponseParameters) override {
    return tell<EventStream>("getStream " + id);
  }
  Task<Response> cancel(std::string id) override { return tell<Response>("cancel " + id); }
  Task<DeletedResponse> delete_(std::string id) override { return tell<DeletedResponse>("delete " + id); }
};

TEST(Forwarders, ReachTheOperationOfTheSameName) {
  // All six forwarders share one Echo, so only the text of the error can reveal a call that went
  // astray.
  const auto echo = std::make_shared<Echo>();
  Models::Forwarder models(echo);
  Credits::Forwarder credits(echo);
  Audio::Forwarder audio(echo);
  Images::Forwarder images(echo);
  Videos::Forwarder videos(echo);
  Responses::Forwarder responses(echo);

  EXPECT_EQ(callBehind(models.list()), "models");
  // The operation behind takes no argument, so the flag leaves no trace in the answer.
  EXPECT_EQ(callBehind(credits.balances(true)), "balances");
  // The limit travels as the error code: 5s gives code 5 and so the final "5". Calls without a
  // limit end after the argument.
  EXPECT_EQ(callBehind(audio.transcribe({.model = "m"}, 5s)), "json m 5");
  EXPECT_EQ(callBehind(audio.transcribeVerbose({.model = "m"}, 5s)), "verbose m 5");
  EXPECT_EQ(callBehind(audio.transcribeDiarized({.model = "m"}, 5s)), "diarized m 5");
  EXPECT_EQ(callBehind(audio.transcribeText({.model = "m"}, 5s)), "text m 5");
  EXPECT_EQ(callBehind(audio.transcribeSRT({.model = "m"}, 5s)), "srt m 5");
  EXPECT_EQ(callBehind(audio.transcribeVTT({.model = "m"}, 5s)), "vtt m 5");
  EXPECT_EQ(callBehind(images.generation({.prompt = "p"}, 5s)), "generation p 5");
  EXPECT_EQ(callBehind(images.edit({.prompt = "p"}, 5s)), "edit p 5");
  EXPECT_EQ(callBehind(videos.generate({.prompt = "p"}, 5s)), "generate p 5");
  EXPECT_EQ(callBehind(videos.retrieve("v", 5s)), "retrieve v 5");
  EXPECT_EQ(callBehind(videos.content("v", "thumbnail", 5s)), "thumbnail v 5");
  EXPECT_EQ(callBehind(responses.create({.model = "m"}, 5s)), "create m 5");
  EXPECT_EQ(callBehind(responses.createBackground({.model = "m"})), "background m");
  EXPECT_EQ(callBehind(responses.get("r", {})), "get r");
  EXPECT_EQ(callBehind(responses.getStream("r", {})), "getStream r");
  EXPECT_EQ(callBehind(responses.cancel("r")), "cancel r");
  EXPECT_EQ(callBehind(responses.delete_("r")), "delete r");
  // Two steps: the forwarder first gives access to the input items, and the listing then carries
  // both the response "r" and the cursor "a".
  EXPECT_EQ(callBehind(responses.inputItems()->list("r", {.after = "a"})), "items r a");
}

TEST(ResponsesAPI, TheConvenienceBuildsAStreamedForegroundRequest) {
  Responses::Forwarder responses(std::make_shared<Echo>());
  // No time limit is passed on, so the code is zero and callBehind returns the bare JSON. Settings
  // left empty do not appear in it, but an empty input is written as a list, and background and
  // stream are always set.
  EXPECT_TRUE(sameJSON(callBehind(responses.createStream("m", {})),
                       R"({"model": "m", "input": [], "background": false, "stream": true})"));
  // The arguments go by position, so neighbours of like type get different values: swapping
  // temperature 0.5 and top_p 0.25, or the limits 1, 2 and 3, would change the JSON. Arguments
  // given as {} leave no member behind.
  EXPECT_TRUE(sameJSON(
      callBehind(responses.createStream("m", {}, "i", {}, {}, "p", {}, {}, {{Responses::Tool::localShell()}},
                                        {}, 1, true, "flex", false, "auto", {{{"k", "v"}}}, 2, 0.5, 0.25, 3)),
      R"({"model": "m", "input": [], "instructions": "i", "previous_response_id": "p",
          "tools": [{"type": "local_shell"}], "max_tool_calls": 1, "parallel_tool_calls": true,
          "service_tier": "flex", "store": false, "truncation": "auto", "metadata": {"k": "v"},
          "max_output_tokens": 2, "temperature": 0.5, "top_p": 0.25, "top_logprobs": 3,
          "background": false, "stream": true})"));
}

TEST(ResponsesAPI, APageWithoutDataHasNoInputItems) {
  List<Responses::Input> page;
  // The data is still unset here, and inputItems has to give an empty list for it and not fail.
  EXPECT_TRUE(page.inputItems().empty());
  page.data = {Responses::Input("a"), Responses::Input("b")};
  EXPECT_EQ(page.inputItems().size(), 2U);
}

}  // namespace

}  // namespace quorvo::QuorvoAIAPI
