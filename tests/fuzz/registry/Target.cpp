// An input is the name of a type of the registry, a space and a document. Whatever decodes and encodes must
// decode again, and encode to the same JSON value. A small budget of structure may refuse it for its size,
// but changes nothing else.

#include "tests/fuzz/Fuzz.h"
#include "tests/support/model/Registry.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::test {

bool fuzz(std::string_view input) {
  const std::string_view name = input.substr(0, input.find(' '));
  const Recoder* recoder = findRecoder(name);
  if (!recoder) return false;

  const std::string_view document = input.substr(name.size());
  std::optional<std::string> encoded;
  try {
    encoded = recoder->recode(document, aiCoding);
  } catch (const json::DecodingError&) {
    return false;
  } catch (const json::EncodingError&) {
    return false;
  }
  if (encoded)
    if (auto same = sameJSON(*recoder->recode(*encoded, aiCoding), *encoded); !same)
      throw std::logic_error(same.message());

  json::Options tight = aiCoding;
  tight.mostStructureBytes = 4096;
  try {
    require(recoder->recode(document, tight) == encoded, "A budget changes what a document decodes to");
  } catch (const json::DecodingError& error) {
    require(error.debugDescription().starts_with("The given data was refused for its size"),
            "A budget fails a document that decodes");
  }
  return true;
}

}  // namespace quorvo::test
