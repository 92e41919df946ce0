#include "sdk/foundation/concurrency/Queues.h"

#include "platform/base/Immortal.h"
#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {
namespace {

using platform::DispatchQueue;
using platform::immortal;
using platform::Queue;

std::string labelBelow(const Queue& target, std::string_view label) {
  return (target->label() + '.').append(label);
}

}  // namespace

const Queue& rootQueue() {
  static auto& queue = immortal<Queue>(DispatchQueue::concurrent(libraryNamePrefix));
  return queue;
}

const Queue& xpcQueue() {
  static auto& queue = immortal<Queue>(makeSerialQueue("xpc", rootQueue()));
  return queue;
}

const Queue& fileStorageQueue() {
  static auto& queue =
      immortal<Queue>(DispatchQueue::concurrent(labelBelow(rootQueue(), "fileStorage"), rootQueue()));
  return queue;
}

Queue makeSerialQueue(std::string_view label, const Queue& target) {
  return DispatchQueue::serial(labelBelow(target, label), target);
}

void dispatchToMainQueue(platform::Work work) { DispatchQueue::main()->async(std::move(work)); }

}  // namespace quorvo
