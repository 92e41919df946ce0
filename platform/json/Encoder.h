#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/CodingError.h"

namespace quorvo::platform::json {

template <class T>
struct Coder;

/// Writes one document, compactly. What it gives is always valid JSON in valid UTF-8: stray bytes in a
/// text become U+FFFD, and what JSON cannot carry throws an `EncodingError`, after which it is of no use.
class Encoder {
 public:
  explicit Encoder(Options options = {}) : options_(options) {}

  const Options& options() const { return options_; }
  std::string finish() &&;

  void null() { token("null"); }
  void boolean(bool value) { token(value ? "true" : "false"); }
  void integer(std::int64_t value);
  void number(double value);
  void string(std::string_view value);

  template <class T>
  void write(const T& value) {
    Coder<T>::write(*this, value);
  }

  template <class Range>
  void array(const Range& elements) {
    open('[');
    Step step(*this);
    for (const auto& element : elements) {
      write(element);
      ++step.index;
    }
    close(']');
  }

  /// Writes an object whose members `body` adds. Called among the members of an object, it adds to that
  /// one, which is how a union and its payload share theirs.
  template <class Body>
  void object(Body body) {
    if (amongMembers_) return body();
    open('{');
    amongMembers_ = true;
    body();
    amongMembers_ = false;
    close('}');
  }

  /// A member of a record.
  template <class T>
  void member(Key key, const T& value) {
    writeKey(key);
    writeMemberValue(key.name, value);
  }

  /// One without a value is left out.
  template <class T>
  void member(Key key, const std::optional<T>& value) {
    if (value) member(key, *value);
  }

  /// A member of a map, whose name is never converted.
  template <class T>
  void entry(std::string_view name, const T& value) {
    string(name);
    text_[size_ - 1] = ':';
    writeMemberValue(name, value);
  }

  [[noreturn]] void fail(std::string debugDescription) const;

 private:
  /// One step of the path to the value being written.
  struct Step {
    explicit Step(Encoder& owner) : encoder(owner), outer(owner.step_) { encoder.step_ = this; }
    ~Step() { encoder.step_ = outer; }

    Encoder& encoder;
    const Step* outer;
    std::optional<std::string_view> name;
    std::size_t index = 0;
  };

  template <class T>
  void writeMemberValue(std::string_view name, const T& value) {
    Step step(*this);
    step.name = name;
    amongMembers_ = false;
    write(value);
    amongMembers_ = true;
  }

  // Every value is followed by a comma, which the end of its container overwrites.
  void token(std::string_view text);
  void writeKey(Key key);
  void open(char bracket);
  void close(char bracket);
  void append(std::string_view text);
  static std::string pathTo(const Step* step);

  Options options_;
  std::string text_;
  std::size_t size_ = 0;
  int depth_ = 0;
  bool amongMembers_ = false;
  const Step* step_ = nullptr;
};

}  // namespace quorvo::platform::json
