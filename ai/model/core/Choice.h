#pragma once

#include <variant>

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI {

namespace detail {

template <class Alternative, class T>
concept IsOrCanHold = std::same_as<Alternative, T> || Alternative::template canHold<T>;

}  // namespace detail

/// One of a fixed set of payloads, held in place: for unions that are told apart by their JSON shape, or
/// that have no room for a kind they do not know. A default-constructed one holds the first.
template <class... Alternatives>
class Choice {
  /// The first alternative that is a `T` or can hold one; past the last if there is none.
  template <class T>
  static constexpr std::size_t indexFor = [] {
    constexpr bool leadsThere[] = {detail::IsOrCanHold<Alternatives, T>..., true};
    std::size_t index = 0;
    while (!leadsThere[index]) ++index;
    return index;
  }();

 public:
  template <class T>
  static constexpr bool canHold = indexFor<T> < sizeof...(Alternatives);

  Choice() = default;

  /// From an alternative, or from a payload of a nested choice.
  template <class T>
    requires canHold<std::remove_cvref_t<T>>
  Choice(T&& payload)
      : payload_(std::in_place_index<indexFor<std::remove_cvref_t<T>>>, std::forward<T>(payload)) {}

  /// The payload if it has that type, else null. Looks into nested choices too.
  template <class T>
  const T* as() const& {
    return visit([]<class Held>(const Held& held) -> const T* {
      if constexpr (std::same_as<Held, T>)
        return &held;
      else if constexpr (requires { held.template as<T>(); })
        return held.template as<T>();
      else
        return nullptr;
    });
  }
  template <class T>
  const T* as() const&& = delete;

  template <class T>
  bool is() const {
    return as<T>() != nullptr;
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), payload_);
  }

 protected:
  /// For the `encode` of a union that has one.
  void encodePayload(json::Encoder& out) const {
    visit([&](const auto& payload) { out.write(payload); });
  }

 private:
  std::variant<Alternatives...> payload_;
};

}  // namespace quorvo::QuorvoAIAPI
