#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace quorvo {

/// The text of a log line, made only if a destination takes the line. It is a text, a value that has a
/// `description()`, or a function that builds the text. It only points to its source: use it as a parameter.
class LogMessage {
 public:
  template <class Source>
  LogMessage(const Source& source) : source_(&source), produce_(&textOf<Source>) {}

  std::string text() const { return produce_(source_); }

 private:
  template <class Source>
  static std::string textOf(const void* erased) {
    const Source& source = *static_cast<const Source*>(erased);
    if constexpr (std::convertible_to<const Source&, std::string_view>)
      return std::string(source);
    else if constexpr (std::invocable<const Source&>)
      return std::string(source());
    else
      return source.description();
  }

  const void* source_;
  std::string (*produce_)(const void*);
};

}  // namespace quorvo
