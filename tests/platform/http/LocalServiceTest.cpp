#include <gmock/gmock.h>

#include "platform/http/URLSession.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/service/LocalService.h"

namespace quorvo::test {
namespace {

using namespace testing;

TEST(LocalService, AnswersUnscriptedAndReadsForms) {
  LocalService service;
  auto post = [&](std::string_view path, platform::HTTPHeaders headers, std::string body) {
    auto call = platform::URLSession::shared()->data({service.url(path), "POST", headers, Data(body)});
    return std::string(runMainLoop(std::move(call)).data.view());
  };

  EXPECT_THAT(post("/auth/v1/token", {{"Authorization", "Basic Og=="}}, "{}"), HasSubstr(R"("access-1")"));
  EXPECT_THAT(post("/ai/v1/responses", {{"Authorization", "Bearer a"}}, R"({"stream":true})"),
              AllOf(HasSubstr("response.output_text.delta"), EndsWith("data: [DONE]\n\n")));

  post("/form", {{"Content-Type", "multipart/form-data; boundary=b"}},
       "--b\r\nContent-Disposition: form-data; name=\"model\"\r\n\r\nsmall\r\n"
       "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.wav\"\r\n"
       "Content-Type: audio/wav\r\n\r\n\xFF\r\n--b--\r\n");
  EXPECT_THAT(service.requests("/form").at(0).parts,
              ElementsAre(FieldsAre("model", std::nullopt, std::nullopt, "small"),
                          FieldsAre("file", "a.wav", "audio/wav", "\xFF")));
}

}  // namespace
}  // namespace quorvo::test
