#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/system/FileHandle.h"
#include "sdk/foundation/concurrency/Atomic.h"

namespace quorvo {

/// The system's types that `RetroactiveConformacne` lends an interface to.
template <class T>
concept RetroactiveConformacneObject = std::same_as<T, platform::FileHandle>;

template <class Object>
struct RetroactiveConformacne {
  std::shared_ptr<Object> object;
};

/// Around a cell that holds a file handle, it is a text output stream that any thread may write to.
template <RetroactiveConformacneObject Handle>
struct RetroactiveConformacne<Atomic<Handle>> {
  std::shared_ptr<Atomic<Handle>> object;

  /// The bytes of one call stay together. Throws the file's error.
  void write(std::string_view text) const {
    object->mutate([text](Handle& handle) { handle.write(text); });
  }

  /// Each item, each separator and the terminator is a `write` of its own.
  void print(std::initializer_list<std::string_view> items, std::string_view separator = " ",
             std::string_view terminator = "\n") const {
    for (const std::string_view& item : items) {
      if (&item != items.begin()) write(separator);
      write(item);
    }
    write(terminator);
  }
};

}  // namespace quorvo
