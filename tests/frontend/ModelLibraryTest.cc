// The game's models load from content/models, a damaged model file is refused with its reason, and
// the table of which objects are drawn as which model keeps its good entries and names its bad ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frontend/ModelLibrary.h"

namespace pd::render {
namespace {

// Two tests run the model loaders over the shipped content and over damaged input. The first turns
// models.json into rules with ReadModelTable, loads the .glb behind each name a rule gives, and
// checks the vertices of certain models through DecodePart. The second spoils copies of one good
// file in memory, hands them to ReadGlb, gives ReadModelTable bad entries, and compares the
// reasons reported. Bytes returns an empty vector when a file cannot be opened.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(ModelLibrary, EveryModelTheTableNamesLoadsWithItsPartsAndSizes) {
  std::ifstream f(std::string(PD_SOURCE_DIR) + "/content/models/models.json");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> errors;
  ModelTable table = ReadModelTable(text, "models.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(table.facades.empty());
  const std::vector<ModelRule>& rules = table.rules;
  ASSERT_GE(rules.size(), 5u);
  for (const ModelRule& r : rules) {
    // The figures drawn in a seat or in a pose load as models too.
    std::vector<std::string> more;
    if (!r.seated.empty()) more.push_back(r.seated);
    if (!r.door.empty()) more.push_back(r.door);
    for (const auto& pose : r.poses) more.push_back(pose.second);
    for (const std::string& name : more) {
      MeshData m;
      std::string error;
      ASSERT_TRUE(ReadGlbFile(std::string(PD_SOURCE_DIR) + "/content/models/" + name + ".glb", m, error)) << error;
      EXPECT_GT(m.i.size(), 3u * 50) << name;
    }
    MeshData m;
    std::string error;
    ASSERT_TRUE(ReadGlbFile(std::string(PD_SOURCE_DIR) + "/content/models/" + r.model + ".glb", m, error)) << error;
    // Three indices make a triangle, so this asks for more than 50 triangles; a plain box has 12,
    // or 36 indices, and would fail.
    EXPECT_GT(m.i.size(), 3u * 50) << r.model << ": a model, not a box";
    EXPECT_EQ(m.i.size() % 3, 0u);
    if (r.model == "officer") {
      EXPECT_NEAR(m.min.y, 0.f, 0.01f) << "stands on the ground";
      EXPECT_NEAR(m.max.y, 1.85f, 0.1f) << "a man's height with his cap";
      // Both legs turn about the hips and the gun arm about the shoulder; the cap stays on.
      float hip[3] = {0, 0, 0}, shoulder = 0;
      bool capMoves = false;
      for (const MeshVertex& v : m.v) {
        PartCode part = DecodePart(v.material);
        // The limb's own value is the index, and slots 1 and 2 are read below, so the two legs
        // must keep those values and fit the three slots. Each leg vertex overwrites the one
        // before; a leg with no vertices leaves 0 and fails the 0.91 check.
        if (part.limb == Limb::LeftLeg || part.limb == Limb::RightLeg) hip[static_cast<int>(part.limb)] = part.joint;
        if (part.limb == Limb::GunArm) shoulder = part.joint;
        // && binds before |=, so a single vertex above 1.7 that belongs to a limb sets the flag
        // for good.
        capMoves |= v.p[1] > 1.7f && part.limb != Limb::None;
        EXPECT_LE(part.material, static_cast<int>(PartMaterial::Glass));
      }
      EXPECT_NEAR(hip[1], 0.91f, 0.02f);
      EXPECT_NEAR(hip[2], 0.91f, 0.02f);
      EXPECT_NEAR(shoulder, 1.41f, 0.05f);
      EXPECT_FALSE(capMoves);
    }
    if (r.model == "police_car" || r.model == "sedan" || r.model == "hatchback" || r.model == "van") {
      // The driver's door hangs on one hinge at its front edge, on the driver's (-x) side, and
      // nothing else of the car swings.
      float hinge = 0, rear = 1e9f;
      int doorVertices = 0;
      for (const MeshVertex& v : m.v) {
        PartCode part = DecodePart(v.material);
        if (part.limb == Limb::None) continue;
        ASSERT_EQ(part.limb, Limb::Door) << r.model;
        // The first door vertex sets the hinge, and the exact comparison after it makes the other
        // door vertices share that same joint value.
        if (doorVertices++ == 0) hinge = part.joint;
        EXPECT_EQ(part.joint, hinge) << r.model;
        EXPECT_LT(v.p[0], -0.6f) << r.model << ": on the driver's side";
        EXPECT_LE(v.p[2], hinge + 0.01f) << r.model << ": behind its hinge";
        rear = std::min(rear, v.p[2]);
      }
      EXPECT_GT(doorVertices, 0) << r.model;
      // The length runs from the hinge back to the rearmost door vertex: a hinge at 0.9 with its
      // rear at -0.1 gives 1.0, inside the allowed 0.8 to 1.2.
      EXPECT_NEAR(hinge - rear, 1.0f, 0.2f) << r.model << ": a door's length";
      EXPECT_GT(hinge, m.min.z + 1.f) << r.model;
    }
    if (r.model == "police_car") {
      bool red = false, blue = false;
      for (const MeshVertex& v : m.v) {
        // The stored value is compared without DecodePart, so a vertex counts only when it holds
        // the bare material code.
        red |= v.material == static_cast<float>(PartMaterial::FlashRed);
        blue |= v.material == static_cast<float>(PartMaterial::FlashBlue);
      }
      EXPECT_TRUE(red && blue) << "the light bar has both halves";
      EXPECT_NEAR(m.max.z - m.min.z, 4.2f, 0.1f);
    }
  }
}

TEST(ModelLibrary, DamagedFilesAndEntriesAreRefusedWithTheReason) {
  std::vector<uint8_t> good = Bytes(std::string(PD_SOURCE_DIR) + "/content/models/officer.glb");
  // The edits below reach as far as byte 21, so a missing or tiny file must stop the test here.
  ASSERT_GT(good.size(), 100u);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'x';
  std::vector<uint8_t> badJson = good;
  // A GLB file has a 12-byte header and an 8-byte chunk header before its JSON, so byte 21 is the
  // second character of the JSON text, and the magic at the start stays good.
  badJson[21] = '#';
  for (const Case& c : {Case{"cut in half", cut, "binary chunk runs past the file"},
                        Case{"not glTF", badMagic, "not a glTF 2.0 binary"},
                        Case{"empty", {}, "not a glTF 2.0 binary"},
                        Case{"broken JSON", badJson, "glTF JSON"}}) {
    MeshData m;
    std::string error;
    EXPECT_FALSE(ReadGlb(c.bytes, m, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }

  std::vector<std::string> errors;
  auto rules = ReadModelTable(R"({"models": [
      {"object": "Car", "model": "sedan", "hide": ["body"]},
      {"model": "van"},
      {"object": "Walker", "model": "../../etc/passwd"},
      {"child": "LightBar", "model": "police_car", "flash": "yes"},
      {"object": "Guard", "model": "officer", "poses": {"Salute": "../salute"}},
      {"object": "Officer", "model": "officer", "door": "../../door"}]})",
                              "models.json", errors).rules;
  // Of the six entries only models[0] is kept. Errors follow the order of the entries, so
  // errors[k] belongs to models[k + 1]: errors[4] is the door given as a path, errors[3] the pose.
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].model, "sedan");
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[4].find("models[5]: a model is a plain name"), std::string::npos) << errors[4];
  EXPECT_NE(errors[3].find("poses"), std::string::npos) << errors[3];
  // The last two messages have been checked above, so they are dropped, leaving those for
  // models[1] to models[3].
  errors.pop_back();
  errors.pop_back();
  EXPECT_EQ(rules[0].hide, std::vector<std::string>{"body"});
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("models[1]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("plain name"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("flash"), std::string::npos) << errors[2];

  // Effects: an unknown kind and an entry naming no object are left out with where they stand.
  errors.clear();
  ModelTable fx = ReadModelTable(R"({"models": [], "effects": [{"object": "HydrantWaterStream", "effect": "water"},
      {"object": "flame", "effect": "fire"}, {"effect": "smoke"}]})", "models.json", errors);
  ASSERT_EQ(fx.effects.size(), 1u);
  EXPECT_EQ(fx.effects[0].kind, EffectKind::Water);
  // Both messages concern effects, so an empty models list is itself no error.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("effects[1]: effect \"fire\" is not one of"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("effects[2]"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace pd::render
