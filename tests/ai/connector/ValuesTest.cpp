/*
 * Checks the connector's small value types: how a response body becomes an error, how errors
 * describe themselves, how form bodies and data URLs are written and read, what the request
 * adapters set, and how predicates combine. Two helpers turn JSON text into errors through
 * `errorFromResponse`, and the error tests feed the results on into `WebServiceError`. Expected
 * texts are mostly compared whole, so a stray or missing character fails too.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ai/connector/Predicate.h"
#include "ai/connector/errors/BFFErrorResponse.h"
#include "ai/connector/errors/ErrorFromResponse.h"
#include "ai/connector/errors/LiteLLMErrorResponse.h"
#include "ai/connector/errors/WebServiceError.h"
#include "ai/connector/forms/DataURL.h"
#include "ai/connector/forms/FormDataBody.h"
#include "ai/connector/frame/URLRequestAdapters.h"
#include "platform/base/TypeName.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using enum WebServiceError::ErrorType;

// The other two arguments are left empty, so the body alone decides the type of the result.
AnyError parsed(std::string body) { return errorFromResponse(Data(std::move(body)), {}, std::nullopt); }

// `errors` is spliced in unquoted and must itself be a JSON array. The status is spelled
// `status_code` here and `statusCode` in the table below; both are read.
AnyError backendError(const std::string& errors) {
  return parsed(R"({"status_code":402,"message":"Top up","timestamp":"t","code":"C","errors":)" + errors +
                "}");
}

TEST(ErrorBodies, TheFirstShapeThatFitsCounts) {
  // The first body also has what the second and third shapes need, so it shows which shape wins.
  // The second drops the status, timestamp and code; the third has another `type`. The fourth
  // lacks only the timestamp and falls through to `WebServiceError`. So does a numeric `code`
  // inside `error`, though the text "429" is read in the next test.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"statusCode":1,"message":"m","timestamp":"t","code":"c","type":"error","error":{}})",
       "BFFErrorResponse"},
      {R"({"type":"error","message":"m","error":{}})", "ErrorEvent"},
      {R"({"type":"other","error":{}})", "LiteLLMErrorResponse"},
      {R"({"statusCode":1,"message":"m","code":"c"})", "WebServiceError"},
      {R"({"error":{"code":429}})", "WebServiceError"},
      {"[]", "WebServiceError"},
      {"", "WebServiceError"},
  };
  for (auto [body, shape] : cases) {
    const AnyError error = parsed(body);
    // `typeid` has to see the error itself: applied to the `AnyError` it would name the wrapper in
    // every row.
    const platform::Error& held = *error;
    EXPECT_EQ(platform::unqualifiedName(typeid(held)), shape) << body;
  }
}

TEST(ErrorBodies, DescribeThemselves) {
  EXPECT_EQ(parsed(R"({"error":{"type":"t","message":"Slow down","code":"429"}})")->localizedDescription(),
            "429 Slow down (type: t)");
  // With nothing to say the text is empty, without a leftover blank or an empty "(type: )".
  EXPECT_EQ(parsed(R"({"error":{}})")->localizedDescription(), "");

  // The fields of both entries run on in one bracket, with nothing to mark where the second entry
  // begins.
  AnyError backend = backendError(R"([{"target":"a","constraints":["x","y"]},{"property":"p"}])");
  EXPECT_EQ(backend.as<BFFErrorResponse>()->debugDescription(),
            "C (402) Top up [ target: a, constraints: x, y, property: p ]");
}

TEST(WebServiceError, DescribesWhatItHas) {
  const URL url = *URL::parse("https://ai.example/v1");
  // The header is there to be missed: the full-text comparison below would fail if the description
  // quoted it.
  const platform::URLRequest request = {url, "POST", {{"Authorization", "Bearer secret"}}};
  const AnyError slow = parsed(R"({"error":{"message":"Slow"}})");

  EXPECT_EQ(WebServiceError(unauthenticated, {}).localizedDescription(), "(nil).");
  // The request has no URL, hence `<unknown>`, and a plain `URLResponse` carries no status, so the
  // error's type takes the place of "Got 429 ...".
  EXPECT_EQ(WebServiceError(httpError, {.urlRequest = platform::URLRequest{.httpMethod = "POST"},
                                        .urlResponse = platform::URLResponse(url)})
                .localizedDescription(),
            "POST <unknown> (HTTP error).");
  // The same underlying error is given twice and listed twice; equal ones are not merged.
  EXPECT_EQ(WebServiceError(rateLimit, {.message = "Wait",
                                        .urlRequest = request,
                                        .urlResponse = platform::HTTPURLResponse{url, 429},
                                        .underlyingErrors = {slow, slow}})
                .localizedDescription(),
            "POST https://ai.example/v1. Got 429 too many requests (limit exceeded). Message: Wait. "
            "Server response:  Slow; Slow");
}

TEST(WebServiceError, TakesItsRecoveryURLFromTheFirstEntryOfABackendBody) {
  // The search passes over a body without entries, and over one whose URL sits in its second
  // entry, and goes on to the third error. Its first entry has the URL.
  WebServiceError error(
      httpError,
      {.underlyingErrors = {backendError("[]"),
                            backendError(R"([{},{"metadata":{"paymentUrl":"https://no.example"}}])"),
                            backendError(R"([{"metadata":{"payment_url":"https://yes.example"}}])")}});
  EXPECT_EQ(error.recoveryURL(), URL::parse("https://yes.example"));
}

TEST(WebServiceError, AStreamErrorWithoutTheServersObjectThrowsItself) {
  WebServiceError error(streamError, {});
  EXPECT_EQ(test::thrownBy<WebServiceError>([&] { error.asQuorvoAIError(); }).type(), streamError);
}

TEST(FormDataBody, ADataURLCannotInjectHeaders) {
  FormDataBody form("B");
  // Quote, CR and LF are percent-encoded in the name, which stands in a header line, but kept as
  // they are in the value, which stands in the body.
  form.appendField("a\"\r\nb", "\"v\"\r\n");
  // The broken media type is replaced by `application/octet-stream`. Its part after the slash
  // still becomes the file's extension, but encoded, so "X-Evil" stays inside the quoted file name
  // and starts no line.
  form.appendImage("image", {.imageURL = "data:image/png\"\r\nX-Evil: 1;base64,UE5H"}, "stem");
  EXPECT_EQ(
      form.data().view(),
      "--B\r\nContent-Disposition: form-data; name=\"a%22%0D%0Ab\"\r\n\r\n\"v\"\r\n\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"image\"; filename=\"stem.png%22%0D%0AX-Evil: 1\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\nPNG\r\n--B--\r\n");
}

TEST(FormDataBody, WritesNumbersInTheirShortestForm) {
  // The first pair fixes the element type, so the others can be bare braces. 1.0 keeps its ".0",
  // and the exponent appears between 0.0001 and 0.00001.
  for (auto [number, text] :
       {std::pair{1.0, "1.0"}, {-0.2, "-0.2"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}}) {
    FormDataBody form;
    form.append("n", number);
    // The line feed before and the carriage return after pin the whole value: "1.0" would not
    // match "1.00" or "11.0".
    EXPECT_THAT(form.data().view(), HasSubstr("\n" + std::string(text) + "\r"));
  }
}

TEST(DataURL, NeedsTheSchemeAndBase64) {
  // Each text breaks one rule: a scheme in capitals, no comma, no `;base64`, `;base64` after the
  // comma, and a blank within the payload.
  for (const char* text :
       {"DATA:a;base64,", "data:a;base64", "data:a,UE5H", "data:a,;base64", "data:;base64,U E5H"})
    EXPECT_FALSE(parseDataURL(text)) << text;
  EXPECT_THAT(parseDataURL("data:;base64,UE5H"), Optional(FieldsAre("", "bin", Data("PNG"))));
  // Both `;base64` parts vanish from the media type while `x=1` stays. The extension is whatever
  // follows the slash, parameters included, and an empty payload is accepted.
  EXPECT_THAT(parseDataURL("data:a/b;base64;x=1;base64,"), Optional(FieldsAre("a/b;x=1", "b;x=1", Data())));
}

/// Gives "token-1", "token-2" and so on.
struct CountingTokens final : VendorTokenFetcherProtocol {
  Task<std::string> getValidAccessToken() override { co_return "token-" + std::to_string(++count); }

  int count = 0;
};

TEST(URLRequestAdapters, NegotiateJSONAndLiftTheTimeOutOfAnEventStreamOnly) {
  struct Case {
    const char* method;
    // No body and an empty body are different values here, yet neither gets a Content-Type.
    std::optional<Data> body;
    platform::HTTPHeaders headers;
    std::optional<std::string> contentType;
    std::string accept;
    Seconds timeout;
  };
  const Seconds unlimited(INFINITY);
  // The rows with an event stream differ in two ways: the lower-case `accept` must still be found,
  // and a list that merely includes `text/event-stream` does not lift the time-out.
  const Case cases[] = {
      {"GET", std::nullopt, {}, std::nullopt, "application/json", 60s},
      {"POST", Data("{}"), {}, "application/json", "application/json", 60s},
      {"POST", Data(), {}, std::nullopt, "application/json", 60s},
      {"POST",
       Data("x"),
       {{"Content-Type", "multipart/form-data; boundary=b"}},
       "multipart/form-data; boundary=b",
       "application/json",
       60s},
      {"GET", std::nullopt, {{"accept", "text/event-stream"}}, std::nullopt, "text/event-stream", unlimited},
      {"GET",
       std::nullopt,
       {{"Accept", "text/event-stream, application/json"}},
       std::nullopt,
       "text/event-stream, application/json",
       60s},
  };
  auto tokens = std::make_shared<CountingTokens>();
  const std::shared_ptr<const URLRequestAdapterProtocol> adapters[] = {
      std::make_shared<VendorAuthTokenURLRequestAdapter>(tokens),
      std::make_shared<ContentTypeAcceptURLRequestAdapter>(), std::make_shared<StreamingURLRequestAdapter>()};
  // The coroutine uses `adapters` through the closure, which therefore has to outlive it, as this
  // named variable does. The request is taken by value, so it survives the temporary it is made
  // from.
  auto adaptTwice = [&adapters](platform::URLRequest request) -> Task<platform::URLRequest> {
    // A second round shows that adapting an adapted request replaces headers rather than adding to
    // them.
    for (int round = 0; round < 2; ++round)
      for (const auto& adapter : adapters) co_await adapter->adapt(request);
    co_return request;
  };

  for (const Case& row : cases) {
    const platform::URLRequest request =
        test::runMainLoop(adaptTwice({.url = *URL::parse("https://ai.example/"),
                                      .httpMethod = row.method,
                                      .headers = row.headers,
                                      .httpBody = row.body}));
    SCOPED_TRACE(row.accept);
    EXPECT_EQ(request.headers.value("Content-Type"), row.contentType);
    EXPECT_EQ(request.headers.value("Accept"), row.accept);
    EXPECT_EQ(request.timeoutInterval, row.timeout);
    // The token is fetched anew in every round, so after the first row the header must read
    // "token-2", not "token-1".
    EXPECT_EQ(request.headers.value("Authorization"), "Bearer token-" + std::to_string(tokens->count));
    // Authorization and Accept make two headers and a Content-Type the third; a header added twice
    // would raise the count.
    EXPECT_EQ(std::ranges::distance(request.headers), (row.contentType ? 3 : 2));
  }
}

TEST(Predicate, CombinesLazily) {
  int calls = 0;
  const Predicate<int> isEven = {[](int number) { return number % 2 == 0; }};
  // Counts through a reference, so calls are seen even if the combined predicates hold copies of
  // this one.
  const Predicate<int> isLarge = {[&calls](int number) { return ++calls && number > 9; }};
  // 2 is even, which settles the "or", and 11 is odd, which settles the "and" below, so `isLarge`
  // is not asked by either.
  EXPECT_TRUE((isEven || isLarge)(2));
  EXPECT_FALSE((isEven && isLarge)(11));
  EXPECT_EQ(calls, 0);
  // From here on the left side leaves the answer open, so the right side has to decide.
  EXPECT_TRUE((isEven || isLarge)(11));
  EXPECT_TRUE((isEven && !isLarge)(2));
  EXPECT_FALSE((isEven && isLarge)(2));
}

}  // namespace
}  // namespace quorvo
