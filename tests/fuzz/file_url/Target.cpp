// An input is both a file's name and a URL on a pasteboard. Any name survives the way through a URL, and what
// the pasteboard accepts is a URL whose path can be handed on exactly.

#include "platform/base/Text.h"
#include "platform/bus/BusError.h"
#include "platform/services/Pasteboard.h"
#include "tests/fuzz/Fuzz.h"

namespace quorvo::test {
namespace {

std::optional<URL> pasted(std::string_view text) {
  try {
    const platform::Pasteboard pasteboard({std::string(text)}, {});
    if (!pasteboard.fileURLs().empty()) return pasteboard.fileURLs().front();
  } catch (const platform::BusError&) {
    return std::nullopt;
  }
  return std::nullopt;
}

bool canBeHandedOn(std::string_view path) { return platform::isValidUTF8(path) && !path.contains('\0'); }

}  // namespace

bool fuzz(std::string_view input) {
  const std::string path = '/' + std::string(input);
  const URL file = URL::fileURL(path);
  require(file.path() == path, "a file URL keeps its path");
  require(pasted(file.absoluteString()) == (canBeHandedOn(path) ? std::optional(file) : std::nullopt),
          "a path is refused only if it cannot be handed on");
  require(URL::fileURL("/").appendingPathSegment(input).lastPathComponent() == input, "a segment stays one");

  const std::optional<URL> url = pasted(input);
  if (!url) return false;
  require(url->isFileURL() && canBeHandedOn(url->path()), "a file URL with a sound path");
  require(pasted(url->absoluteString()) == url, "nothing is escaped twice");
  return true;
}

}  // namespace quorvo::test
