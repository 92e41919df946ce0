#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace quorvo {

/// A store that keeps one value. The library only ever clears one.
template <class Store>
concept Storage = requires(const Store& store) {
  typename Store::StoredValue;
  store.remove();
};

template <class Value>
class AnyStorageBase {
 public:
  virtual ~AnyStorageBase() = default;
  virtual void remove() const = 0;
};

template <Storage Store>
class AnyStorageBox final : public AnyStorageBase<typename Store::StoredValue> {
 public:
  explicit AnyStorageBox(std::shared_ptr<Store> base) : base_(std::move(base)) {}
  void remove() const override { base_->remove(); }

 private:
  std::shared_ptr<Store> base_;
};

/// Any store of one kind of value. Copies share the store.
template <class Value>
class AnyStorage {
 public:
  using StoredValue = Value;

  template <Storage Store>
    requires std::same_as<typename Store::StoredValue, Value>
  explicit AnyStorage(std::shared_ptr<Store> store)
      : box_(std::make_shared<AnyStorageBox<Store>>(std::move(store))) {}

  void remove() const { box_->remove(); }

 private:
  std::shared_ptr<const AnyStorageBase<Value>> box_;
};

}  // namespace quorvo
