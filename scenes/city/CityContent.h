#pragma once
// The static city of MainPlay as content (content/city/city.json): ground, streets, kerbed
// blocks, buildings, parks, squares, the police station, the harbour and sea, the airfield, the
// train line, the street props and the named spawn points. Checked when loaded; a bad entry is named in the error,
// e.g. "content/city/city.json: buildings[12]: size must be positive".
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct CityBox {
  std::string name;
  pd::Vector3 center;
  pd::Vector3 size;
  float yaw = 0;  // degrees about the vertical
  pd::Color color = pd::Color::gray();
};

struct CityStreet {
  std::string name;
  pd::Vector2 from, to;  // x, z
  float width = 0;
};

// A kind of street prop (lamp, bench, bin, sign, hydrant): the box it fills, drawn as that shape
// where no model stands for it, its tag and its usual colour.
struct CityPropKind {
  std::string name;
  pd::Vector3 size;
  bool cylinder = false;
  // The part a car or the officer runs into, in the box's frame (a lamp's post, not its arm).
  pd::Vector3 solidCenter, solidSize;
  std::string tag;
  pd::Color color = pd::Color::gray();
};

// One prop on the pavement: `position` is the middle of the ground its box stands on.
struct CityProp {
  std::string name;
  size_t kind = 0;  // into CityContent::propKinds
  pd::Vector3 position;
  float yaw = 0;
  pd::Color color = pd::Color::gray();
};

struct CitySpawn {
  std::string name;
  pd::Vector3 position;
  float yaw = 0;
};

struct CityContent {
  std::string name;
  CityBox ground;
  CityBox sea;
  CityBox policeStation;
  std::vector<CityStreet> streets;
  std::vector<CityBox> blocks;
  std::vector<CityBox> buildings;
  std::vector<CityBox> parks;
  std::vector<CityBox> trees;
  std::vector<CityBox> squares;
  std::vector<CityBox> quays;
  std::vector<CityBox> airfieldSurfaces;
  std::vector<CityBox> airfieldBuildings;
  std::vector<pd::Vector3> railPath;
  std::vector<CityBox> stations;
  std::vector<CitySpawn> spawns;
  std::vector<CityPropKind> propKinds;
  std::vector<CityProp> props;

  // `source` names the file in errors. False with `error` set when the text is not a valid city.
  static bool Parse(std::string_view text, std::string_view source, CityContent& out, std::string& error);
  static bool Load(const std::string& path, CityContent& out, std::string& error);
  // content/city/city.json of this build.
  static std::string DefaultPath();
  // The city of this build, loaded once per process; nullptr (and `error`) when it is broken.
  static const CityContent* Default(std::string* error = nullptr);

  const CitySpawn* FindSpawn(std::string_view spawnName) const;
};

}  // namespace game
