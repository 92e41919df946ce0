/*
 * Pins down how the media, credits, model and list types look as JSON. Most tests decode a small
 * sample and check single fields, or encode a value and compare the text; numbers within a sample
 * mostly differ, so that mixed-up fields show. Refused samples are listed with the kind of error
 * and the path at which decoding stopped. Where an exact string is compared instead of JSON, the
 * order of the members matters too.
 */
#include "ai/model/audio/AudioAPI.h"
#include "ai/model/core/CodingUtilities.h"
#include "ai/model/core/List.h"
#include "ai/model/credits/Balances.h"
#include "ai/model/images/ImagesAPI.h"
#include "ai/model/videos/VideosAPI.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI {

namespace {

using namespace test;
using Images::Edit::InputImage;
namespace Transcription = Audio::Transcription;

// Returns the description of the failure, so it fits only values whose encoding throws. Checks
// made at encoding time, such as a missing image source, are tested through it.
std::string encodingFailureOf(const auto& value) {
  return thrownBy<json::EncodingError>([&] { json::encode(value, aiCoding); }).debugDescription();
}

TEST(Model, IsOnlyItsIdentifierOnTheWire) {
  const Model listed("small", Model::Mode::chat, {"supportsVision"}, 1000, 10);
  // Mode, capabilities and limits are dropped on the wire, so a model read back from JSON cannot
  // regain them.
  EXPECT_EQ(json::encode(listed), R"("small")");
  EXPECT_TRUE(listed.capabilities.supports(Model::Capability::vision));
  EXPECT_FALSE(listed.capabilities.supports(Model::Capability::reasoning));
  // Equality takes in more than the identifier. The next line shows what a bare identifier stands
  // for: chat mode, no capabilities and no limits.
  EXPECT_NE(Model("small"), listed);
  EXPECT_EQ(Model("small"), Model("small", "chat", {}, {}, {}));
}

TEST(Audio, NamesEachFileType) {
  for (auto [text, mimeType] : {std::pair{"flac", "audio/flac"},
                                {"mp3", "audio/mpeg"},
                                {"mp4", "audio/mp4"},
                                {"mpeg", "audio/mpeg"},
                                {"mpga", "audio/mpeg"},
                                {"m4a", "audio/mp4"},
                                {"ogg", "audio/ogg"},
                                {"wav", "audio/wav"},
                                {"webm", "audio/webm"},
                                {"aac", "audio/aac"},
                                {"MP3", "application/octet-stream"}}) {
    // The lookup is case-sensitive: "MP3" is not a known type and falls back to the general one,
    // while its extension stays as given.
    EXPECT_EQ(Audio::AudioFileType(text).mimeType(), mimeType);
    EXPECT_EQ(Audio::AudioFileType(text).fileExtension(), text);
  }
}

TEST(Audio, WritesTheChunkingStrategyInCamelCase) {
  using Strategy = Transcription::ChunkingStrategy;
  // The automatic strategy is a bare string; the other is an object with its type among the
  // members.
  EXPECT_EQ(json::encode(Strategy(Strategy::Auto())), R"("auto")");
  // Padding comes before silence in the initializer. Both are plain numbers, so 300 and 200 tell a
  // swap apart.
  EXPECT_EQ(json::encode(Strategy(Strategy::ServerVAD{300, 200, 0.5})),
            R"({"type":"server_vad","prefixPaddingMs":300,"silenceDurationMs":200,"threshold":0.5})");
}

TEST(Audio, ReadsTheThreeTranscripts) {
  using Transcription::Usage;
  const auto plain = decoded<Transcription::TranscriptionResponse>(R"({"text": "Hi",
      "logprobs": [{"token": "H", "bytes": [72], "logprob": -0.5}],
      "usage": {"type": "tokens", "input_tokens": 1, "output_tokens": 2, "total_tokens": 3,
                "input_token_details": {"audio_tokens": 4, "text_tokens": 5}}})");
  EXPECT_EQ(plain.logprobs.value().at(0).logprob, -0.5);
  // The "type" member selects the usage: "tokens" gives TokenUsage here, and "duration" gives
  // DurationUsage in the verbose transcript below.
  ASSERT_TRUE(plain.usage.value().is<Usage::TokenUsage>());
  EXPECT_EQ(plain.usage->as<Usage::TokenUsage>()->inputTokenDetails.value().audioTokens, 4);

  const auto verbose = decoded<Transcription::VerboseTranscriptionResponse>(R"({"duration": 1.5,
      "language": "en", "text": "Hi", "usage": {"type": "duration", "seconds": 12},
      "words": [{"start": 0, "end": 1, "word": "Hi"}],
      "segments": [{"id": 7, "avg_logprob": -1, "compression_ratio": 2, "end": 1, "no_speech_prob": 0.25,
                    "seek": 0, "start": 0, "temperature": 0, "text": "Hi", "tokens": [9]}]})");
  EXPECT_EQ(verbose.segments.value().at(0).noSpeechProb, 0.25);
  EXPECT_EQ(verbose.words.value().at(0).word, "Hi");
  ASSERT_TRUE(verbose.usage.value().is<Usage::DurationUsage>());
  EXPECT_EQ(verbose.usage->as<Usage::DurationUsage>()->seconds, 12);

  // Here the segments are read without unwrapping and have text identifiers, while those of a
  // verbose transcript are optional and numbered.
  const auto diarized = decoded<Transcription::DiarizedTranscriptionResponse>(R"({"duration": 1,
      "task": "transcribe", "text": "Hi",
      "segments": [{"id": "s", "start": 0, "end": 1, "speaker": "A", "text": "Hi", "type": "segment"}]})");
  EXPECT_EQ(diarized.segments.at(0).speaker, "A");

  // A usage of unknown type is an error; it is not kept as an unsupported value.
  expectRefused<Transcription::TranscriptionResponse>({
      {R"({"text": "", "usage": {"type": "audio"}})", "dataCorrupted at usage: Unknown usage type: audio"},
      {R"({"text": "", "usage": {"seconds": 1}})", "keyNotFound at usage.type"},
      {R"({"text": "", "usage": {"type": "tokens"}})", "keyNotFound at usage.input_tokens"},
  });
}

TEST(Credits, AmountsCompareByValueAndCurrency) {
  const Credits::Amount two{2, Credits::Amount::Currency::dunmirCredits};
  // The amounts compare as decimals, so 2.00 equals 2 although the texts differ. The currency is
  // matched by its raw text.
  EXPECT_EQ(two, (Credits::Amount{*Decimal::parse("2.00"), "DUNMIR_CREDITS"}));
  EXPECT_NE(two, (Credits::Amount{2, "EUR"}));
}

TEST(Images, AnInputImageIsAnObjectOrAString) {
  EXPECT_EQ(InputImage::fromImage(Data("abc"), "heic").imageURL, "data:image/heic;base64,YWJj");
  // A bare string is sorted by its start: "data:" makes it an image URL, and other text becomes a
  // file identifier, even a web address as on the next line. Writing it back gives an object.
  EXPECT_TRUE(encodesAs(decoded<InputImage>(R"("data:x")"), R"({"image_url": "data:x"})"));
  EXPECT_TRUE(
      encodesAs(decoded<InputImage>(R"("https://a.example")"), R"({"file_id": "https://a.example"})"));
  // An empty object can be read; it is the encoding that insists on one of the two sources.
  EXPECT_EQ(encodingFailureOf(decoded<InputImage>("{}")),
            "InputImage must contain either fileID or imageURL.");
  expectRefused<InputImage>({{"7", "typeMismatch"}, {R"({"file_id": 7})", "typeMismatch at file_id"}});
}

TEST(Images, AnEditWritesASingleImageOutsideAList) {
  Images::Edit::Parameters edit{.model = "m", .prompt = "p"};
  // The list grows by one image a round: none is written as [], one as a bare object, and two as
  // an array.
  for (std::string image : {"[]", R"({"file_id":"f"})", R"([{"file_id":"f"},{"file_id":"f"}])"}) {
    EXPECT_EQ(json::encode(edit, aiCoding), R"({"model":"m","prompt":"p","image":)" + image + "}");
    edit.image.push_back({.fileID = "f"});
  }
}

TEST(Images, AGenerationWritesItsSettingsInOrder) {
  using namespace Images::Generation;
  // The count is written even when it was not set, as 0; the other unset settings are left out.
  EXPECT_EQ(json::encode(Parameters{.model = "m", .prompt = "p"}, aiCoding),
            R"({"model":"m","prompt":"p","n":0})");
  // The values go by position and the text is compared exactly, so moving a field in the type
  // breaks this even if the JSON means the same.
  EXPECT_EQ(json::encode(Parameters{"m", "p", Style::vivid, Images::Background::auto_,
                                    Size::landscape1792x1024, Quality::hd, Images::OutputFormat::webp, 80,
                                    ResponseFormat::base64JSON, Images::Moderation::low, 2, 1, false},
                         aiCoding),
            R"({"model":"m","prompt":"p","style":"vivid","background":"auto","size":"1792x1024",)"
            R"("quality":"hd","output_format":"webp","output_compression":80,"response_format":"b64_json",)"
            R"("moderation":"low","n":2,"partial_images":1,"stream":false})");
}

TEST(Images, AnAnswerHoldsTheImagesBytes) {
  const auto answer = decoded<Images::ImageResponse>(R"({"created": 1.5, "quality": "ultra",
      "output_format": "png", "data": [{"b64_json": "YWJj", "revised_prompt": "r"}, {}],
      "usage": {"input_tokens": 1, "output_tokens": 2, "total_tokens": 3,
                "input_tokens_details": {"image_tokens": 4, "text_tokens": 5}}})");
  EXPECT_EQ(answer.created, platform::dateSince1970(1.5));
  // An unknown quality is kept as its text and does not fail the whole answer.
  EXPECT_EQ(answer.quality, "ultra");
  EXPECT_EQ(answer.outputFormat, Images::OutputFormat::png);
  // The base64 text is already decoded to bytes. The second entry is an empty object, which is
  // accepted and holds no data.
  EXPECT_EQ(answer.data.value().at(0).data, Data("abc"));
  EXPECT_EQ(answer.data->at(0).revisedPrompt, "r");
  EXPECT_FALSE(answer.data->at(1).data);
  EXPECT_EQ(answer.usage.value().inputTokensDetails.imageTokens, 4);
  // The path leads into lists by index, so data[0].b64_json names the very entry with the bad
  // base64.
  expectRefused<Images::ImageResponse>({
      {"{}", "keyNotFound at created"},
      {R"({"created": 1, "data": [{"b64_json": "Y*Jj"}]})", "dataCorrupted at data[0].b64_json"},
      {R"({"created": 1, "usage": {"input_tokens": 1}})", "keyNotFound at usage.input_tokens_details"},
  });
}

TEST(Videos, ARequestNeedsAUsableReference) {
  using namespace Videos::Generation;
  // The size is given as plain text. The reference made from bytes turns into a data URL and needs
  // no file identifier.
  Parameters request{"m", "p", InputReference::fromImage(Data("abc"), "png"),
                     Videos::Generation::Seconds::eight, "640x480"};
  EXPECT_TRUE(encodesAs(request, R"({"model": "m", "prompt": "p", "seconds": "8", "size": "640x480",
      "input_reference": {"image_url": "data:image/png;base64,YWJj"}})"));
  // An empty identifier still counts as present; what matters is that one is set, not what it
  // says.
  EXPECT_TRUE(encodesAs(InputReference{.fileID = ""}, R"({"file_id": ""})"));
  // Puts in a reference with neither source, which is not the same as having no reference:
  // encoding the request now fails.
  request.inputReference.emplace();
  EXPECT_EQ(encodingFailureOf(request), "InputReference must contain either fileID or imageURL.");
}

TEST(Videos, ReadsAJob) {
  using Videos::VideoResponse;
  const auto job = decoded<VideoResponse>(R"({"id": "v", "object": "video", "status": "in_progress",
      "size": "1280x720", "remixed_from_video_id": "u", "expires_at": 9, "error": {"message": "m"}})");
  EXPECT_EQ(job.status, VideoResponse::Status::inProgress);
  EXPECT_EQ(job.size, Videos::Generation::Size::landscape1280x720);
  EXPECT_EQ(job.remixedFromVideoID, "u");
  // Times arrive as seconds since 1970 and are turned into dates.
  EXPECT_EQ(job.expiresAt, platform::dateSince1970(9));
  EXPECT_EQ(job.error, VideoResponse::VideoError{.message = "m"});
  // A null status is told apart from a missing one, and an empty status is let through. The
  // seconds have to be text, as in the "8" a request writes, so the number 8 is refused.
  expectRefused<VideoResponse>({
      {R"({"id": "v", "object": "video", "status": null})", "valueNotFound at status"},
      {R"({"id": "v", "object": "video", "status": "", "seconds": 8})", "typeMismatch at seconds"},
  });
}

TEST(Videos, AJobIsNeverEncodedAndARequestNeverDecoded) {
  // Each type works in one direction only, and the other fails even for values that look complete.
  EXPECT_EQ(encodingFailureOf(Videos::VideoResponse{.id = "v"}), "This type is only ever decoded.");
  expectRefused<Videos::Generation::Parameters>({{R"({"model": "m", "prompt": "p"})", "dataCorrupted"}});
}

TEST(List, AlwaysCallsItselfAList) {
  // What was read as "object" is ignored, even a number, and "list" is written in its place.
  EXPECT_TRUE(encodesAs(decoded<List<int>>(R"({"object": 1, "data": [1], "last_id": "z", "has_more": true})"),
                        R"({"object": "list", "data": [1], "last_id": "z", "has_more": true})"));
  // The data may be missing, but has_more may not, as the refusal below shows.
  EXPECT_EQ(decoded<List<int>>(R"({"first_id": "a", "has_more": false})"), List<int>{.firstID = "a"});
  expectRefused<List<int>>({{R"({"data": []})", "keyNotFound at has_more"}});
}

TEST(CodingUtilities, BoxesLeaveNoTraceAndTheirValuesWin) {
  // A box writes just the value inside it, so a number and a model can share an array without any
  // wrapper.
  EXPECT_TRUE(encodesAs(std::vector{AnyEncodableBox(1), AnyEncodableBox(Model("m"))}, R"([1, "m"])"));
  using Map = std::map<char, int>;
  // The key in both maps takes the second one's value: b becomes 3, while a and c come over
  // unchanged.
  EXPECT_EQ(mergingTheirs(Map{{'a', 1}, {'b', 2}}, Map{{'b', 3}, {'c', 4}}),
            (Map{{'a', 1}, {'b', 3}, {'c', 4}}));
}

}  // namespace

}  // namespace quorvo::QuorvoAIAPI
