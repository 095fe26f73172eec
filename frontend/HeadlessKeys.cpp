/*
 * Turns a script's key and mouse commands into engine axes and buttons. A command resolves its
 * name to a device code and adds it to, or takes it from, the held sets; Apply then runs the
 * mapper over those sets and hands the results to the engine's input. The sets, the configured
 * mapper and the last written values sit in one Held object that State fills on first use, so a
 * key stays down across commands until its own release.
 */
#include "frontend/HeadlessKeys.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/runner/Script.h"
#include "frontend/InputBindings.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace pd {

namespace {

// What one engine run's script holds down, and what was last written to the engine's input.
struct Held {
  input::Mapper mapper;
  std::vector<input::PressSpec> presses;
  std::set<int> keys, mouse;
  std::map<std::string, float> axesWritten;
  std::map<std::string, bool> buttonsWritten;
};
ClassWide<std::shared_ptr<Held>> held;

// By the key's name as SDL spells it ("W", "Left Shift"): the names need no video set-up, where
// the window goes through the keyboard's layout.
int KeyCode(const std::string& name) {
  // Scancode names are tried first; a name SDL knows only as a keycode is mapped back to a
  // scancode, so both routes give one kind of code and -1 stays free for an unknown name.
  if (SDL_Scancode s = SDL_GetScancodeFromName(name.c_str()); s != SDL_SCANCODE_UNKNOWN) return static_cast<int>(s);
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  if (k == SDLK_UNKNOWN) return -1;
  SDL_Scancode s = SDL_GetScancodeFromKey(k);
  return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
}

int MouseCode(const std::string& name) {
  if (name == "left") return SDL_BUTTON_LEFT;
  if (name == "middle") return SDL_BUTTON_MIDDLE;
  if (name == "right") return SDL_BUTTON_RIGHT;
  return -1;
}

Held& State() {
  std::shared_ptr<Held>& h = held.get();
  if (h) return *h;
  h = std::make_shared<Held>();
  input::BindingsFile file;
  std::string used;
  std::vector<std::string> notes;
  if (!input::LoadBindings({ContentFiles::Path("input/bindings.json")}, file, used, notes))
    notes.push_back("no key bindings file found: the keys do nothing");
  input::Resolver r;
  r.key = KeyCode;
  r.mouseButton = MouseCode;
  // A code of 0 keeps the mapper from noting the name as unknown. Apply supplies no controller
  // state, so the code is never looked up on a device.
  r.padButton = [](const std::string&) { return 0; };  // no controller headless: its names are not checked
  r.padAxis = [](const std::string&) { return 0; };
  h->mapper.Configure(file, r, notes);
  h->presses = file.presses;
  for (const std::string& n : notes) Log::Warning("bindings: " + n);
  return *h;
}

// Writes what the held keys and buttons give now, and clicks the on-screen buttons of new presses.
void Apply(Engine& engine, Held& h) {
  input::DeviceState st;
  st.keyDown = [&h](int code) { return h.keys.count(code) > 0; };
  st.mouseDown = [&h](int code) { return h.mouse.count(code) > 0; };
  input::Mapper::Output out = h.mapper.Evaluate(st);
  InputState& in = engine.input();
  for (auto& [name, v] : out.axes) {
    auto it = h.axesWritten.find(name);
    // The first pass writes each axis, zeros included; later ones write only a changed value, so a
    // command leaves alone what it does not alter.
    if (it == h.axesWritten.end() || it->second != v) in.SetAxis(name, v);
    h.axesWritten[name] = v;
  }
  for (auto& [name, down] : out.buttons) {
    auto it = h.buttonsWritten.find(name);
    const bool before = it != h.buttonsWritten.end() && it->second;
    if (it == h.buttonsWritten.end() || before != down) in.SetButton(name, down);
    h.buttonsWritten[name] = down;
    // Only the step from up to down clicks: with two keys bound to one button, pressing the second
    // while the first is held clicks nothing.
    if (!down || before) continue;
    for (const input::PressSpec& p : h.presses) {
      if (p.name != name) continue;
      for (const std::string& object : p.objects) {
        GameObject* go = engine.Find(object);
        if (!go || !go->activeInHierarchy()) continue;
        auto* b = go->GetComponent<Button>();
        // The first successful click ends the search; a button that is absent, hidden, not
        // interactable or refuses the click passes the turn to the next name.
        if (b && b->IsInteractable() && b->Click()) break;
      }
    }
  }
}

}  // namespace

std::string HeadlessKey(Engine& engine, const ScriptLine& line) {
  const int code = KeyCode(line.words[1]);
  if (code < 0) return "no key named " + line.words[1];
  Held& h = State();
  // Any word but "down" releases the key. The line must hold at least three words by now.
  if (line.words[2] == "down") h.keys.insert(code);
  else h.keys.erase(code);
  Apply(engine, h);
  return {};
}

std::string HeadlessMouse(Engine& engine, const ScriptLine& line) {
  Held& h = State();
  const int code = MouseCode(line.words[1]);
  if (line.words[2] == "down") h.mouse.insert(code);
  else h.mouse.erase(code);
  // Keys and mouse buttons share one Held, so a button bound to both stays down until both are
  // released.
  Apply(engine, h);
  return {};
}

}  // namespace pd
