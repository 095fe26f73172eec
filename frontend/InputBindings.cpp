/*
 * Turns bindings JSON into per-frame axis and button values. LoadBindings reads the files and has
 * ParseBindings lay each over the result so far; Mapper::Configure then resolves the names to
 * device codes through the caller's functions, and Evaluate combines the device state into
 * outputs. Problems come back as text: a malformed file is noted and skipped whole, while an
 * unknown name costs only that one binding. Configure must run before Evaluate, which otherwise
 * has nothing to report.
 */
#include "frontend/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"

namespace pd::input {

namespace {

using nlohmann::json;

// Appends to out, taking a single string as a list of one. A missing key is no error and adds
// nothing; the caller's defaults rely on this, here and in the two readers below.
bool Strings(const json& j, const char* key, std::vector<std::string>& out, std::string& error,
             const std::string& where) {
  if (!j.contains(key)) return true;
  const json& v = j.at(key);
  if (v.is_string()) {
    out.push_back(v.get<std::string>());
    return true;
  }
  if (!v.is_array()) {
    error = where + "." + key + " must be a name or a list of names";
    return false;
  }
  for (const json& e : v) {
    if (!e.is_string()) {
      error = where + "." + key + " must list names";
      return false;
    }
    out.push_back(e.get<std::string>());
  }
  return true;
}

bool Number(const json& j, const char* key, float& out, std::string& error, const std::string& where) {
  if (!j.contains(key)) return true;
  // Scales and dead zones: anything beyond a thousand is a slip, and would not fit a float as infinity.
  constexpr double kLargest = 1000.0;
  // A value that is not a number becomes NAN, so the one finite test below turns away both wrong
  // types and unusable values.
  double d = j.at(key).is_number() ? j.at(key).get<double>() : NAN;
  if (!std::isfinite(d) || std::fabs(d) > kLargest) {
    error = where + "." + key + " must be a number from -1000 to 1000";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// An empty string is accepted, which lets a file clear a window key: Configure resolves an empty
// name to no key.
bool Text(const json& j, const char* key, std::string& out, std::string& error, const std::string& where) {
  if (!j.contains(key)) return true;
  if (!j.at(key).is_string()) {
    error = where + "." + key + " must be a name";
    return false;
  }
  out = j.at(key).get<std::string>();
  return true;
}

}  // namespace

std::string TextPosition(const std::string& text, size_t byte) {
  // nlohmann counts the byte it stopped at from 1.
  size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
  int line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Swaps the whole entry and keeps its place in the list. Nothing is merged from the old one: an
// axis that names only positive keys ends up with no negative ones.
template <typename Spec>
void Replace(std::vector<Spec>& list, Spec s) {
  for (Spec& old : list)
    if (old.name == s.name) {
      old = std::move(s);
      return;
    }
  list.push_back(std::move(s));
}

bool ParseBindings(const std::string& text, BindingsFile& out, std::string& error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the reason.
    if (size_t colon = what.find(": ", what.find("parse error")); colon != std::string::npos) what = what.substr(colon + 2);
    error = "not a JSON object: " + TextPosition(text, e.byte) + ": " + what;
    return false;
  } catch (const json::exception& e) {
    // Well-formed text the reader still refuses, such as a number beyond a double's range.
    std::string what = e.what();
    if (size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    error = "not a JSON object: " + what;
    return false;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // All changes go to a copy that is moved to out only at the end, so an error in the last section
  // leaves the caller's bindings as they were.
  BindingsFile f = out;
  if (j.contains("axes")) {
    if (!j["axes"].is_object()) {
      error = "axes must map axis names to bindings";
      return false;
    }
    for (auto& [name, a] : j["axes"].items()) {
      std::string where = "axes." + name;
      if (!a.is_object()) {
        error = where + " must be an object";
        return false;
      }
      AxisSpec s;
      s.name = name;
      // The chain stops at the first failing reader, so error holds that reader's message.
      if (!Strings(a, "positive", s.positive, error, where) || !Strings(a, "negative", s.negative, error, where) ||
          !Text(a, "mouse", s.mouse, error, where) || !Number(a, "mouseScale", s.mouseScale, error, where) ||
          !Text(a, "gamepadAxis", s.gamepadAxis, error, where) ||
          !Number(a, "gamepadScale", s.gamepadScale, error, where) || !Number(a, "deadZone", s.deadZone, error, where))
        return false;
      if (a.contains("gamepadInvert")) {
        if (!a["gamepadInvert"].is_boolean()) {
          error = where + ".gamepadInvert must be true or false";
          return false;
        }
        s.gamepadInvert = a["gamepadInvert"].get<bool>();
      }
      if (!s.mouse.empty() && s.mouse != "x" && s.mouse != "y") {
        error = where + ".mouse must be \"x\" or \"y\"";
        return false;
      }
      // Evaluate divides by 1 - deadZone, so a value of 1 would divide by zero.
      if (s.deadZone < 0 || s.deadZone >= 1) {
        error = where + ".deadZone must be at least 0 and below 1";
        return false;
      }
      Replace(f.axes, std::move(s));
    }
  }
  if (j.contains("buttons")) {
    if (!j["buttons"].is_object()) {
      error = "buttons must map button names to bindings";
      return false;
    }
    for (auto& [name, b] : j["buttons"].items()) {
      std::string where = "buttons." + name;
      if (!b.is_object()) {
        error = where + " must be an object";
        return false;
      }
      ButtonSpec s;
      s.name = name;
      // All three lists are optional, so an empty object is valid and unbinds the button.
      if (!Strings(b, "keys", s.keys, error, where) || !Strings(b, "mouse", s.mouse, error, where) ||
          !Strings(b, "gamepad", s.gamepad, error, where))
        return false;
      Replace(f.buttons, std::move(s));
    }
  }
  if (j.contains("press")) {
    if (!j["press"].is_object()) {
      error = "press must map button names to on-screen buttons";
      return false;
    }
    for (auto& [name, list] : j["press"].items()) {
      PressSpec s;
      s.name = name;
      // The name is itself the key whose value lists the objects, so the whole press section is
      // passed in with the name to look up.
      if (!Strings(j["press"], name.c_str(), s.objects, error, "press")) return false;
      Replace(f.presses, std::move(s));
    }
  }
  if (j.contains("window")) {
    const json& w = j["window"];
    if (!w.is_object()) {
      error = "window must be an object";
      return false;
    }
    // These merge one by one: a key the text leaves out keeps its earlier value, unlike the fields
    // of an axis or button.
    if (!Text(w, "fullscreen", f.fullscreenKey, error, "window") || !Text(w, "overlay", f.overlayKey, error, "window") ||
        !Text(w, "captureMouse", f.captureMouseKey, error, "window"))
      return false;
  }
  out = std::move(f);
  return true;
}

bool LoadBindings(const std::vector<std::string>& paths, BindingsFile& out, std::string& used,
                  std::vector<std::string>& notes) {
  // The last file is the game's full set; each earlier one (the player's) changes only what it names.
  BindingsFile merged;
  bool any = false;
  used.clear();
  // Walks from last to first, so the game's file forms the base and the player's is laid on top.
  // Since used is overwritten each time, it ends on the earliest path that parsed.
  for (auto p = paths.rbegin(); p != paths.rend(); ++p) {
    std::ifstream in(*p, std::ios::binary);
    // A file that cannot be opened is passed over without a note, as a player need not have one.
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    std::string error;
    BindingsFile next = merged;
    if (!ParseBindings(s.str(), next, error)) {
      notes.push_back(*p + ": " + error + "; passed over");
      continue;
    }
    merged = std::move(next);
    any = true;
    used = *p;
  }
  // With nothing read, out keeps its old content; otherwise it is replaced entirely, not merged
  // into.
  if (any) out = std::move(merged);
  return any;
}

std::vector<std::string> BindingsSearchPath(const std::string& appFolder) {
  std::vector<std::string> paths;
  // A variable that is set but empty counts as unset. With neither one usable, the game's file is
  // the only path.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    paths.push_back(std::string(xdg) + "/" + appFolder + "/bindings.json");
  else if (const char* home = std::getenv("HOME"); home && *home)
    paths.push_back(std::string(home) + "/.config/" + appFolder + "/bindings.json");
  paths.push_back(ContentFiles::Path("input/bindings.json"));
  return paths;
}

// Clears the earlier set first, so it can be called again with new bindings.
void Mapper::Configure(const BindingsFile& file, const Resolver& r, std::vector<std::string>& notes) {
  axes_.clear();
  buttons_.clear();
  auto resolve = [&](const std::function<int(const std::string&)>& fn, const std::string& name, const std::string& what,
                     std::vector<int>& out) {
    // A resolver function that was not supplied counts as one that knows no names, so each name it
    // would have resolved is noted.
    int code = fn ? fn(name) : -1;
    if (code < 0) notes.push_back("unknown " + what + " '" + name + "'");
    else out.push_back(code);
  };
  for (const AxisSpec& s : file.axes) {
    Axis a;
    a.name = s.name;
    for (const auto& k : s.positive) resolve(r.key, k, "key", a.positive);
    for (const auto& k : s.negative) resolve(r.key, k, "key", a.negative);
    if (!s.mouse.empty()) {
      a.mouse = s.mouse == "x" ? 0 : 1;
      a.mouseScale = s.mouseScale;
    }
    if (!s.gamepadAxis.empty()) {
      std::vector<int> code;
      resolve(r.padAxis, s.gamepadAxis, "controller axis", code);
      if (!code.empty()) a.padAxis = code[0];
    }
    // Folds direction and strength into one factor: inverted with a scale of 0.5 gives -0.5.
    a.padSign = (s.gamepadInvert ? -1.f : 1.f) * s.gamepadScale;
    a.deadZone = s.deadZone;
    axes_.push_back(std::move(a));
  }
  for (const ButtonSpec& s : file.buttons) {
    Button b;
    b.name = s.name;
    for (const auto& k : s.keys) resolve(r.key, k, "key", b.keys);
    for (const auto& m : s.mouse) resolve(r.mouseButton, m, "mouse button", b.mouse);
    for (const auto& g : s.gamepad) {
      int axis = r.padAxis ? r.padAxis(g) : -1;
      // The name is tried as an axis first, without a note, since a plain button is not expected
      // to be one. The test for 0 or more is needed because the trigger codes default to -1, which
      // would otherwise match any name that is not an axis.
      if (axis >= 0 && (axis == r.leftTrigger || axis == r.rightTrigger)) b.padAxes.push_back(axis);
      else resolve(r.padButton, g, "controller button", b.padButtons);
    }
    buttons_.push_back(std::move(b));
  }
  // An empty name gives -1 without a note, while an unknown one gives -1 with a note.
  auto single = [&](const std::string& name) {
    std::vector<int> code;
    if (!name.empty()) resolve(r.key, name, "key", code);
    return code.empty() ? -1 : code[0];
  };
  fullscreenKey_ = single(file.fullscreenKey);
  overlayKey_ = single(file.overlayKey);
  captureMouseKey_ = single(file.captureMouseKey);
}

Mapper::Output Mapper::Evaluate(const DeviceState& st) const {
  Output out;
  auto key = [&](int c) { return st.keyDown && st.keyDown(c); };
  for (const Axis& a : axes_) {
    float v = 0;
    // The break makes several held keys count once, so two positive keys still give 1, and one
    // from each side cancel to 0.
    for (int k : a.positive)
      if (key(k)) {
        v += 1;
        break;
      }
    for (int k : a.negative)
      if (key(k)) {
        v -= 1;
        break;
      }
    if (a.padAxis >= 0 && st.padAxis) {
      float p = st.padAxis(a.padAxis);
      // Rescales what lies beyond the dead zone so that the axis starts from 0 without a jump.
      // With a zone of 0.2 and a factor of 1, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and
      // full tilt still gives 1.
      if (std::fabs(p) > a.deadZone)
        v += Mathf::Sign(p) * (std::fabs(p) - a.deadZone) / (1.f - a.deadZone) * a.padSign;
    }
    // The clamp has to come before the mouse is added: a held key and a stick at 0.5 give 1, and
    // 30 pixels at a scale of 0.1 then add 3, for 4 in all. Clamping afterwards would cut fast
    // mouse motion short.
    v = Mathf::Clamp(v, -1.f, 1.f);
    if (a.mouse >= 0) v += (a.mouse == 0 ? st.mouseDelta.x : -st.mouseDelta.y) * a.mouseScale;
    out.axes.emplace_back(a.name, v);
  }
  for (const Button& b : buttons_) {
    bool down = false;
    for (int k : b.keys) down = down || key(k);
    for (int m : b.mouse) down = down || (st.mouseDown && st.mouseDown(m));
    for (int g : b.padButtons) down = down || (st.padButtonDown && st.padButtonDown(g));
    // An analogue trigger becomes a button here: it counts as down only when past half its travel.
    for (int g : b.padAxes) down = down || (st.padAxis && st.padAxis(g) > 0.5f);
    out.buttons.emplace_back(b.name, down);
  }
  return out;
}

}  // namespace pd::input
