/*
 * Checks, one endpoint family at a time, what a client call puts on the wire and what it makes of
 * the answer. A test scripts an answer on the local service, runs the call on the main loop, then
 * compares the returned value or error and the recorded request. The line, header, body and form
 * checks read the last request, so they have to come before the next call. Timeouts are read from
 * the session and log lines from the logger, which likewise show the latest call. Where input must
 * be refused locally, the test asserts that the service recorded nothing at all.
 */
#include <fmt/core.h>

#include <cmath>

#include "ai/connector/Limits.h"
#include "ai/connector/errors/URLComponentsBuilderError.h"
#include "tests/ai/connector/ConnectorFixture.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace QuorvoAIAPI;
using namespace test;
using namespace testing;
using Images::Edit::InputImage;

constexpr char storedResponse[] =
    R"({"id":"resp_9","model":"small","status":"completed","created_at":1,"parallel_tool_calls":true})";
constexpr char videoJob[] =
    R"({"id":"vid_1","object":"video","status":"queued","model":"clips","progress":0,)"
    R"("created_at":1,"seconds":"4","size":"720x1280"})";

class FamiliesTest : public ConnectorFixture {
 protected:
  /// Runs a call that the service answers with `body`.
  template <class T>
  T answered(std::string body, Task<T> call) {
    // The caller has already made the task, but the answer must be in place before the main loop
    // runs it.
    service.script("/ai/", {.body = std::move(body)});
    return runMainLoop(std::move(call));
  }

  /// The last request's form: "name=value", or "name=content (file name, type)".
  std::vector<std::string> lastForm() {
    std::vector<std::string> parts;
    for (const auto& part : lastRequest().parts)
      parts.push_back(part.name + '=' + part.content +
                      (part.fileName ? fmt::format(" ({}, {})", *part.fileName, *part.type) : ""));
    return parts;
  }

  // A minimal valid upload. Tests may change it freely, since GoogleTest builds a new fixture
  // object for each test.
  Audio::Transcription::Parameters speech = {
      .file = Data("RIFF"), .fileType = Audio::AudioFileType::mp3, .model = "ears"};
};

TEST_F(FamiliesTest, CreatesResponsesWithItsOwnDeliveryFlags) {
  // Both flags are set to the opposite of what create() must send, so the two false values in the
  // body can come only from the method itself.
  Responses::CreateRequestParameters question = {
      .model = "small", .input = {"Name this archive."}, .background = true, .stream = true};

  EXPECT_EQ(runMainLoop(client.responses()->create(question, 300s)).outputText(),
            "Holiday photos, summer 2024");
  EXPECT_EQ(lastRequestLine(), "POST /ai/v1/responses");
  EXPECT_THAT(lastRequest().body, EndsWith(R"("background":false,"stream":false})"));
  EXPECT_THAT(lastRequest().headers,
              IsSupersetOf({Pair("authorization", "Bearer access-1"), Pair("accept", "application/json"),
                            Pair("content-type", "application/json")}));
  EXPECT_EQ(session->lastTimeout, 300);

  // Flipped for the same reason: the true that follows has to come from createBackground(), while
  // stream is still true here and must again be sent as false.
  question.background = false;
  runMainLoop(client.responses()->createBackground(question));
  EXPECT_THAT(lastRequest().body, EndsWith(R"("background":true,"stream":false})"));
  // No timeout was passed, so this is the default of 60 seconds.
  EXPECT_EQ(session->lastTimeout, 60);
}

TEST_F(FamiliesTest, GetsCancelsAndDeletesAResponse) {
  auto responses = client.responses();
  // The query asks for a stream, but get() returns one whole response and so must send
  // stream=false. In the include list the comma between entries stays bare, while the space inside
  // "b c" becomes %20.
  EXPECT_EQ(answered(storedResponse, responses->get("resp_9", {.include = {{"a", "b c"}},
                                                               .includeObfuscation = false,
                                                               .startingAfter = 3,
                                                               .stream = true}))
                .id,
            "resp_9");
  EXPECT_EQ(
      lastRequestLine(),
      "GET /ai/v1/responses/resp_9?stream=false&include=a,b%20c&starting_after=3&include_obfuscation=false");

  answered(storedResponse, responses->cancel("resp_9"));
  EXPECT_EQ(lastRequestLine(), "POST /ai/v1/responses/resp_9/cancel");
  // Unlike create(), this POST must not announce a content type.
  EXPECT_THAT(lastRequest().headers, Not(Contains(Key("content-type"))));

  EXPECT_TRUE(answered(R"({"id":"resp_9","object":"response","deleted":true})", responses->delete_("resp_9"))
                  .deleted);
  EXPECT_EQ(lastRequestLine(), "DELETE /ai/v1/responses/resp_9");
}

TEST_F(FamiliesTest, ListsInputItems) {
  auto items = client.responses()->inputItems();
  // An unescaped & would start another parameter and an unescaped # would cut off the rest of the
  // query, so both must be encoded. A limit of 0 is a value that was set and has to be sent.
  auto page = answered(R"({"data":[{"type":"item_reference","id":"i1"}],"last_id":"i1","has_more":true})",
                       items->list("r", {.after = "x&y#z", .include = {{"a", "b"}}, .limit = 0}));
  EXPECT_THAT(page.data, Optional(SizeIs(1)));
  EXPECT_EQ(page.lastID, "i1");
  EXPECT_EQ(lastRequestLine(), "GET /ai/v1/responses/r/input_items?include=a,b&after=x%26y%23z&limit=0");

  // A list that is present but empty adds no include parameter, though the question mark remains.
  // The URL is read from the error because this call is expected to fail.
  auto unknown = failure(items->list("r", {.include = std::vector<Responses::Include>()}));
  EXPECT_THAT(unknown.urlRequest()->url.absoluteString(), EndsWith("/r/input_items?"));
}

TEST_F(FamiliesTest, AnIdentifierCannotLeadToAnotherEndpoint) {
  // These three cannot be made harmless by percent-encoding: an empty segment has nothing to
  // encode, and URL parsers treat %2e as a dot. With ".." as the identifier, responses/../cancel
  // would resolve to a path outside responses, so the builder has to refuse.
  for (const char* id : {"", ".", ".."}) {
    failure<URLComponentsBuilderError>(client.responses()->get(id, {}));
    failure<URLComponentsBuilderError>(client.responses()->getStream(id, {}));
    failure<URLComponentsBuilderError>(client.responses()->cancel(id));
    failure<URLComponentsBuilderError>(client.responses()->delete_(id));
    failure<URLComponentsBuilderError>(client.responses()->inputItems()->list(id, {}));
    failure<URLComponentsBuilderError>(client.videos()->retrieve(id, 60s));
    failure<URLComponentsBuilderError>(client.videos()->content(id, std::nullopt, 60s));
  }
  // Without a path filter this covers token requests too, so the identifier is refused before a
  // token is fetched.
  EXPECT_THAT(service.requests(), IsEmpty());

  // A longer identifier stays one path segment. Its slashes, question mark, space and hash are
  // encoded, and the percent sign becomes %25, so "%2e" arrives as "%252e" and does not decode to
  // a dot in one pass.
  answered(videoJob, client.videos()->retrieve("../model/info?a b#%2e", 60s));
  EXPECT_EQ(lastRequestLine(), "GET /ai/v1/videos/..%2Fmodel%2Finfo%3Fa%20b%23%252e");
}

TEST_F(FamiliesTest, ListsModelsWithTheCapabilitiesThatAreTrue) {
  // A capability counts only when its value is the JSON literal true: the string "true", false and
  // null are dropped. The key is_fast is true and still left out, while a bare "supports" keeps
  // its whole name. The second entry shows that modelName is read like model_name, and that a
  // repeated name is not merged.
  auto models = answered(R"({"data":[
      {"model_name":"a","model_info":{"mode":"new","max_input_tokens":5,"supports_PDF_input":true,"supports":true,
        "supports_vision":"true","supports_reasoning":false,"supports_tool_choice":null,"is_fast":true}},
      {"modelName":"a","model_info":{}}]})",
                         client.models()->list());
  EXPECT_THAT(models,
              ElementsAre(Model("a", "new", {Model::Capability::pdfInput, "supports"}, 5, std::nullopt),
                          Model("a", std::nullopt, {}, std::nullopt, std::nullopt)));
  EXPECT_EQ(lastRequestLine(), "GET /ai/v1/model/info");
  EXPECT_EQ(logger->lines().back(), "Debug: Got 2 model infos");
}

TEST_F(FamiliesTest, ReadsBalancesExactly) {
  // The amount is pasted in unquoted, so the caller decides its JSON type: "10" makes a number,
  // while a raw string with inner quotes makes a string. The resulting object fills both the total
  // available and the current value; the fixed EUR object fills both initial values. Doubled
  // braces are how fmt writes a single one.
  auto scriptAmount = [this](std::string_view amount) {
    auto money = fmt::format(R"({{"amount":{},"currency":"DUNMIR_CREDITS"}})", amount);
    service.script("/entitlement", {.body = fmt::format(R"({{"data":{{"total_available":{0},
        "total_initial_amount":{1},"balances":[{{"id":"b","type":"gift","expires_at":1.5,
        "initial_value":{1},"current_value":{0}}}]}}}})",
                                                        money, R"({"amount":"1e3","currency":"EUR"})")});
  };

  // The text "0.10" must equal the decimal 0.1, and "1e3" must equal 1000, so exponents are read
  // as well.
  scriptAmount(R"("0.10")");
  const Credits::Amount left = {*Decimal::parse("0.1"), Credits::Amount::Currency::dunmirCredits};
  const Credits::Amount initial = {1000, "EUR"};
  EXPECT_EQ(runMainLoop(client.credits()->balances(true)),
            (Credits::Balances{{{"b", "gift", initial, left, platform::dateSince1970(1.5)}}, left, initial}));
  EXPECT_EQ(lastRequestLine(), "GET /entitlement/v1/ai/credits/balances");
  EXPECT_EQ(logger->lines().back(), "Debug: Got 1 credit balances");

  // A string that is no number fails in the conversion to Decimal.
  scriptAmount(R"("ten")");
  EXPECT_EQ(failure<json::DecodingError>(client.credits()->balances()).debugDescription(),
            R"(Cannot convert "ten" to Decimal)");
  // The digits are fine here, but an amount has to be a JSON string, so a bare number fails by its
  // type.
  scriptAmount("10");
  EXPECT_EQ(failure<json::DecodingError>(client.credits()->balances()).kind(),
            json::DecodingError::Kind::typeMismatch);
}

TEST_F(FamiliesTest, TranscribesInSixFormats) {
  auto audio = client.audio();
  // Looks at the last request, so it has to run straight after each call.
  auto expectFormat = [this](const std::string& format) {
    EXPECT_EQ(lastRequestLine(), "POST /ai/v1/audio/transcriptions");
    EXPECT_THAT(lastForm(),
                ElementsAre("file=RIFF (audio.mp3, audio/mpeg)", "model=ears", "response_format=" + format));
    EXPECT_EQ(session->lastTimeout, 300);
  };
  // One body serves the three JSON formats, because it carries the fields that each of their
  // decoders needs.
  const char* json = R"({"text":"Hi","duration":1.5,"language":"en","task":"transcribe","segments":[]})";

  EXPECT_EQ(answered(json, audio->transcribe(speech, 300s)).text, "Hi");
  expectFormat("json");
  EXPECT_EQ(answered(json, audio->transcribeVerbose(speech, 300s)).language, "en");
  expectFormat("verbose_json");
  EXPECT_EQ(answered(json, audio->transcribeDiarized(speech, 300s)).text, "Hi");
  expectFormat("diarized_json");
  // The three plain formats return the body as it came: the final newline stays, and an empty body
  // is an empty result, not an error.
  EXPECT_EQ(answered("Grüße\n", audio->transcribeText(speech, 300s)), "Grüße\n");
  expectFormat("text");
  EXPECT_EQ(answered("1", audio->transcribeSRT(speech, 300s)), "1");
  expectFormat("srt");
  EXPECT_EQ(answered("", audio->transcribeVTT(speech, 300s)), "");
  expectFormat("vtt");

  // The filter keeps token requests out, so indices 0 and 1 are the first two transcriptions.
  auto requests = service.requests("/ai");
  // The boundary ends in 36 hex digits and hyphens, the length of a written UUID, and must differ
  // between two requests.
  EXPECT_THAT(requests[0].headers["content-type"],
              AllOf(MatchesRegex("multipart/form-data; boundary=Boundary-[-0-9A-F]{36}"),
                    Ne(requests[1].headers["content-type"])));

  // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it, so the text is
  // invalid and must be refused.
  service.script("/ai", {.body = "\xC3("});
  EXPECT_EQ(failure<json::DecodingError>(audio->transcribeText(speech, 60s)).kind(),
            json::DecodingError::Kind::dataCorrupted);
}

TEST_F(FamiliesTest, SendsEveryTranscriptionOptionInOrder) {
  // A type without a known MIME type still names the file, as audio.opus, and is sent as
  // application/octet-stream.
  speech.fileType = "opus";
  speech.chunkingStrategy = Audio::Transcription::ChunkingStrategy::ServerVAD{.prefixPaddingMs = 3};
  speech.include.emplace().push_back("logprobs");
  speech.knownSpeakerNames = std::vector<std::string>{"Ann", "Bo"};
  speech.knownSpeakerReferences.emplace().push_back("ref");
  speech.language = "de";
  // An empty prompt and a temperature of zero are set values, so both must appear in the form;
  // only unset options are left out.
  speech.prompt = "";
  speech.temperature = 0;
  speech.timestampGranularities.emplace().push_back("word");

  answered("", client.audio()->transcribeText(speech, 60s));
  // ElementsAre fixes the order as well as the content. A list becomes one part per entry under
  // the same name with [], and the chunking strategy travels as JSON text inside a single part.
  EXPECT_THAT(
      lastForm(),
      ElementsAre("file=RIFF (audio.opus, application/octet-stream)", "model=ears", "response_format=text",
                  R"(chunking_strategy={"type":"server_vad","prefixPaddingMs":3})", "include[]=logprobs",
                  "known_speaker_names[]=Ann", "known_speaker_names[]=Bo", "known_speaker_references[]=ref",
                  "language=de", "prompt=", "temperature=0.0", "timestamp_granularities[]=word"));
}

TEST_F(FamiliesTest, GeneratesAndEditsImagesWithoutStreaming) {
  const char* image = R"({"created":1,"data":[{"b64_json":"UE5H"}]})";
  auto made =
      answered(image, client.images()->generation({.model = "art", .prompt = "Box", .stream = true}, 120s));
  EXPECT_EQ(made.created, platform::dateSince1970(1));
  EXPECT_EQ(lastRequestLine(), "POST /ai/v1/images/generations");
  EXPECT_THAT(lastRequest().body, HasSubstr(R"("stream":false)"));
  EXPECT_EQ(session->lastTimeout, 120);

  // The three images show which source wins. A file ID beats a web URL, a data URL that decodes
  // beats a file ID and is uploaded as a file, and one that does not decode is sent on as text.
  // The uploaded file is called image-1 because it is numbered by its zero-based place in the
  // list.
  Images::Edit::Parameters edit = {.model = "art",
                                   .prompt = "Red",
                                   .image = {{.fileID = "file-1", .imageURL = "https://a.example/1"},
                                             {.fileID = "file-2", .imageURL = "data:image/png;base64,UE5H"},
                                             {.imageURL = "data:image/png;base64,!"}},
                                   .inputFidelity = "high",
                                   .mask = InputImage::fromImage(Data("GIF"), "gif"),
                                   .background = "opaque",
                                   .size = "auto",
                                   .quality = "low",
                                   .outputFormat = "webp",
                                   .outputCompression = 80,
                                   .moderation = "strict",
                                   .n = 2,
                                   .partialImages = 0,
                                   .stream = true};
  answered(image, client.images()->edit(edit, 130s));
  EXPECT_EQ(lastRequestLine(), "POST /ai/v1/images/edits");
  // Numbers that are zero are sent, as partial_images=0 shows, and stream is forced to false
  // although the parameters ask for true.
  EXPECT_THAT(
      lastForm(),
      ElementsAre("model=art", "prompt=Red", "image=file-1", "image=PNG (image-1.png, image/png)",
                  "image=data:image/png;base64,!", "input_fidelity=high", "mask=GIF (mask.gif, image/gif)",
                  "background=opaque", "size=auto", "quality=low", "output_format=webp",
                  "output_compression=80", "moderation=strict", "n=2", "partial_images=0", "stream=false"));
  EXPECT_EQ(session->lastTimeout, 130);
}

TEST_F(FamiliesTest, StartsReadsAndDownloadsAVideo) {
  auto videos = client.videos();
  // The calls below use timeouts from 600 to 603, so a value left over from the call before would
  // be noticed.
  auto expectRequest = [this](const char* line, double timeout) {
    EXPECT_EQ(lastRequestLine(), line);
    EXPECT_EQ(session->lastTimeout, timeout);
  };

  EXPECT_EQ(answered(videoJob, videos->generate({.model = "clips", .prompt = "Sea"}, 600s)).id, "vid_1");
  expectRequest("POST /ai/v1/videos", 600);
  EXPECT_EQ(lastRequest().body, R"({"model":"clips","prompt":"Sea"})");
  EXPECT_EQ(answered(videoJob, videos->retrieve("vid_1", 601s)).id, "vid_1");
  expectRequest("GET /ai/v1/videos/vid_1", 601);

  // The explicit length keeps the leading NUL, which would otherwise end the string. FF never
  // occurs in UTF-8, so the check also shows that content is not treated as text.
  const std::string bytes("\0\xFF", 2);
  EXPECT_EQ(answered(bytes, videos->content("vid_1", std::nullopt, 602s)).view(), bytes);
  expectRequest("GET /ai/v1/videos/vid_1/content", 602);
  EXPECT_TRUE(answered("", videos->content("vid_1", "thumbnail", 603s)).empty());
  expectRequest("GET /ai/v1/videos/vid_1/content?variant=thumbnail", 603);
}

TEST_F(FamiliesTest, AVideoPastItsLimitFailsTheCallAndEndsTheTransfer) {
  // One byte over the limit is the smallest size that must fail.
  session->firstChunkIsZeros = mostVideoContentBytes + 1;
  service.script("/ai/", {.fill = Answer::Fill{.bytes = 1UZ << 30}});
  auto error = failure<platform::URLError>(client.videos()->content("vid_1", std::nullopt, 60s));
  EXPECT_EQ(error.code(), platform::URLError::Code::badServerResponse);
  // The service may notice the closed connection a little after the call has failed, hence the
  // wait.
  EXPECT_TRUE(eventually([this] { return service.openAnswers() == 0; })) << "the transfer goes on";
}

TEST_F(FamiliesTest, WhatCannotBeEncodedFailsTheCallBeforeAnythingIsSent) {
  using json::EncodingError;
  const char* noImage = "InputImage must contain either fileID or imageURL.";
  EXPECT_EQ(failure<EncodingError>(client.images()->edit({.image = {InputImage()}}, 60s)).debugDescription(),
            noImage);
  EXPECT_EQ(failure<EncodingError>(client.images()->edit({.mask = InputImage()}, 60s)).debugDescription(),
            noImage);
  failure<EncodingError>(
      client.videos()->generate({.inputReference = Videos::Generation::InputReference()}, 60s));
  // JSON has no form for NaN, so it must fail the encoding. The next case hides one in the JSON
  // text of a form part.
  failure<EncodingError>(
      client.responses()->create({.model = "small", .input = {"?"}, .temperature = NAN}, 60s));
  speech.chunkingStrategy = Audio::Transcription::ChunkingStrategy::ServerVAD{.threshold = NAN};
  failure<EncodingError>(client.audio()->transcribe(speech, 60s));
  EXPECT_THAT(service.requests(), IsEmpty());
}

}  // namespace
}  // namespace quorvo
