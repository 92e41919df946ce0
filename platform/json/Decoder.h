#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/json/CodingError.h"

namespace quorvo::platform::json {

/// How a type is read and written; see Coding.h.
template <class T>
struct Coder;

class Document;

/// A view of one value of a document, valid as long as the document is. Cheap to copy.
/// Whatever asks for another kind than the value has throws a `DecodingError` with the value's path.
class Decoder {
  /// The parser's own handle or iterator, kept opaque so that no header needs the parser's.
  using Position = std::array<std::uintptr_t, 2>;

 public:
  enum class Kind { null, boolean, integer, number, string, array, object };
  struct Member;
  template <class Item>
  class Range;

  Kind kind() const;
  bool isNull() const;
  const Options& options() const;

  bool boolean() const;
  /// Also a whole number that is spelt with a fraction or an exponent.
  std::int64_t integer() const;
  double number() const;
  std::string_view string() const;
  Range<Decoder> elements() const;
  /// With their names as they stand in the text.
  Range<Member> members() const;

  template <class T>
  T as() const {
    if constexpr (requires { T::decode(*this); }) {
      return T::decode(*this);
    } else {
      T value{};
      Coder<T>::read(*this, value);
      return value;
    }
  }

  /// The first member of that key, null or not; failing that, the first that converts to it.
  std::optional<Decoder> find(Key key) const;
  Decoder at(Key key) const;

  template <class T>
  T decode(Key key) const {
    return at(key).as<T>();
  }

  /// Nothing when the member is missing or null.
  template <class T>
  std::optional<T> decodeIfPresent(Key key) const {
    std::optional<Decoder> member = find(key);
    if (!member || member->isNull()) return std::nullopt;
    return member->as<T>();
  }

  /// Whether key conversion could make a member's name stand for a snake-case key that is spelt otherwise.
  static bool isIrregular(std::string_view name);

  /// Takes what a tree of this value may cost from the document's budget, before the tree is built. A value
  /// past what is left fails as refused for its size.
  void claimTree() const;
  /// Takes `bytes` from the document's budget, as `claimTree` does, for what a value is about to be read
  /// into.
  void claim(std::size_t bytes) const;

  [[noreturn]] void fail(DecodingError::Kind kind, std::string debugDescription) const;
  [[noreturn]] void failCorrupted(std::string debugDescription,
                                  std::optional<AnyError> underlyingError = {}) const;
  /// A value-not-found error if the value is null, else a type mismatch.
  [[noreturn]] void failExpecting(std::string_view expected) const;
  [[noreturn]] void failMissing(Key key) const;

 private:
  friend class Document;
  Decoder(const Document* document, Position position) : document_(document), position_(position) {}
  std::string path() const;

  const Document* document_;
  Position position_;
};

struct Decoder::Member {
  std::string_view name;
  Decoder value;
};

/// The elements of an array or the members of an object, for one pass of a `for` loop.
template <class Item>
class Decoder::Range {
 public:
  std::size_t size() const { return size_; }
  Range begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }

  bool operator==(std::default_sentinel_t) const { return isAtEnd_; }
  Item operator*() const;
  void operator++();

 private:
  friend class Decoder;
  Range(const Document* document, Position next, Position end, std::size_t size)
      : document_(document), next_(next), end_(end), size_(size), isAtEnd_(size == 0) {}

  const Document* document_;
  Position next_;
  Position end_;
  std::size_t size_;
  bool isAtEnd_;  ///< Kept, since comparing the positions just after a step stalls the processor.
};

template <>
Decoder Decoder::Range<Decoder>::operator*() const;
template <>
void Decoder::Range<Decoder>::operator++();
template <>
Decoder::Member Decoder::Range<Decoder::Member>::operator*() const;
template <>
void Decoder::Range<Decoder::Member>::operator++();

/// A parsed text. Throws a data-corrupted error for one that is not JSON in UTF-8, that nests too deep, or
/// whose parse would cost more than its options allow. It borrows the calling thread's parser, so keep it no
/// longer than the decoding takes.
class Document {
 public:
  explicit Document(std::string_view text, Options options = {});
  Document(const Document&) = delete;
  ~Document();

  Decoder root() const { return {this, root_}; }

  /// What the values read so far have claimed, trees kept whole and lists: about what they hold in memory, at
  /// most.
  std::size_t claimedBytes() const { return claimBudget_ - structureLeft_; }

 private:
  friend class Decoder;
  struct Parser;

  [[noreturn]] void failForSize(std::string codingPath) const;

  Options options_;
  std::unique_ptr<Parser> parser_;
  Decoder::Position root_;
  /// What the values read may claim, of the budget that the parse left, and what they may still claim.
  std::size_t claimBudget_ = 0;
  mutable std::size_t structureLeft_ = 0;
};

}  // namespace quorvo::platform::json
