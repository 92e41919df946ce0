#pragma once

#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/base/Hash.h"
#include "platform/base/Text.h"
#include "platform/json/Coding.h"

// A string enumeration is a list of cases with their raw strings, under one of three templates:
//
//   struct DetailCases {
//     enum Case { high, low, unsupported };
//     static constexpr Spelling<Case> spellings[] = {
//         {high, "high"},
//         {low, "low"},
//     };
//   };
//   using Detail = ClosedEnum<DetailCases>;
//
//   Detail detail = "low";
//   switch (detail) { case Detail::high: ... case Detail::low: ... case Detail::unsupported: ... }
//
// A composite one has, after its plain cases, a carrying case for each type of its `using Carried =
// std::tuple<...>`. A carried value converts to the composite, and `carried<T>()` gives it back.
namespace quorvo::QuorvoAIAPI {

template <class Case>
struct Spelling {
  Case value;
  std::string_view rawValue;
};

namespace detail {

/// A known case's literal, or a copy of any other text. Known values can so be constants.
class RawText {
 public:
  constexpr RawText() = default;
  constexpr RawText(const RawText& other)
      : RawText(other.owned_ ? copying(other.text_) : literal(other.text_)) {}
  constexpr RawText(RawText&& other) noexcept
      : text_(std::exchange(other.text_, {})), owned_(std::exchange(other.owned_, nullptr)) {}
  constexpr RawText& operator=(RawText other) noexcept {
    std::swap(text_, other.text_);
    std::swap(owned_, other.owned_);
    return *this;
  }
  constexpr ~RawText() { delete owned_; }

  static constexpr RawText literal(std::string_view text) {
    RawText raw;
    raw.text_ = text;
    return raw;
  }
  static RawText copying(std::string_view text);

  constexpr std::string_view view() const { return text_; }

 private:
  std::string_view text_;
  const std::string* owned_ = nullptr;
};

template <class Cases>
struct CarriedOf : std::type_identity<std::tuple<>> {};
template <class Cases>
  requires requires { typename Cases::Carried; }
struct CarriedOf<Cases> : std::type_identity<typename Cases::Carried> {};

template <class T, class... Types>
consteval int indexOf(std::tuple<Types...>*) {
  int index = 0;
  return ((++index, std::same_as<T, Types>) || ...) ? index - 1 : -1;
}

template <class Cases>
consteval bool spellingsFollowTheCases() {
  int index = 0;
  for (const auto& spelling : Cases::spellings)
    if (spelling.value != index++) return false;
  return true;
}

[[noreturn]] void failUnknownRawValue(const json::Decoder& in, const std::type_info& cases);

/// What the three kinds share: a case and its raw string, compared, hashed and written by the string alone.
template <class Self, class Cases>
class RawString : public Cases {
  static_assert(spellingsFollowTheCases<Cases>());
  using CarriedTypes = CarriedOf<Cases>::type;
  static constexpr unsigned plainCount = std::size(Cases::spellings);
  static constexpr unsigned unknownCase = plainCount + std::tuple_size_v<CarriedTypes>;
  template <class T>
  static constexpr int carriedIndex = indexOf<T>(static_cast<CarriedTypes*>(nullptr));

 public:
  using Case = Cases::Case;
  template <class T>
  static constexpr bool carries = carriedIndex<T> >= 0;

  constexpr RawString() = default;

  /// A plain case. Any other has no raw string of its own, and gives the unknown empty text.
  constexpr RawString(Case value) {
    if (static_cast<unsigned>(value) >= plainCount) return;
    path_ = value;
    text_ = RawText::literal(Cases::spellings[value].rawValue);
  }

  template <class T>
    requires carries<T>
  constexpr RawString(const T& value)
      : path_(value.path_ << 8 | (plainCount + carriedIndex<T>)), text_(value.text_) {}

  /// Valid as long as this value is.
  constexpr std::string_view rawValue() const { return text_.view(); }

  /// The value inside the carrying case for `T`; nothing in any other case.
  template <class T>
    requires carries<T>
  std::optional<T> carried() const {
    if (ownCase() != plainCount + carriedIndex<T>) return std::nullopt;
    return T::assemble(path_ >> 8, text_);
  }

  friend bool operator==(const Self& left, const Self& right) { return left == right.rawValue(); }
  /// A case with no raw string of its own matches every value that is in that case.
  friend bool operator==(const Self& left, Case right) {
    const auto index = static_cast<unsigned>(right);
    return index < plainCount ? left.rawValue() == Cases::spellings[index].rawValue : left.ownCase() == index;
  }
  friend bool operator==(const Self& left, const std::convertible_to<std::string_view> auto& right) {
    return platform::equalText(left.rawValue(), right);
  }
  /// Catches the case of another enumeration, which would compare as a number.
  template <class Other>
    requires std::is_enum_v<Other> && (!std::same_as<Other, Case>)
  friend bool operator==(const Self&, Other) = delete;

  std::size_t hashValue() const { return platform::hashText(rawValue()); }
  void encode(json::Encoder& out) const { out.string(rawValue()); }

 protected:
  constexpr unsigned ownCase() const { return path_ & 0xFF; }

  /// The plain cases, then the known values of each carried type.
  static std::vector<Self> knownValues() {
    std::vector<Self> values;
    for (const auto& spelling : Cases::spellings) values.emplace_back(spelling.value);
    forEachCarried([&]<class T> {
      for (const T& value : T::knownValues()) values.emplace_back(value);
    });
    return values;
  }

  /// The first known value with that raw string.
  static std::optional<Self> lookUp(std::string_view text) {
    for (const auto& spelling : Cases::spellings)
      if (spelling.rawValue == text) return Self(spelling.value);
    std::optional<Self> found;
    forEachCarried([&]<class T> {
      if (!found)
        if (std::optional<T> value = T::lookUp(text)) found.emplace(*value);
    });
    return found;
  }

  static Self unknown(std::string_view text) { return assemble(unknownCase, RawText::copying(text)); }

  static Self keeping(std::string_view text) {
    std::optional<Self> known = lookUp(text);
    return known ? std::move(*known) : unknown(text);
  }

 private:
  template <class, class>
  friend class RawString;

  static void forEachCarried(auto visit) {
    [&]<class... Types>(std::tuple<Types...>*) {
      (visit.template operator()<Types>(), ...);
    }(static_cast<CarriedTypes*>(nullptr));
  }

  static Self assemble(unsigned path, RawText text) {
    Self value;
    value.path_ = path;
    value.text_ = std::move(text);
    return value;
  }

  unsigned path_ = unknownCase;  ///< The case in the low byte, and a carried value's path above it.
  RawText text_;
};

}  // namespace detail

/// Known cases, and `unsupported` for any other text, which is kept and goes out as it came in.
template <class Cases>
class ClosedEnum : public detail::RawString<ClosedEnum<Cases>, Cases> {
  using Base = detail::RawString<ClosedEnum, Cases>;

  struct Unsupported {
    ClosedEnum operator()(std::string_view rawValue) const { return Base::unknown(rawValue); }
    constexpr operator typename Cases::Case() const { return Cases::unsupported; }
  };

 public:
  using Base::Base;
  constexpr ClosedEnum() = default;
  ClosedEnum(const char* rawValue) : ClosedEnum(Base::keeping(rawValue)) {}
  explicit ClosedEnum(std::string_view rawValue) : ClosedEnum(Base::keeping(rawValue)) {}

  /// Both the label `case Detail::unsupported:` and the factory `Detail::unsupported(text)`,
  /// which holds the text without looking it up.
  static constexpr Unsupported unsupported{};

  static std::vector<ClosedEnum> allCases() { return Base::knownValues(); }
  constexpr operator typename Cases::Case() const { return static_cast<Cases::Case>(this->ownCase()); }
  bool isUnsupported() const { return this->ownCase() == Cases::unsupported; }

  static ClosedEnum decode(const json::Decoder& in) { return Base::keeping(in.string()); }
};

/// Any text; the cases are only presets, and there is no `unsupported`.
template <class Cases>
class OpenEnum : public detail::RawString<OpenEnum<Cases>, Cases> {
  using Base = detail::RawString<OpenEnum, Cases>;

 public:
  using Base::Base;
  constexpr OpenEnum() = default;
  OpenEnum(const char* rawValue) : OpenEnum(Base::keeping(rawValue)) {}
  explicit OpenEnum(std::string_view rawValue) : OpenEnum(Base::keeping(rawValue)) {}

  static OpenEnum decode(const json::Decoder& in) { return Base::keeping(in.string()); }
};

/// Known cases only: any other text fails decoding. A default-constructed one is the first case.
/// Cases with a `refusal` have that, followed by the text, as the error's description.
template <class Cases>
class StrictEnum : public detail::RawString<StrictEnum<Cases>, Cases> {
  using Base = detail::RawString<StrictEnum, Cases>;

 public:
  using Base::Base;
  constexpr StrictEnum() : Base(Cases::spellings[0].value) {}

  static std::optional<StrictEnum> fromRawValue(std::string_view rawValue) { return Base::lookUp(rawValue); }
  static std::vector<StrictEnum> allCases() { return Base::knownValues(); }
  constexpr operator typename Cases::Case() const { return static_cast<Cases::Case>(this->ownCase()); }

  static StrictEnum decode(const json::Decoder& in) {
    std::optional<StrictEnum> value = fromRawValue(in.string());
    if constexpr (requires { Cases::refusal; })
      if (!value) in.failCorrupted(std::string(Cases::refusal).append(in.string()));
    if (!value) detail::failUnknownRawValue(in, typeid(Cases));
    return std::move(*value);
  }
};

/// A value that maps one to one onto a JSON string, and holds any.
template <class T>
concept QuorvoAIRawStringRepresentable = std::convertible_to<const char*, T> && requires(const T& value) {
  { value.rawValue() } -> std::same_as<std::string_view>;
};

template <class T>
concept QuorvoAIRawStringRepresentableEnum = QuorvoAIRawStringRepresentable<T> && requires {
  T::allCases();
  T::unsupported("");
};

}  // namespace quorvo::QuorvoAIAPI
