#pragma once

#include <memory>
#include <typeinfo>

#include "ai/model/core/RawString.h"
#include "ai/model/core/UnsupportedObject.h"

namespace quorvo::QuorvoAIAPI {

template <class Kind>
class TaggedUnion;

/// An item of a union over `Kind`: it has a JSON form and a `type`. That is a constant in a record of one
/// kind, a field in a record of several, and a function where it is worked out, as in a union.
/// Each item interface is one of these.
template <class T, class Kind>
concept Item = std::same_as<std::remove_cv_t<decltype(T::type)>, Kind> ||
               std::same_as<decltype(std::declval<const T&>().type()), Kind>;

namespace detail {

template <class T>
concept AnyTaggedUnion = std::derived_from<T, TaggedUnion<typename T::Kind>>;

/// A union whose kinds are carried by `Kind`, as output items are among input items.
template <class T, class Kind>
concept NestedUnion = AnyTaggedUnion<T> && Kind::template carries<typename T::Kind>;

/// An alternative of several kinds, which says which.
template <class T, class Kind>
concept Accepting = requires(const Kind& kind) { T::accepts(kind); };

}  // namespace detail

/// Objects told apart by their "type" member: one of the known payloads, or an `UnsupportedObject`.
/// It also holds any item of a caller's own, so it is the value form of the union's item interface.
/// The payload is immutable and copies share it.
///
///     struct Content : TaggedUnion<ContentType> {
///       using TaggedUnion::TaggedUnion;
///       static Content decode(const json::Decoder& in) { return oneOf<Text, Image>(in); }  // in the .cpp
///     };
///
///     if (const auto* text = content.as<Text>()) show(text->text);
template <class KindType>
class TaggedUnion {
  struct Payload;

 public:
  using Kind = KindType;
  using Unsupported = UnsupportedObject<Kind>;

  /// Holds nothing, so that records stay aggregates. Its kind is unknown and it cannot be encoded.
  TaggedUnion() = default;

  template <class T>
    requires(!std::derived_from<T, TaggedUnion>) &&
            (Item<T, Kind> || detail::NestedUnion<T, Kind> || detail::Accepting<T, Kind>)
  TaggedUnion(T payload) : payload_(std::make_shared<Holder<T>>(std::move(payload))) {}

  /// From the result of `oneOf`.
  TaggedUnion(std::shared_ptr<const Payload> payload) : payload_(std::move(payload)) {}

  Kind type() const { return payload_ ? payload_->type() : Kind(); }

  /// The payload as a value of the item interface.
  TaggedUnion object() const { return *this; }

  /// The payload if it has that type, else null. Looks into nested unions too.
  template <class T>
  const T* as() const& {
    return static_cast<const T*>(find(typeid(T)));
  }
  template <class T>
  const T* as() const&& = delete;

  template <class T>
  bool is() const {
    return as<T>() != nullptr;
  }

  std::size_t hashValue() const { return std::hash<Kind>()(type()); }

  /// The payload's members, with "type" added if its table has none.
  void encode(json::Encoder& out) const {
    if (!payload_) out.fail("The union holds no value.");
    payload_->encode(out);
  }

 protected:
  /// Reads "type", then the same object as the first alternative of that kind. An alternative of several
  /// kinds says which with `static bool accepts(const Kind&)`.
  template <class... Alternatives>
  static std::shared_ptr<const Payload> oneOf(const json::Decoder& in) {
    const auto kind = in.decode<Kind>("type");
    std::shared_ptr<const Payload> payload;
    if (!((isOfKind<Alternatives>(kind) && (payload = read<Alternatives>(in))) || ...))
      payload = read<Unsupported>(in);
    return payload;
  }

  /// For the `==` of a union that has one.
  bool holdsSameAs(const TaggedUnion& other) const { return payload_ && payload_->equals(other); }

 private:
  template <class>
  friend class TaggedUnion;

  struct Payload {
    virtual ~Payload() = default;
    virtual Kind type() const = 0;
    virtual const void* find(const std::type_info& wanted) const = 0;
    virtual bool equals(const TaggedUnion& other) const = 0;
    virtual void encode(json::Encoder& out) const = 0;
  };

  template <class T>
  struct Holder final : Payload {
    Holder() = default;
    explicit Holder(T&& payload) : value(std::move(payload)) {}

    Kind type() const override {
      if constexpr (requires { value.type(); })
        return value.type();
      else
        return value.type;
    }

    const void* find(const std::type_info& wanted) const override {
      if (wanted == typeid(T)) return &value;
      if constexpr (detail::AnyTaggedUnion<T>) return value.find(wanted);
      return nullptr;
    }

    bool equals(const TaggedUnion& other) const override {
      if constexpr (std::equality_comparable<T>) return other.is<T>() && value == *other.as<T>();
      return false;
    }

    void encode(json::Encoder& out) const override {
      out.object([&] {
        out.write(value);
        if (!writesType<T>()) out.member("type", type());
      });
    }

    T value{};
  };

  template <class T>
  static bool writesType() {
    if constexpr (requires { &T::encode; }) {
      return true;
    } else {
      for (const auto& field : T::codingKeys)
        if (field.write && field.key.name == "type") return true;
      return false;
    }
  }

  template <class T>
  static bool isOfKind(const Kind& kind) {
    using Case = Kind::Case;
    if constexpr (detail::Accepting<T, Kind>)
      return T::accepts(kind);
    else if constexpr (detail::NestedUnion<T, Kind>)
      return kind.template carried<typename T::Kind>().has_value();
    else
      return static_cast<Case>(kind) == static_cast<Case>(T::type);
  }

  template <class T>
  static std::shared_ptr<const Payload> read(const json::Decoder& in) {
    auto holder = std::make_shared<Holder<T>>();
    json::Coder<T>::read(in, holder->value);
    return holder;
  }

  const void* find(const std::type_info& wanted) const { return payload_ ? payload_->find(wanted) : nullptr; }

  std::shared_ptr<const Payload> payload_;
};

}  // namespace quorvo::QuorvoAIAPI
