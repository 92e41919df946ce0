#include "ai/connector/streaming/LegacyStreamingActor.h"

namespace quorvo {

using platform::URLError;

namespace {

bool isCancellation(const AnyError& error) {
  const auto* urlError = error.as<URLError>();
  return urlError && urlError->code() == URLError::Code::cancelled;
}

}  // namespace

class LegacyStreamingActor::LegacyStreamingDelegate final : public platform::URLSessionDataDelegate {
 public:
  explicit LegacyStreamingDelegate(std::weak_ptr<LegacyStreamingActor> actor) : actor_(std::move(actor)) {}

  ResponseDisposition didReceiveResponse(DataTask& task, platform::URLResponse response) override {
    auto actor = actor_.lock();
    bool goesOn = actor && actor->receiveResponse(std::move(response), task);
    return goesOn ? ResponseDisposition::allow : ResponseDisposition::cancel;
  }

  void didReceiveData(DataTask& task, std::string_view chunk) override {
    if (auto actor = actor_.lock()) actor->receiveData(chunk, task);
  }

  void didComplete(DataTask& task, std::optional<AnyError> error) override {
    if (auto actor = actor_.lock()) actor->completeTask(task, std::move(error));
  }

 private:
  const std::weak_ptr<LegacyStreamingActor> actor_;
};

LegacyStreamingActor::~LegacyStreamingActor() {
  for (auto& [_, state] : stateByTask_) {
    state.task->cancel();
    if (state.byteContinuation) state.byteContinuation->finish(URLError(URLError::Code::cancelled));
  }
}

Task<LegacyStreamingActor::Stream> LegacyStreamingActor::startStream(
    platform::URLRequest urlRequest, URLResponseConverter urlResponseConverter,
    ErrorFromResponse errorFromResponse) {
  co_return co_await platform::withContinuation<Stream>([&](platform::Continuation<Stream> caller) {
    auto task = session_->dataTask(urlRequest, std::make_shared<LegacyStreamingDelegate>(weak_from_this()));
    StreamState state = {.urlRequest = std::move(urlRequest),
                         .responseContinuation = std::move(caller),
                         .task = task,
                         .urlResponseConverter = std::move(urlResponseConverter),
                         .errorFromResponse = std::move(errorFromResponse)};
    queue_->sync([&] { stateByTask_.emplace(task.get(), std::move(state)); });
    task->resume();
  });
}

bool LegacyStreamingActor::receiveResponse(platform::URLResponse response, DataTask& task) {
  return queue_->sync([&] {
    auto entry = stateByTask_.find(&task);
    if (entry == stateByTask_.end()) return false;
    StreamState& state = entry->second;

    platform::HTTPURLResponse head;
    try {
      head = state.urlResponseConverter(response, state.urlRequest);
    } catch (...) {
      state.responseContinuation.fail(AnyError::current());
      stateByTask_.erase(entry);
      return false;
    }

    if (head.isSuccess()) {
      auto [bytes, producer] = platform::AsyncBytes::make(state.task);
      state.byteContinuation = std::move(producer);
      state.responseContinuation.resume(
          Stream{std::move(bytes), std::move(head), state.urlRequest, cancelAction(state.task)});
    } else {
      state.collectingErrorBody = true;
      state.storedURLResponse = std::move(response);
    }
    return true;
  });
}

void LegacyStreamingActor::receiveData(std::string_view chunk, DataTask& task) {
  queue_->sync([&] {
    auto entry = stateByTask_.find(&task);
    if (entry == stateByTask_.end()) return;
    StreamState& state = entry->second;
    if (state.byteContinuation) return state.byteContinuation->yield(chunk);
    // The transfer ends at the limit; its completion makes the error of what was kept.
    if (!state.errorBody.add(chunk)) state.task->cancel();
  });
}

void LegacyStreamingActor::completeTask(DataTask& task, std::optional<AnyError> error) {
  auto entry = queue_->sync([&] { return stateByTask_.extract(&task); });
  if (!entry) return;
  StreamState& state = entry.mapped();

  if (state.byteContinuation)
    state.byteContinuation->finish(error && isCancellation(*error) ? std::nullopt : std::move(error));
  else if (state.collectingErrorBody)
    state.responseContinuation.fail(state.errorOfFailedAnswer());
  else
    state.responseContinuation.fail(error.value_or(URLError(URLError::Code::badServerResponse)));
}

std::function<void()> LegacyStreamingActor::cancelAction(std::weak_ptr<DataTask> task) {
  return [weakActor = weak_from_this(), weakTask = std::move(task)] {
    auto running = weakTask.lock();
    if (!running) return;
    running->cancel();
    if (auto actor = weakActor.lock()) actor->finishStream(*running);
  };
}

AnyError LegacyStreamingActor::StreamState::errorOfFailedAnswer() {
  try {
    platform::HTTPURLResponse head = urlResponseConverter(*storedURLResponse, urlRequest);
    return errorFromResponse(Data(errorBody.take()), head, urlRequest);
  } catch (...) {
    return AnyError::current();
  }
}

}  // namespace quorvo
