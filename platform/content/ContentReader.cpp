/*
 * Reads typed values out of parsed JSON and records a readable message for each one that does not
 * fit. The typed readers look a key up through Find, check its kind and range, and write the
 * output only after that, so a caller can fill it with a default beforehand. A false or null
 * result means either a reported error or an optional key that is absent; only the error list
 * tells them apart. Join and Index build the path that names the value in a message.
 */
#include "platform/content/ContentReader.h"

#include <cmath>
#include <sstream>

namespace pd {

namespace {

std::string Range(double lo, double hi) {
  std::ostringstream s;
  s << "from " << lo << " to " << hi;
  return s.str();
}

const char* KindOf(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

}  // namespace

void ContentReader::Fail(std::string_view entry, std::string_view what) {
  std::string line = file_;
  if (!entry.empty()) line += ": " + std::string(entry);
  // For entry "cars[2].speed" and "is missing", Sentence wording gives "cars[2].speed is missing"
  // and the other gives "cars[2].speed: is missing", both after the file name. With no entry the
  // file name is followed by a colon either way.
  line += (wording_ == Wording::Sentence && !entry.empty() ? " " : ": ") + std::string(what);
  errors_.push_back(std::move(line));
}

std::string ContentReader::Join(std::string_view entry, std::string_view key) {
  // At the top level there is no parent path, so the key stands alone without a leading dot.
  if (entry.empty()) return std::string(key);
  return std::string(entry) + "." + std::string(key);
}

std::string ContentReader::Index(std::string_view entry, size_t i) {
  return std::string(entry) + "[" + std::to_string(i) + "]";
}

const nlohmann::json* ContentReader::Find(const json& obj, std::string_view key, std::string_view entry,
                                          bool required) {
  // Reported even for an optional key, since the fault lies in the parent and not in the absence
  // of the key.
  if (!obj.is_object()) {
    Fail(entry, "must be an object");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(Join(entry, key), "is missing");
    return nullptr;
  }
  // Points into obj, so it is valid only while obj lives unchanged. A key whose value is null
  // counts as present, and the typed readers then refuse it by kind.
  return &*it;
}

const nlohmann::json* ContentReader::Object(const json& obj, std::string_view key, std::string_view entry,
                                            bool required) {
  const json* v = Find(obj, key, entry, required);
  if (v && !v->is_object()) {
    Fail(Join(entry, key), std::string("must be an object, not ") + KindOf(*v));
    return nullptr;
  }
  return v;
}

const nlohmann::json* ContentReader::List(const json& obj, std::string_view key, std::string_view entry,
                                          bool required) {
  const json* v = Find(obj, key, entry, required);
  if (v && !v->is_array()) {
    Fail(Join(entry, key), std::string("must be a list, not ") + KindOf(*v));
    return nullptr;
  }
  return v;
}

bool ContentReader::NumberValue(const json& v, std::string_view entry, double lo, double hi, float& out) {
  if (!v.is_number()) {
    Fail(entry, std::string("must be a number ") + Range(lo, hi) + ", not " + KindOf(v));
    return false;
  }
  double d = v.get<double>();
  // The bounds are inclusive. NaN fails both comparisons, so without the isfinite test it would
  // pass as in range.
  if (!std::isfinite(d) || d < lo || d > hi) {
    Fail(entry, "must be a number " + Range(lo, hi));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ContentReader::Number(const json& obj, std::string_view key, std::string_view entry, double lo, double hi,
                           float& out, bool required) {
  const json* v = Find(obj, key, entry, required);
  return v && NumberValue(*v, Join(entry, key), lo, hi, out);
}

bool ContentReader::Int(const json& obj, std::string_view key, std::string_view entry, long long lo, long long hi,
                        int& out, bool required) {
  const json* v = Find(obj, key, entry, required);
  if (!v) return false;
  std::string where = Join(entry, key);
  std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // A number written with a fraction, even 3.0, is stored as floating point and refused here.
  if (!v->is_number_integer()) {
    Fail(where, "must be " + range + ", not " + KindOf(*v));
    return false;
  }
  bool fits;
  // The parser stores non-negative integers as unsigned. Comparing them unsigned matters for huge
  // values: 18446744073709551615 read as signed would become -1 and pass a range from -1 to 10.
  // The signs of hi and lo are tested before their casts, because a negative bound would turn into
  // a huge one.
  if (v->is_number_unsigned()) {
    unsigned long long u = v->get<unsigned long long>();
    fits = hi >= 0 && u <= static_cast<unsigned long long>(hi) && (lo <= 0 || u >= static_cast<unsigned long long>(lo));
  } else {
    long long n = v->get<long long>();
    fits = n >= lo && n <= hi;
  }
  if (!fits) {
    Fail(where, "must be " + range);
    return false;
  }
  // The range check has made the value fit a long long; the caller's lo and hi must themselves lie
  // within int for this narrowing to keep the value.
  out = static_cast<int>(v->get<long long>());
  return true;
}

bool ContentReader::Bool(const json& obj, std::string_view key, std::string_view entry, bool& out, bool required) {
  const json* v = Find(obj, key, entry, required);
  if (!v) return false;
  // No conversion is made: 0, 1 and "true" in quotes are all refused.
  if (!v->is_boolean()) {
    Fail(Join(entry, key), std::string("must be true or false, not ") + KindOf(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool ContentReader::Text(const json& obj, std::string_view key, std::string_view entry, std::string& out,
                         bool required, bool nonEmpty) {
  const json* v = Find(obj, key, entry, required);
  if (!v) return false;
  if (!v->is_string()) {
    Fail(Join(entry, key), std::string("must be a text, not ") + KindOf(*v));
    return false;
  }
  // An empty text is an error only when the caller asks for nonEmpty; otherwise it is stored like
  // any other.
  if (nonEmpty && v->get_ref<const std::string&>().empty()) {
    Fail(Join(entry, key), "must not be empty");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool ContentReader::Texts(const json& obj, std::string_view key, std::string_view entry, std::vector<std::string>& out,
                          bool required) {
  const json* list = List(obj, key, entry, required);
  if (!list) return false;
  std::vector<std::string> texts;
  bool good = true;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& t = (*list)[i];
    if (t.is_string()) {
      texts.push_back(t.get<std::string>());
    } else {
      Fail(Index(Join(entry, key), i), std::string("must be a text, not ") + KindOf(t));
      good = false;
    }
  }
  // Unlike the single-value readers, this stores a result even when it returns false: ["a", 5,
  // "b"] gives "a" and "b" and one error for index 1. Only a missing or wrongly typed list leaves
  // out as it was.
  out = std::move(texts);
  return good;
}

bool ContentReader::Vector(const json& v, std::string_view entry, int n, double lo, double hi, float* out) {
  if (!v.is_array() || v.size() != static_cast<size_t>(n)) {
    Fail(entry, "must be " + std::to_string(n) + " numbers " + Range(lo, hi));
    return false;
  }
  // Values are gathered here first, so a bad third number does not leave out half written. There
  // is room for four, so n must not exceed 4.
  float tmp[4] = {};
  for (int i = 0; i < n && i < 4; ++i) {
    const json& e = v[static_cast<size_t>(i)];
    // Anything that is not a number becomes NaN and so fails the same test as a value out of
    // range.
    double d = e.is_number() ? e.get<double>() : NAN;
    if (!std::isfinite(d) || d < lo || d > hi) {
      Fail(entry, "must be " + std::to_string(n) + " numbers " + Range(lo, hi));
      return false;
    }
    tmp[i] = static_cast<float>(d);
  }
  for (int i = 0; i < n && i < 4; ++i) out[i] = tmp[i];
  return true;
}

bool ContentReader::Vector3(const json& v, std::string_view entry, double lo, double hi, pd::Vector3& out) {
  float p[3];
  if (!Vector(v, entry, 3, lo, hi, p)) return false;
  out = {p[0], p[1], p[2]};
  return true;
}

bool ContentReader::Position(const json& obj, std::string_view key, std::string_view entry, pd::Vector3& out,
                             bool required) {
  const json* v = Find(obj, key, entry, required);
  // The same limit holds on each axis, in both directions from the origin.
  return v && Vector3(*v, Join(entry, key), -kMaxMetres, kMaxMetres, out);
}

bool ContentReader::Colour(const json& obj, std::string_view key, std::string_view entry, pd::Color& out,
                           bool required) {
  const json* v = Find(obj, key, entry, required);
  float c[3];
  if (!v || !Vector(*v, Join(entry, key), 3, 0, 1, c)) return false;
  // Content gives three parts from 0 to 1; alpha is not read and is set to fully opaque.
  out = {c[0], c[1], c[2], 1.f};
  return true;
}

}  // namespace pd
