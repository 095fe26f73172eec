// Any text read as the player's key bindings file: it is accepted or refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::input::BindingsFile bindings;
  std::string error;
  pd::input::ParseBindings(std::string(reinterpret_cast<const char*>(data), size), bindings, error);
  return 0;
}
