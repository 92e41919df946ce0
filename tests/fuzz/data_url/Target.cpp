// An input is the URL of an image. If it parses, its bytes survive being written anew, and its media type
// cannot add a line to the head of its part in a form.

#include <algorithm>

#include "ai/connector/forms/DataURL.h"
#include "ai/connector/forms/FormDataBody.h"
#include "platform/base/Base64.h"
#include "tests/fuzz/Fuzz.h"

namespace quorvo::test {

bool fuzz(std::string_view input) {
  const std::optional<DecodedDataURL> file = parseDataURL(input);
  if (!file) return false;
  const auto again = parseDataURL("data:;base64," + platform::base64Encode(file->data.view()));
  require(again && again->data == file->data, "the same bytes when written anew");

  FormDataBody form("B");
  form.appendFile("image", file->data, "image." + file->fileExtension, file->mimeType);
  const Data body = form.data();
  const std::string ending = "\r\n\r\n" + std::string(file->data.view()) + "\r\n--B--\r\n";
  require(body.view().ends_with(ending), "the part holds the bytes");
  const std::string_view head = body.view().substr(0, body.size() - ending.size());
  require(std::ranges::count(head, '\r') == 2 && std::ranges::count(head, '\n') == 2,
          "a head of three lines");
  return true;
}

}  // namespace quorvo::test
