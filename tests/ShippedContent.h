#pragma once
// The content files this build ships, read straight from the source tree (PD_CONTENT_DIR), for the
// tests that check them or damage a copy.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace pd::testing {

// content/<relative>, parsed (a file that is not JSON throws, failing the test).
inline nlohmann::json Shipped(const std::string& relative) {
  std::ifstream in(std::string(PD_CONTENT_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

// Content errors one a line, for an expectation's message.
inline std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

}  // namespace pd::testing
