// An input is the name of a type of the registry, a space and a document. Whatever decodes and encodes must
// decode again, and encode to the same JSON value.

#include "tests/fuzz/Fuzz.h"
#include "tests/support/model/Registry.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::test {

bool fuzz(std::string_view input) {
  const std::string_view name = input.substr(0, input.find(' '));
  const Recoder* recoder = findRecoder(name);
  if (!recoder) return false;

  std::optional<std::string> encoded;
  try {
    encoded = recoder->recode(input.substr(name.size()));
  } catch (const json::DecodingError&) {
    return false;
  } catch (const json::EncodingError&) {
    return false;
  }
  if (encoded)
    if (auto same = sameJSON(*recoder->recode(*encoded), *encoded); !same)
      throw std::logic_error(same.message());
  return true;
}

}  // namespace quorvo::test
