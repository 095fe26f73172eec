#pragma once
// Checked reading of one content file's JSON. Every getter takes the entry's path for messages
// ("states[2]") and either stores a value of the right type, finite and inside its range, or leaves
// the output as it was and notes the problem as "<file>: <entry>: <what>". Nothing here throws.
//
//   ContentReader r("content/core/intro.json");
//   r.Number(doc, "cityIntroSeconds", "", 0.1, 3600, out.cityIntroSeconds);
//   if (!r.ok()) ... r.errors() ...
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace pd {

class ContentReader {
 public:
  using json = nlohmann::json;
  // Positions and sizes in metres are taken up to this far from the origin: a city is a few
  // kilometres across, and far beyond this floats lose the precision physics and navigation need.
  static constexpr double kMaxMetres = 20000.0;

  // How a problem reads: "<file>: <entry>: <what>", or as one sentence, "<file>: <entry> <what>"
  // ("content/map/map.json: mapCamera.height must be positive") for a file whose messages were always
  // written so.
  enum class Wording { Colon, Sentence };

  explicit ContentReader(std::string file, Wording wording = Wording::Colon)
      : file_(std::move(file)), wording_(wording) {}

  const std::string& file() const { return file_; }
  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  void Fail(std::string_view entry, std::string_view what);

  // "entry.key" (or "key" at the top).
  static std::string Join(std::string_view entry, std::string_view key);
  static std::string Index(std::string_view entry, size_t i);

  // The value under `key` of an object; nullptr (noted when required) when absent or when `obj`
  // is not an object.
  const json* Find(const json& obj, std::string_view key, std::string_view entry, bool required);
  // The object / list under `key`, or nullptr (noted when required or of the wrong kind).
  const json* Object(const json& obj, std::string_view key, std::string_view entry, bool required = true);
  const json* List(const json& obj, std::string_view key, std::string_view entry, bool required = true);
  // Each element of the list under `key`, given to `one` with its entry path ("entry.key[i]"). The
  // list, or nullptr (noted when required or not a list).
  template <class F>
  const json* Each(const json& obj, std::string_view key, std::string_view entry, F&& one, bool required = true) {
    const json* list = List(obj, key, entry, required);
    if (!list) return nullptr;
    const std::string at = Join(entry, key);
    for (size_t i = 0; i < list->size(); ++i) one((*list)[i], Index(at, i));
    return list;
  }

  // Values under a key; false when absent (and not required), wrong, non-finite or out of range.
  bool Number(const json& obj, std::string_view key, std::string_view entry, double lo, double hi, float& out,
              bool required = true);
  bool Int(const json& obj, std::string_view key, std::string_view entry, long long lo, long long hi, int& out,
           bool required = true);
  bool Bool(const json& obj, std::string_view key, std::string_view entry, bool& out, bool required = true);
  bool Text(const json& obj, std::string_view key, std::string_view entry, std::string& out, bool required = true,
            bool nonEmpty = false);
  bool Texts(const json& obj, std::string_view key, std::string_view entry, std::vector<std::string>& out,
             bool required = true);

  // A value itself (an element of a list), named by its full entry path.
  bool NumberValue(const json& v, std::string_view entry, double lo, double hi, float& out);
  // [x, y, z] (or n numbers), each within [lo, hi].
  bool Vector(const json& v, std::string_view entry, int n, double lo, double hi, float* out);
  bool Vector3(const json& v, std::string_view entry, double lo, double hi, pd::Vector3& out);
  // [x, y, z] under `key`: a place in the city, each within kMaxMetres of the origin.
  bool Position(const json& obj, std::string_view key, std::string_view entry, pd::Vector3& out, bool required = true);
  // [r, g, b] under `key`, each from 0 to 1, as an opaque colour.
  bool Colour(const json& obj, std::string_view key, std::string_view entry, pd::Color& out, bool required = true);

 private:
  std::string file_;
  Wording wording_;
  std::vector<std::string> errors_;
};

}  // namespace pd
