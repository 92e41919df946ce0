#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "metrics-core/MetricsMessage.h"

namespace quorvo {

/// Where messages wait for a flush, oldest first. Each operation may throw.
template <MetricsMessage M>
class BufferingMetricsStore {
 public:
  using Message = M;

  virtual ~BufferingMetricsStore() = default;

  virtual void store(const std::vector<Message>& messages) = 0;
  virtual std::vector<Message> fetchAll() = 0;
  virtual void removeAll() = 0;
  virtual std::int64_t count() = 0;
};

/// A store of any type as a value. Copies share the store.
template <MetricsMessage Message>
class AnyMetricsStore final : public BufferingMetricsStore<Message> {
 public:
  explicit AnyMetricsStore(std::shared_ptr<BufferingMetricsStore<Message>> store)
      : store_(std::move(store)) {}

  void store(const std::vector<Message>& messages) override { store_->store(messages); }
  std::vector<Message> fetchAll() override { return store_->fetchAll(); }
  void removeAll() override { store_->removeAll(); }
  std::int64_t count() override { return store_->count(); }

 private:
  std::shared_ptr<BufferingMetricsStore<Message>> store_;
};

}  // namespace quorvo
