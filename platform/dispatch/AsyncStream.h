#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dispatch/Outcome.h"

namespace quorvo::platform {

enum class StreamTermination {
  finished,   ///< The producer ended it, with or without an error.
  cancelled,  ///< The consumer was cancelled while it waited, or released the stream.
};

/// Elements that one side yields and the other awaits, buffered without a limit of its own (producers that
/// await `room` keep to one): `auto [stream, producer] = AsyncStream<Event>::make();`.
///
/// Both sides are copyable handles, callable from any thread; one consumer reads at a time. The stream ends
/// when the last handle of either side is gone.
template <class T>
class AsyncStream {
  class State;
  /// Elements stay in the list that they came in, so that a backlog never moves them.
  struct Batch {
    std::vector<T> elements;
    /// What it counts for against the bound of `room`.
    std::size_t weight = 0;
  };
  using Batches = std::deque<Batch>;

 public:
  class Producer {
   public:
    /// False, with the element dropped, once the stream has ended.
    bool yield(T element) const {
      return state_->add([&](Batches& buffer) {
        if (buffer.empty()) buffer.emplace_back();
        buffer.back().elements.push_back(std::move(element));
      });
    }

    /// Yields them all for the price of one, and leaves the list empty, with room for as many again.
    /// `weight` is what they count for until the consumer begins them, such as the bytes they came from.
    void yieldAll(std::vector<T>& elements, std::size_t weight = 0) const {
      if (elements.empty()) return;
      const std::size_t count = elements.size();
      state_->add(
          [&](Batches& buffer) {
            buffer.push_back({.elements = std::exchange(elements, {}), .weight = weight});
          },
          weight);
      elements.clear();
      elements.reserve(count + count / 4);
    }

    /// Resumes once the batches that the consumer has not begun weigh less than `bound`, once the stream has
    /// ended, or once the calling task is cancelled. A producer that awaits it after each batch holds the
    /// buffer near `bound` however slow the consumer, and a batch heavier than that still goes in whole.
    /// Any number of tasks may wait at once, through any copies of the handle, each for its own bound.
    Task<> room(std::size_t bound) const { return roomOf(state_, bound); }

    /// The consumer still gets what is buffered, then the error or the end. Only the first call counts.
    void finish(std::optional<AnyError> error = std::nullopt) const {
      state_->end(StreamTermination::finished, std::move(error));
    }

    /// The handler runs once, on the thread that ends the stream; at once if it has already ended.
    void onTermination(std::move_only_function<void(StreamTermination)> handler) const {
      state_->setHandler(std::move(handler));
    }

   private:
    friend class AsyncStream;
    explicit Producer(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
  };

  static std::pair<AsyncStream, Producer> make() {
    auto state = std::make_shared<State>();
    auto side = [&state](StreamTermination termination) {
      return std::shared_ptr<State>(state.get(), [state, termination](State*) { state->end(termination); });
    };
    return {AsyncStream(side(StreamTermination::cancelled)), Producer(side(StreamTermination::finished))};
  }

  /// The next element, or nothing at the end. Throws, once, the error that the stream ended with.
  /// Cancelling the calling task ends the stream without an error.
  Task<std::optional<T>> next() const { return nextOf(state_); }

 private:
  class State {
   public:
    bool add(auto append, std::size_t weight = 0) {
      std::unique_lock lock(mutex_);
      if (termination_) return false;
      append(buffer_);
      pendingWeight_ += weight;
      wake(consumer_, lock);
      return true;
    }

    void end(StreamTermination termination, std::optional<AnyError> error = std::nullopt) {
      std::unique_lock lock(mutex_);
      if (termination_) return;
      termination_ = termination;
      error_ = std::move(error);
      auto handler = std::exchange(handler_, nullptr);
      auto producers = std::exchange(producers_, {});
      wake(consumer_, lock);
      if (handler) handler(termination);
      // After the handler, so that a producer that it cancels finds itself cancelled.
      for (WaitingProducer& producer : producers) std::move(producer.waiter).resume();
    }

    void setHandler(std::move_only_function<void(StreamTermination)> handler) {
      std::unique_lock lock(mutex_);
      if (!termination_) return handler_.swap(handler);
      lock.unlock();
      handler(*termination_);
    }

    /// Refills `taken_` with the next batch, so that a fast stream costs the consumer few locks.
    bool hasElement() {
      if (position_ < taken_.size()) return true;
      taken_ = std::vector<T>();
      position_ = 0;
      std::unique_lock lock(mutex_);
      if (buffer_.empty()) return false;
      taken_ = std::move(buffer_.front().elements);
      pendingWeight_ -= buffer_.front().weight;
      buffer_.pop_front();
      wakeProducers(lock,
                    [this](const WaitingProducer& producer) { return pendingWeight_ < producer.bound; });
      return true;
    }

    std::optional<T> take() {
      if (hasElement()) return std::move(taken_[position_++]);
      std::lock_guard lock(mutex_);
      if (auto error = std::exchange(error_, std::nullopt)) error->raise();
      return std::nullopt;
    }

    /// False if there is already something to take.
    bool park(detail::Waiter consumer) {
      std::lock_guard lock(mutex_);
      if (!buffer_.empty() || termination_) return false;
      consumer_ = std::move(consumer);
      return true;
    }

    /// False if there is room already, or the wait is over before it began. `id` tells this wait from others.
    bool parkProducer(detail::Waiter producer, const void* id, std::size_t bound,
                      const std::stop_token& cancellation) {
      std::lock_guard lock(mutex_);
      if (pendingWeight_ < bound || termination_ || cancellation.stop_requested()) return false;
      producers_.push_back({.waiter = std::move(producer), .id = id, .bound = bound});
      return true;
    }

    void wakeProducer(const void* id) {
      std::unique_lock lock(mutex_);
      wakeProducers(lock, [id](const WaitingProducer& producer) { return producer.id == id; });
    }

   private:
    struct WaitingProducer {
      detail::Waiter waiter;
      const void* id;
      /// What it waits for the pending weight to fall below.
      std::size_t bound;
    };

    /// Resumes those that `isDue` picks, once the lock is released.
    void wakeProducers(std::unique_lock<std::mutex>& lock, auto isDue) {
      std::vector<detail::Waiter> woken;
      std::erase_if(producers_, [&](WaitingProducer& producer) {
        if (!isDue(producer)) return false;
        woken.push_back(std::move(producer.waiter));
        return true;
      });
      lock.unlock();
      for (detail::Waiter& waiter : woken) std::move(waiter).resume();
    }

    static void wake(std::optional<detail::Waiter>& waiter, std::unique_lock<std::mutex>& lock) {
      auto woken = std::exchange(waiter, std::nullopt);
      lock.unlock();
      if (woken) std::move(*woken).resume();
    }

    std::vector<T> taken_;  ///< The consumer's alone, as is its position there.
    std::size_t position_ = 0;
    std::mutex mutex_;
    Batches buffer_;
    /// That of the batches in `buffer_`.
    std::size_t pendingWeight_ = 0;
    std::optional<StreamTermination> termination_;
    std::optional<AnyError> error_;
    std::optional<detail::Waiter> consumer_;
    std::vector<WaitingProducer> producers_;
    std::move_only_function<void(StreamTermination)> handler_;
  };

  struct Park : std::suspend_always {
    State& state;

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> consumer) {
      return state.park(detail::Waiter::of(consumer));
    }
  };

  struct ParkProducer : std::suspend_always {
    State& state;
    std::size_t bound;
    const std::stop_token& cancellation;

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> producer) {
      return state.parkProducer(detail::Waiter::of(producer), this, bound, cancellation);
    }
  };

  explicit AsyncStream(std::shared_ptr<State> state) : state_(std::move(state)) {}

  static Task<std::optional<T>> nextOf(std::shared_ptr<State> state) {
    const std::stop_token& cancellation = co_await cancellationToken();
    if (cancellation.stop_requested() || !state->hasElement()) {
      std::stop_callback onCancel(cancellation, [&state] { state->end(StreamTermination::cancelled); });
      co_await Park{.state = *state};
    }
    co_return state->take();
  }

  static Task<> roomOf(std::shared_ptr<State> state, std::size_t bound) {
    const std::stop_token& cancellation = co_await cancellationToken();
    ParkProducer park{.state = *state, .bound = bound, .cancellation = cancellation};
    std::stop_callback onCancel(cancellation, [&state, &park] { state->wakeProducer(&park); });
    co_await park;
  }

  std::shared_ptr<State> state_;
};

}  // namespace quorvo::platform
