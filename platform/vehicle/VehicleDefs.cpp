/*
 * Pairs each JSON key with a member pointer and its allowed range, one table per vehicle kind, and
 * drives both reading and checking from those tables. Parse sends a document through ReadKind kind
 * by kind, writing into the caller's definitions and gathering errors. Check turns the current
 * values back into JSON and sends them through the same ReadKind, so both hold to the same limits.
 * Install keeps a copy in an engine system, and Of hands that copy back or falls to shared
 * defaults. A new field needs a row in its table, or content that names it is refused and Check
 * passes over it.
 */
#include "platform/vehicle/VehicleDefs.h"

#include <tuple>

#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace pd {

namespace {

// Each kind's fields with the range content and Check() hold them to.
template <class D>
struct Fields {
  // Each row is key, member, lowest and highest value, in that order; the loops below unpack it by
  // position.
  std::vector<std::tuple<const char*, float D::*, double, double>> numbers;
  // One pair of limits serves the whole vector, so its components cannot have ranges of their own.
  std::vector<std::tuple<const char*, Vector3 D::*, double, double>> vectors;
};

constexpr double kMass[] = {1.0, 100000.0};       // kg
constexpr double kForce[] = {0.0, 1e7};           // newtons
constexpr double kSize[] = {0.05, 50.0};          // metres, each side of a collider
constexpr double kOffset[] = {-20.0, 20.0};       // metres from the body's origin
constexpr double kDrag[] = {0.0, 50.0};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays good and no start-up order between source files matters.
const Fields<CarDef>& CarFields() {
  static const Fields<CarDef> f{{{"mass", &CarDef::mass, kMass[0], kMass[1]},
                                 {"drag", &CarDef::drag, kDrag[0], kDrag[1]},
                                 {"angularDrag", &CarDef::angularDrag, kDrag[0], kDrag[1]},
                                 {"rideHeight", &CarDef::rideHeight, 0.0, 10.0},
                                 {"maxHealth", &CarDef::maxHealth, 1.0, 1e6},
                                 {"wheelRadius", &CarDef::wheelRadius, 0.05, 3.0},
                                 {"halfTrack", &CarDef::halfTrack, 0.0, 10.0},
                                 {"axleOffset", &CarDef::axleOffset, 0.0, 20.0},
                                 {"wheelMount", &CarDef::wheelMount, -5.0, 5.0}},
                                {{"body", &CarDef::body, kSize[0], kSize[1]}}};
  return f;
}

const Fields<BikeDef>& BikeFields() {
  static const Fields<BikeDef> f{{{"mass", &BikeDef::mass, kMass[0], kMass[1]},
                                  {"drag", &BikeDef::drag, kDrag[0], kDrag[1]},
                                  {"angularDrag", &BikeDef::angularDrag, kDrag[0], kDrag[1]},
                                  {"rideHeight", &BikeDef::rideHeight, 0.0, 10.0},
                                  {"engineForce", &BikeDef::engineForce, kForce[0], kForce[1]},
                                  {"brakeForce", &BikeDef::brakeForce, kForce[0], kForce[1]},
                                  {"handbrakeForce", &BikeDef::handbrakeForce, kForce[0], kForce[1]},
                                  {"maxSpeed", &BikeDef::maxSpeed, 1.0, 1000.0},
                                  {"stiffness", &BikeDef::stiffness, 1.0, 1e7},
                                  {"damping", &BikeDef::damping, 0.0, 1e6},
                                  {"rollInfluence", &BikeDef::rollInfluence, 0.0, 1.0},
                                  {"uprightStrength", &BikeDef::uprightStrength, 0.0, 1e4},
                                  {"uprightDamping", &BikeDef::uprightDamping, 0.0, 1e4},
                                  {"wheelRadius", &BikeDef::wheelRadius, 0.05, 3.0},
                                  {"axleOffset", &BikeDef::axleOffset, 0.0, 20.0},
                                  {"wheelMount", &BikeDef::wheelMount, -5.0, 5.0}},
                                 {{"body", &BikeDef::body, kSize[0], kSize[1]}}};
  return f;
}

// The axle positions are signed here, unlike the car's axleOffset. The car uses one distance for
// both ends (1.35 gives +1.35 and -1.35), while each trailer axle has its own place and may lie
// behind the middle, as -1.6 and -2.8 do.
const Fields<TrailerDef>& TrailerFields() {
  static const Fields<TrailerDef> f{{{"mass", &TrailerDef::mass, kMass[0], kMass[1]},
                                     {"angularDrag", &TrailerDef::angularDrag, kDrag[0], kDrag[1]},
                                     {"rideHeight", &TrailerDef::rideHeight, 0.0, 10.0},
                                     {"wheelRadius", &TrailerDef::wheelRadius, 0.05, 3.0},
                                     {"halfTrack", &TrailerDef::halfTrack, 0.0, 10.0},
                                     {"frontAxle", &TrailerDef::frontAxle, kOffset[0], kOffset[1]},
                                     {"rearAxle", &TrailerDef::rearAxle, kOffset[0], kOffset[1]},
                                     {"wheelMount", &TrailerDef::wheelMount, -5.0, 5.0}},
                                    {{"body", &TrailerDef::body, kSize[0], kSize[1]},
                                     {"hitchPoint", &TrailerDef::hitchPoint, kOffset[0], kOffset[1]}}};
  return f;
}

const Fields<HelicopterDef>& HelicopterFields() {
  static const Fields<HelicopterDef> f{{{"mass", &HelicopterDef::mass, kMass[0], kMass[1]},
                                        {"drag", &HelicopterDef::drag, kDrag[0], kDrag[1]},
                                        {"angularDrag", &HelicopterDef::angularDrag, kDrag[0], kDrag[1]},
                                        {"skidHeight", &HelicopterDef::skidHeight, 0.0, 10.0}},
                                       {{"body", &HelicopterDef::body, kSize[0], kSize[1]}}};
  return f;
}

// The empty second list means no vector fields. A jet pack has no angularDrag either, so content
// that sets one is told it is not a field of a jetPack.
const Fields<JetPackDef>& JetPackFields() {
  static const Fields<JetPackDef> f{{{"mass", &JetPackDef::mass, kMass[0], kMass[1]},
                                     {"drag", &JetPackDef::drag, kDrag[0], kDrag[1]},
                                     {"radius", &JetPackDef::radius, 0.05, 5.0},
                                     {"height", &JetPackDef::height, 0.1, 10.0}},
                                    {}};
  return f;
}

// The wing has its own lower limit of 0.01 m, so it may be thinner than the 0.05 m that the
// fuselage and the other colliders stop at.
const Fields<AeroplaneDef>& AeroplaneFields() {
  static const Fields<AeroplaneDef> f{{{"mass", &AeroplaneDef::mass, kMass[0], kMass[1]},
                                       {"angularDrag", &AeroplaneDef::angularDrag, kDrag[0], kDrag[1]},
                                       {"rideHeight", &AeroplaneDef::rideHeight, 0.0, 10.0},
                                       {"gearLength", &AeroplaneDef::gearLength, 0.01, 5.0},
                                       {"gearStiffness", &AeroplaneDef::gearStiffness, 1.0, 1e7},
                                       {"gearDamping", &AeroplaneDef::gearDamping, 0.0, 1e6},
                                       {"gearGrip", &AeroplaneDef::gearGrip, 0.0, 10.0},
                                       {"wheelRadius", &AeroplaneDef::wheelRadius, 0.05, 3.0}},
                                      {{"fuselage", &AeroplaneDef::fuselage, kSize[0], kSize[1]},
                                       {"wing", &AeroplaneDef::wing, 0.01, kSize[1]}}};
  return f;
}

// A negative floatHeight is allowed and puts the hull's origin below the level it is placed at.
const Fields<BoatDef>& BoatFields() {
  static const Fields<BoatDef> f{{{"mass", &BoatDef::mass, kMass[0], kMass[1]},
                                  {"angularDrag", &BoatDef::angularDrag, kDrag[0], kDrag[1]},
                                  {"floatHeight", &BoatDef::floatHeight, -5.0, 5.0}},
                                 {{"hull", &BoatDef::hull, kSize[0], kSize[1]}}};
  return f;
}

// The definitions one engine run was given.
struct HeldDefs : EngineSystem {
  VehicleDefs defs;
};

template <class D>
void ReadKind(ContentReader& r, const nlohmann::json& doc, const char* kind, const Fields<D>& fields, D& out) {
  // A document without this kind leaves `out` as it was, which is how the defaults survive.
  const nlohmann::json* obj = r.Object(doc, kind, "", false);
  if (!obj) return;
  // Looks for keys that match no row, so a misspelling such as "mas" is reported instead of
  // quietly leaving the default mass in place.
  for (const auto& [key, value] : obj->items()) {
    bool known = false;
    for (const auto& n : fields.numbers) known = known || key == std::get<0>(n);
    for (const auto& v : fields.vectors) known = known || key == std::get<0>(v);
    if (!known) r.Fail(ContentReader::Join(kind, key), "is not a field of a " + std::string(kind));
  }
  // Writes straight into the definition through the member pointer. The closing false makes the
  // field optional, so an absent key changes nothing.
  for (const auto& [key, member, lo, hi] : fields.numbers) r.Number(*obj, key, kind, lo, hi, out.*member, false);
  for (const auto& [key, member, lo, hi] : fields.vectors)
    if (const nlohmann::json* v = r.Find(*obj, key, kind, false)) r.Vector3(*v, ContentReader::Join(kind, key), lo, hi, out.*member);
}

// Checks values already in memory by writing them out as content and reading them back, which
// spares a second set of range tests that could drift from the first.
template <class D>
void CheckKind(ContentReader& r, const char* kind, const Fields<D>& fields, const D& def) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [key, member, lo, hi] : fields.numbers) obj[key] = def.*member;
  for (const auto& [key, member, lo, hi] : fields.vectors) {
    const Vector3& v = def.*member;
    // Three numbers in braces become a JSON array, the form in which ReadKind hands a vector to
    // the reader.
    obj[key] = {v.x, v.y, v.z};
  }
  // ReadKind needs somewhere to write and `def` is const, so it gets a throwaway copy; only the
  // errors left in `r` matter.
  D scratch = def;
  // The inner pair starts with a string, so this makes an object with one key, the kind. Errors
  // then carry the same path as in a file, such as car.mass.
  ReadKind(r, nlohmann::json{{kind, obj}}, kind, fields, scratch);
}

}  // namespace

// The reference points at the engine's own copy or at defaults shared by all engines. A later
// Install changes the engine's copy in place, so copy a value that has to stay as it was.
const VehicleDefs& VehicleDefs::Of(const Engine& engine) {
  static const VehicleDefs defaults;
  const HeldDefs* held = engine.GetSystem<HeldDefs>();
  return held ? held->defs : defaults;
}

// A second call overwrites the system already there, so an engine holds one set. Vehicles already
// built keep the values that were copied into them. Ranges are not tested here; that is Check's
// part.
void VehicleDefs::Install(Engine& engine, const VehicleDefs& defs) {
  HeldDefs* held = engine.GetSystem<HeldDefs>();
  if (!held) held = &engine.AddSystem<HeldDefs>();
  held->defs = defs;
}

std::vector<std::string> VehicleDefs::Check() const {
  // The same reading as a file's, over the definitions as they stand.
  ContentReader r{"vehicle definitions"};
  // The kind names must match those in Parse, since they form the error paths. A car with mass 0.5
  // fails under car.mass, because the lowest mass is 1; an empty result means every listed field
  // is in range.
  CheckKind(r, "car", CarFields(), car);
  CheckKind(r, "bike", BikeFields(), bike);
  CheckKind(r, "trailer", TrailerFields(), trailer);
  CheckKind(r, "helicopter", HelicopterFields(), helicopter);
  CheckKind(r, "jetPack", JetPackFields(), jetPack);
  CheckKind(r, "aeroplane", AeroplaneFields(), aeroplane);
  CheckKind(r, "boat", BoatFields(), boat);
  return r.errors();
}

// Adds its errors after those already in `errors`, while the result speaks for this document
// alone. Fields that read well are written to `out` even when the result is false.
bool VehicleDefs::Parse(const nlohmann::json& doc, std::string_view where, VehicleDefs& out,
                        std::vector<std::string>& errors) {
  ContentReader r{std::string(where)};
  const nlohmann::json* version = r.Find(doc, "version", "", true);
  // The type is tested before the value because get<int> throws on a string. Both "1" and 1.0 are
  // refused, since neither is stored as an integer. The kinds are still read after a wrong
  // version, so one pass reports all the problems.
  if (version && !(version->is_number_integer() && version->get<int>() == 1)) r.Fail("version", "must be 1");
  ReadKind(r, doc, "car", CarFields(), out.car);
  ReadKind(r, doc, "bike", BikeFields(), out.bike);
  ReadKind(r, doc, "trailer", TrailerFields(), out.trailer);
  ReadKind(r, doc, "helicopter", HelicopterFields(), out.helicopter);
  ReadKind(r, doc, "jetPack", JetPackFields(), out.jetPack);
  ReadKind(r, doc, "aeroplane", AeroplaneFields(), out.aeroplane);
  ReadKind(r, doc, "boat", BoatFields(), out.boat);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace pd
