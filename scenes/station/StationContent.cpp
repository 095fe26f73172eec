/*
 * Reads the station's JSON document into a StationContent: the hall under "interior" and the
 * places outside under "city". Parse walks the two sections in turn, and small helpers each read
 * one kind of value into an out parameter. They all share one reader, which gathers the errors, so
 * a bad field does not keep the later ones from being read. Parse hands the gathered errors over
 * at the end.
 */
#include "scenes/station/StationContent.h"

#include "platform/content/ContentReader.h"
#include "scenes/CoreContent.h"

namespace game {

namespace {

constexpr double kLargest = 2000.0;  // metres: no box or volume of the station is larger

// The lower limit of 0.01 rules out flat and negative sizes, which could not work as a box or a
// volume.
void Size(pd::ContentReader& r, const nlohmann::json& obj, std::string_view key, std::string_view entry,
          pd::Vector3& out) {
  if (const nlohmann::json* v = r.Find(obj, key, entry, true))
    r.Vector3(*v, pd::ContentReader::Join(entry, key), 0.01, kLargest, out);
}

void Volume(pd::ContentReader& r, const nlohmann::json& obj, std::string_view key, std::string_view entry,
            StationVolume& out) {
  // The path names the field in errors: entry "interior" and key "exit" give "interior.exit", and
  // its size is then "interior.exit.size".
  std::string at = pd::ContentReader::Join(entry, key);
  if (const nlohmann::json* v = r.Object(obj, key, entry)) {
    r.Position(*v, "center", at, out.center);
    Size(r, *v, "size", at, out.size);
  }
}

void Box(pd::ContentReader& r, const nlohmann::json& v, const std::string& at, StationBox& out) {
  r.Text(v, "name", at, out.name, true, true);
  r.Position(v, "center", at, out.center);
  Size(r, v, "size", at, out.size);
  r.Colour(v, "color", at, out.color);
  r.Bool(v, "lamp", at, out.lamp, false);
}

void Boxes(pd::ContentReader& r, const nlohmann::json& obj, std::string_view key, std::string_view entry,
           std::vector<StationBox>& out) {
  r.Each(obj, key, entry, [&](const nlohmann::json& v, const std::string& at) {
    // A fresh box for each entry, so a field missing from one never takes the value of the box
    // before it. The box is added even if a field was bad; the error is kept in the reader.
    StationBox b;
    Box(r, v, at, b);
    out.push_back(b);
  });
}

void Yaw(pd::ContentReader& r, const nlohmann::json& obj, std::string_view key, std::string_view entry, float& out) {
  // Degrees; a full turn either way is allowed, so -90 and 270 are both accepted.
  r.Number(obj, key, entry, -360.0, 360.0, out);
}

}  // namespace

bool StationContent::Parse(const nlohmann::json& doc, std::string_view where, StationContent& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  int version = 0;
  // Read only for its range check: 1 is the one version accepted, and the value is not used
  // afterwards.
  r.Int(doc, "version", "", 1, 1, version);
  if (const nlohmann::json* in = r.Object(doc, "interior", "")) {
    if (const nlohmann::json* f = r.Object(*in, "floor", "interior")) Box(r, *f, "interior.floor", out.floor);
    Boxes(r, *in, "walls", "interior", out.walls);
    Boxes(r, *in, "props", "interior", out.props);
    r.Position(*in, "chair", "interior", out.chair);
    Yaw(r, *in, "chairYaw", "interior", out.chairYaw);
    r.Position(*in, "standPoint", "interior", out.standPoint);
    Yaw(r, *in, "standYaw", "interior", out.standYaw);
    r.Position(*in, "deskCamera", "interior", out.deskCamera);
    r.Position(*in, "deskCameraLookAt", "interior", out.deskCameraLookAt);
    Volume(r, *in, "exit", "interior", out.exit);
    r.Position(*in, "guard", "interior", out.guard);
    Yaw(r, *in, "guardYaw", "interior", out.guardYaw);
    Volume(r, *in, "saluteVolume", "interior", out.saluteVolume);
    if (const nlohmann::json* clip = r.Find(*in, "chairGetUpClip", "interior", true))
      out.chairGetUpClip = content::ReadClip(r, *clip, "interior.chairGetUpClip");
  }
  if (const nlohmann::json* city = r.Object(doc, "city", "")) {
    Volume(r, *city, "door", "city", out.door);
    Volume(r, *city, "tutorialEnd", "city", out.tutorialEnd);
    r.Position(*city, "stationPoint", "city", out.stationPoint);
    r.Position(*city, "officerAfterTutorial", "city", out.officerAfterTutorial);
    Yaw(r, *city, "officerAfterTutorialYaw", "city", out.officerAfterTutorialYaw);
    Size(r, *city, "tutorialCarVolume", "city", out.tutorialCarVolume);
    r.Position(*city, "endCamera", "city", out.endCamera);
  }
  // Appended, so errors the caller already had stay in the list. On false, out may still hold the
  // fields that were read.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
