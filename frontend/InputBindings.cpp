#include "frontend/InputBindings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace pd::input {

namespace {

using nlohmann::json;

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
  if (!j.at(key).is_number()) {
    error = where + "." + key + " must be a number";
    return false;
  }
  out = j.at(key).get<float>();
  return true;
}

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

bool ParseBindings(const std::string& text, BindingsFile& out, std::string& error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  BindingsFile f;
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
      if (s.deadZone < 0 || s.deadZone >= 1) {
        error = where + ".deadZone must be at least 0 and below 1";
        return false;
      }
      f.axes.push_back(std::move(s));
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
      if (!Strings(b, "keys", s.keys, error, where) || !Strings(b, "mouse", s.mouse, error, where) ||
          !Strings(b, "gamepad", s.gamepad, error, where))
        return false;
      f.buttons.push_back(std::move(s));
    }
  }
  if (j.contains("window")) {
    const json& w = j["window"];
    if (!w.is_object()) {
      error = "window must be an object";
      return false;
    }
    if (!Text(w, "fullscreen", f.fullscreenKey, error, "window") || !Text(w, "overlay", f.overlayKey, error, "window") ||
        !Text(w, "captureMouse", f.captureMouseKey, error, "window"))
      return false;
  }
  out = std::move(f);
  return true;
}

bool LoadBindings(const std::vector<std::string>& paths, BindingsFile& out, std::string& used,
                  std::vector<std::string>& notes) {
  for (const std::string& p : paths) {
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    std::string error;
    if (ParseBindings(s.str(), out, error)) {
      used = p;
      return true;
    }
    notes.push_back(p + ": " + error + "; passed over");
  }
  return false;
}

std::vector<std::string> BindingsSearchPath(const std::string& appFolder) {
  std::vector<std::string> paths;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    paths.push_back(std::string(xdg) + "/" + appFolder + "/bindings.json");
  else if (const char* home = std::getenv("HOME"); home && *home)
    paths.push_back(std::string(home) + "/.config/" + appFolder + "/bindings.json");
  paths.push_back(std::string(PD_CONTENT_DIR) + "/input/bindings.json");
  return paths;
}

void Mapper::Configure(const BindingsFile& file, const Resolver& r, std::vector<std::string>& notes) {
  axes_.clear();
  buttons_.clear();
  auto resolve = [&](const std::function<int(const std::string&)>& fn, const std::string& name, const std::string& what,
                     std::vector<int>& out) {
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
      if (axis >= 0 && (axis == r.leftTrigger || axis == r.rightTrigger)) b.padAxes.push_back(axis);
      else resolve(r.padButton, g, "controller button", b.padButtons);
    }
    buttons_.push_back(std::move(b));
  }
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
      if (std::fabs(p) > a.deadZone)
        v += Mathf::Sign(p) * (std::fabs(p) - a.deadZone) / (1.f - a.deadZone) * a.padSign;
    }
    v = Mathf::Clamp(v, -1.f, 1.f);
    if (a.mouse >= 0) v += (a.mouse == 0 ? st.mouseDelta.x : -st.mouseDelta.y) * a.mouseScale;
    out.axes.emplace_back(a.name, v);
  }
  for (const Button& b : buttons_) {
    bool down = false;
    for (int k : b.keys) down = down || key(k);
    for (int m : b.mouse) down = down || (st.mouseDown && st.mouseDown(m));
    for (int g : b.padButtons) down = down || (st.padButtonDown && st.padButtonDown(g));
    for (int g : b.padAxes) down = down || (st.padAxis && st.padAxis(g) > 0.5f);
    out.buttons.emplace_back(b.name, down);
  }
  return out;
}

}  // namespace pd::input
