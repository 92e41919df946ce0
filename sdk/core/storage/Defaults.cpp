/*
 * Chooses, anew on each call, the store for the library's own keys.
 */
#include "sdk/core/storage/Defaults.h"

namespace quorvo {

std::shared_ptr<platform::UserDefaults> libraryDefaults() {
  auto suite = platform::UserDefaults::suite("com.quorvo.defaults");
  return suite ? suite : platform::UserDefaults::standard();
}

}  // namespace quorvo
