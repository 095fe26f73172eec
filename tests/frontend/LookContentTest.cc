// The city's light model reads from content/city/look.json, and a damaged file is reported with
// where each fault stands while the rest of it still lights the city.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/LookContent.h"

namespace pd::render {
namespace {

TEST(LookContent, TheCitysFileGivesDayAndNightAndAFaultyOneSaysWhere) {
  std::ifstream f(std::string(PD_SOURCE_DIR) + "/content/city/look.json");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> errors;
  RenderLook base;
  base.seaLevel = 1.5f;
  LookContent look = ReadLook(text, "look.json", base, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Night is darker than day under the same model, and what the file does not give stays.
  EXPECT_LT(look.night.sunIntensity, look.day.sunIntensity);
  EXPECT_LT(look.night.skyColor.b, look.day.skyColor.b);
  EXPECT_FLOAT_EQ(look.night.seaLevel, 1.5f);
  EXPECT_NEAR(look.day.sunDirection.magnitude(), 1.f, 1e-4f);

  errors.clear();
  LookContent bad = ReadLook(R"({"light": {"day": {"sky": [0.5, 2, 0.5], "ambient": [0.4, 0.4, 0.4],
      "sunDirection": [0, 1, 0], "sun": [1, 1, 1], "sunStrength": 1, "sea": [0, 0, 1]}},
      "glow": {"window": [1, 0.8, 0.5], "lantern": [1, 0.8, 0.5], "lampPool": [0.5, 0.4, 0.2]}})",
                             "look.json", base, errors);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("light.day.sky"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("light.day.sunDirection: the light must come down"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("light.night"), std::string::npos) << errors[2];
  // What was sound is used; the faulty values keep the built-in ones.
  EXPECT_FLOAT_EQ(bad.day.ambientLight.r, 0.4f);
  EXPECT_FLOAT_EQ(bad.day.skyColor.g, base.skyColor.g);
  EXPECT_FLOAT_EQ(bad.litWindow.g, 0.8f);
}

}  // namespace
}  // namespace pd::render
