// Any text read as the city's content file: it is accepted or refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenes/city/CityContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::CityContent city;
  std::string error;
  game::CityContent::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", city, error);
  return 0;
}
