#include "platform/json/Decoder.h"

#include <fmt/core.h>
#include <pthread.h>
#include <simdjson.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/json/Kernel.h"

namespace quorvo::platform::json {
namespace {

namespace dom = simdjson::dom;
using Position = std::array<std::uintptr_t, 2>;

/// The parse holds a place in its index for each element of the text, and about a word of its tape.
constexpr std::size_t indexBytesPerElement = sizeof(std::uint32_t);
constexpr std::size_t tapeBytesPerWord = sizeof(std::uint64_t);
constexpr std::size_t parsedBytesPerElement = indexBytesPerElement + tapeBytesPerWord;
/// A tree's node costs at most this for each word that its value takes on the tape: an element of 56 bytes
/// for a string or a null, of one word, or a member of 128 bytes for a name and a value, of two.
constexpr std::size_t treeBytesPerWord = 64;

dom::element elementAt(Position position) { return std::bit_cast<dom::element>(position); }
Position positionOf(auto handle) { return std::bit_cast<Position>(handle); }

/// Whether the step reached the end.
template <class Iterator>
bool advance(Position& position, Position end) {
  const Iterator next = ++std::bit_cast<Iterator>(position);
  position = positionOf(next);
  return next == std::bit_cast<Iterator>(end);
}

std::string_view nameOf(Decoder::Kind kind) {
  constexpr std::string_view names[] = {"null",     "a Boolean", "a number", "a number",
                                        "a string", "an array",  "an object"};
  return names[std::to_underlying(kind)];
}

/// Paths are worked out only on failure, by looking for the value from the top.
bool findPath(dom::element from, Position target, std::string& path) {
  if (positionOf(from) == target) return true;
  auto leadsThere = [&, length = path.size()](auto step, dom::element child) {
    path.resize(length);
    appendToPath(path, step);
    return findPath(child, target, path);
  };
  if (dom::array array; !from.get(array)) {
    std::size_t index = 0;
    for (dom::element element : array)
      if (leadsThere(index++, element)) return true;
  } else if (dom::object object; !from.get(object)) {
    for (auto [name, value] : object)
      if (leadsThere(name, value)) return true;
  }
  return false;
}

/// The text with a fraction added to each integer past 64 bits, which the parser would refuse.
/// Nothing if it nests too deep; the parser's own count is off by one for empty containers.
std::optional<std::string> withWideIntegersAsNumbers(std::string_view text) {
  std::string result;
  int depth = 0;
  while (!text.empty()) {
    std::size_t length = 1;
    bool isWide = false;
    if (text[0] == '"') {
      while (length < text.size() && text[length] != '"') length += text[length] == '\\' ? 2 : 1;
      ++length;
    } else if (text[0] == '[' || text[0] == '{') {
      if (++depth > maximumDepth) return std::nullopt;
    } else if (text[0] == ']' || text[0] == '}') {
      --depth;
    } else if (text[0] == '-' || (text[0] >= '0' && text[0] <= '9')) {
      std::string_view token = text.substr(0, text.find_first_not_of("0123456789+-.eE"));
      std::int64_t value = 0;
      auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
      isWide = error == std::errc::result_out_of_range && end == token.data() + token.size();
      length = token.size();
    }
    result.append(text.substr(0, length)).append(isWide ? ".0" : "");
    text.remove_prefix(std::min(length, text.size()));
  }
  return result;
}

/// The place of the quote that ends the string opened at `open`, or the text's length.
std::size_t endOfString(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1;; ++at) {
    const void* quote = std::memchr(text.data() + at, '"', text.size() - at);
    if (!quote) return text.size();
    at = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
    // The opening quote ends any run of backslashes.
    std::size_t backslashes = 0;
    while (text[at - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return at;
  }
}

/// Whether the parser would find more than `most` elements in the text: values, names and the marks between
/// them.
bool hasMoreElements(std::string_view text, std::size_t most) {
  std::size_t count = 0;
  bool isInAtom = false;
  for (std::size_t at = 0; at < text.size() && count <= most; ++at) {
    switch (text[at]) {
      case '"': at = endOfString(text, at); [[fallthrough]];
      case ',':
      case ':':
      case '[':
      case ']':
      case '{':
      case '}':
        ++count;
        isInAtom = false;
        break;
      case ' ':
      case '\t':
      case '\n':
      case '\r': isInAtom = false; break;
      default: count += isInAtom ? 0 : 1; isInAtom = true;
    }
  }
  return count > most;
}

}  // namespace

struct Document::Parser {
  /// A parser that has grown past this is not kept for the next document.
  static constexpr std::size_t largestKept = 256 * 1024;

  /// What the last parse holds in its index and on its tape.
  std::size_t parsedBytes() const {
    const std::size_t tapeWords = (parser.doc.tape[0] & simdjson::internal::JSON_VALUE_MASK) + 1;
    return indexBytesPerElement * parser.implementation->n_structural_indexes + tapeBytesPerWord * tapeWords;
  }

  simdjson::error_code parse(std::string_view text, std::size_t depth, dom::element& root) {
    if (!parser.implementation)
      if (auto error = kernel().create_dom_parser_implementation(text.size(), depth, parser.implementation))
        return error;
    if (parser.max_depth() != depth)
      if (auto error = parser.allocate(text.size(), depth)) return error;
    return parser.parse(withPadding(text), text.size(), false).get(root);
  }

  /// The parser may read a little past the text, and ignores what it finds there. A large text stays where
  /// it is if its last page has that room, since a copy to fresh pages costs more than parsing it.
  const char* withPadding(std::string_view text) {
    constexpr std::size_t smallestPage = 4096;
    const auto last = std::bit_cast<std::uintptr_t>(text.data()) + text.size() - 1;
    if (text.size() > largestKept && last % smallestPage + simdjson::SIMDJSON_PADDING < smallestPage)
      return text.data();
    if (std::size_t room = text.size() + simdjson::SIMDJSON_PADDING; padded.size() < room)
      padded.resize(room);
    padded[text.copy(padded.data(), text.size())] = ' ';
    return padded.data();
  }

  /// Each thread keeps one parser between documents.
  static pthread_key_t spare();

  dom::parser parser;
  std::string padded;
};

// A thread key, not a `thread_local`: exit() destroys those before the exit handlers, which may still decode.
pthread_key_t Document::Parser::spare() {
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    if (int error = pthread_key_create(&made, [](void* parser) { delete static_cast<Parser*>(parser); }))
      throw Error::posix(error, "Making a thread key");
    return made;
  }();
  return key;
}

Document::Document(std::string_view text, Options options)
    : options_(options), parser_(static_cast<Parser*>(pthread_getspecific(Parser::spare()))) {
  if (parser_)
    pthread_setspecific(Parser::spare(), nullptr);
  else
    parser_ = std::make_unique<Parser>();

  // Elements are counted only where a text of this length could be past the budget, which no common one is.
  const std::size_t budget = options.mostStructureBytes;
  if (const std::size_t most = budget / parsedBytesPerElement;
      text.size() > most && hasMoreElements(text, most))
    failForSize("");

  dom::element root;
  simdjson::error_code error = parser_->parse(text, maximumDepth, root);
  if (error == simdjson::NUMBER_ERROR || error == simdjson::DEPTH_ERROR) {
    std::optional<std::string> retry = withWideIntegersAsNumbers(text);
    error = retry ? parser_->parse(*retry, maximumDepth + 1, root) : simdjson::DEPTH_ERROR;
  }
  if (error) {
    throw DecodingError(DecodingError::Kind::dataCorrupted, "",
                        fmt::format("The given data was not valid JSON. {}", simdjson::error_message(error)));
  }
  root_ = positionOf(root);
  structureLeft_ = budget - std::min(budget, parser_->parsedBytes());
  claimBudget_ = structureLeft_;
}

void Document::failForSize(std::string codingPath) const {
  throw DecodingError::refusedForSize(
      std::move(codingPath),
      fmt::format("The given data was refused for its size: reading it would take more than {} "
                  "MiB beyond its text.",
                  options_.mostStructureBytes / (1024 * 1024)));
}

Document::~Document() {
  if (parser_->parser.capacity() <= Parser::largestKept && !pthread_getspecific(Parser::spare()))
    pthread_setspecific(Parser::spare(), parser_.release());
}

Decoder::Kind Decoder::kind() const {
  switch (elementAt(position_).type()) {
    case dom::element_type::BOOL: return Kind::boolean;
    case dom::element_type::INT64: return Kind::integer;
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE: return Kind::number;
    case dom::element_type::STRING: return Kind::string;
    case dom::element_type::ARRAY: return Kind::array;
    case dom::element_type::OBJECT: return Kind::object;
    default: return Kind::null;
  }
}

bool Decoder::isNull() const { return elementAt(position_).is_null(); }

const Options& Decoder::options() const { return document_->options_; }

bool Decoder::boolean() const {
  bool value = false;
  if (elementAt(position_).get(value)) failExpecting("a Boolean");
  return value;
}

std::int64_t Decoder::integer() const {
  if (std::int64_t value = 0; !elementAt(position_).get(value)) return value;
  if (kind() != Kind::number) failExpecting("an integer");
  double value = number();
  if (value != std::trunc(value) || std::abs(value) >= 0x1p63)
    failCorrupted(fmt::format("The number {} does not fit in an integer.", value));
  return static_cast<std::int64_t>(value);
}

double Decoder::number() const {
  double value = 0;
  if (elementAt(position_).get(value)) failExpecting("a number");
  return value;
}

std::string_view Decoder::string() const {
  std::string_view value;
  if (elementAt(position_).get(value)) failExpecting("a string");
  return value;
}

Decoder::Range<Decoder> Decoder::elements() const {
  dom::array array;
  if (elementAt(position_).get(array)) failExpecting("an array");
  return {document_, positionOf(array.begin()), positionOf(array.end()), array.size()};
}

Decoder::Range<Decoder::Member> Decoder::members() const {
  dom::object object;
  if (elementAt(position_).get(object)) failExpecting("an object");
  return {document_, positionOf(object.begin()), positionOf(object.end()), object.size()};
}

template <>
Decoder Decoder::Range<Decoder>::operator*() const {
  return {document_, positionOf(*std::bit_cast<dom::array::iterator>(next_))};
}

template <>
void Decoder::Range<Decoder>::operator++() {
  isAtEnd_ = advance<dom::array::iterator>(next_, end_);
}

template <>
Decoder::Member Decoder::Range<Decoder::Member>::operator*() const {
  auto member = std::bit_cast<dom::object::iterator>(next_);
  return {member.key(), {document_, positionOf(member.value())}};
}

template <>
void Decoder::Range<Decoder::Member>::operator++() {
  isAtEnd_ = advance<dom::object::iterator>(next_, end_);
}

std::optional<Decoder> Decoder::find(Key key) const {
  for (const auto& [name, value] : members())
    if (name == key.name) return value;
  if (options().keys == Options::Keys::asDeclared) return std::nullopt;
  for (const auto& [name, value] : members())
    if ((key.hasCapitals || isIrregular(name)) && camelCased(name) == camelCased(key.name)) return value;
  return std::nullopt;
}

Decoder Decoder::at(Key key) const {
  std::optional<Decoder> member = find(key);
  if (!member) failMissing(key);
  return *member;
}

bool Decoder::isIrregular(std::string_view name) {
  char previous = 0;
  for (char letter : name)
    if ((letter >= 'A' && letter <= 'Z') || (std::exchange(previous, letter) == '_' && letter == '_'))
      return true;
  return false;
}

void Decoder::claimTree() const {
  const auto value = std::bit_cast<simdjson::internal::tape_ref>(position_);
  claim(treeBytesPerWord * (value.after_element() - value.json_index));
}

void Decoder::claim(std::size_t bytes) const {
  if (bytes > document_->structureLeft_) document_->failForSize(path());
  document_->structureLeft_ -= bytes;
}

std::string Decoder::path() const {
  std::string path;
  findPath(elementAt(document_->root_), position_, path);
  return path;
}

void Decoder::fail(DecodingError::Kind kind, std::string debugDescription) const {
  throw DecodingError(kind, path(), std::move(debugDescription));
}

void Decoder::failCorrupted(std::string debugDescription, std::optional<AnyError> underlyingError) const {
  throw DecodingError(DecodingError::Kind::dataCorrupted, path(), std::move(debugDescription),
                      std::move(underlyingError));
}

void Decoder::failExpecting(std::string_view expected) const {
  fail(isNull() ? DecodingError::Kind::valueNotFound : DecodingError::Kind::typeMismatch,
       fmt::format("Expected {} but found {} instead.", expected, nameOf(kind())));
}

void Decoder::failMissing(Key key) const {
  std::string keyPath = path();
  appendToPath(keyPath, key.name);
  throw DecodingError(DecodingError::Kind::keyNotFound, std::move(keyPath),
                      fmt::format("No value associated with key \"{}\".", key.name));
}

}  // namespace quorvo::platform::json
