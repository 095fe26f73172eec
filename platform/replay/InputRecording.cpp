/*
 * Turns a session's input into lines of text and plays such text back into an engine. The recorder
 * is the input's observer: its constructor writes the header and the starting record, each
 * callback adds one line in the order it happened, and OnFrame closes the frame with a step line.
 * Parse reads the text into a list of entries, and PlayFrame hands them to an engine up to and
 * including the next step. RestoreRecord belongs before the first PlayFrame; seed() and
 * startScene() are left for the caller to apply.
 */
#include "platform/replay/InputRecording.h"

#include <charconv>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace pd {

namespace {

template <typename T>
std::string Exact(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// True only when the whole word is one number that fits T: "12x", "+5" and out-of-range values
// fail, and so does "1.5" for an int.
template <typename T>
bool ReadNumber(const std::string& word, T& out) {
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// The line after its first `n` words (names may hold spaces: "Mouse X").
std::string After(const std::string& line, int n) {
  size_t at = 0;
  // For "axis 0.5 Mouse X" and n = 2, `at` stops at the spaces at 4 and then 8, and the text from
  // 9 on is "Mouse X".
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
    if (at == std::string::npos) return "";
  }
  return line.substr(at + 1);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Climbs from the object to its root, putting each parent's name in front; a root object gives
// just its own name.
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

InputRecorder::InputRecorder(Engine& engine, const std::string& file, uint64_t seed, const std::string& startScene)
    : engine_(engine), path_(file), out_(file, std::ios::trunc) {
  out_ << "pd-input 1\nseed " << seed << "\nscene " << startScene << "\n";
  // The key goes last because it may hold spaces: Parse takes it as all that follows the first
  // three words.
  engine.record().ForEach([this](std::string_view key, bool isFloat, int i, float f) {
    out_ << "record " << (isFloat ? "float " : "int ") << (isFloat ? Exact(f) : std::to_string(i)) << " " << key
         << "\n";
  });
  // Flushed here so that ok() can already tell whether the file opened and took the header.
  out_.flush();
  engine_.input().SetObserver(this);
}

InputRecorder::~InputRecorder() {
  // Leaves another observer in place if one was set since; otherwise the input would keep a
  // pointer to a destroyed recorder.
  if (engine_.input().observer() == this) engine_.input().SetObserver(nullptr);
  out_.flush();
}

void InputRecorder::OnAxis(std::string_view name, float value) { out_ << "axis " << Exact(value) << " " << name << "\n"; }
void InputRecorder::OnButton(std::string_view name, bool pressed) {
  out_ << "button " << (pressed ? 1 : 0) << " " << name << "\n";
}
// One line holds the whole set, six fields a touch. An empty list is written as "touches 0", so
// the replay also sets an empty list.
void InputRecorder::OnTouches(const std::vector<Touch>& touches) {
  out_ << "touches " << touches.size();
  for (const Touch& t : touches)
    out_ << " " << t.fingerId << " " << Exact(t.position.x) << " " << Exact(t.position.y) << " "
         << Exact(t.deltaPosition.x) << " " << Exact(t.deltaPosition.y) << " " << static_cast<int>(t.phase);
  out_ << "\n";
}
void InputRecorder::OnMouse(Vector2 p) { out_ << "mouse " << Exact(p.x) << " " << Exact(p.y) << "\n"; }
void InputRecorder::OnClearAll() { out_ << "clear\n"; }
// A path, not a pointer, lets PlayFrame find the button among the objects of another run.
void InputRecorder::OnTap(const Button& button) { out_ << "tap " << ObjectPath(*button.gameObject()) << "\n"; }
void InputRecorder::OnFrame(double realDelta) {
  // One write a frame, so that a crash in the frame finds everything before it on disk.
  out_ << "step " << Exact(realDelta) << "\n";
  out_.flush();
}

bool InputReplay::Parse(const std::string& text, InputReplay& out, std::string& error) {
  // Clears a reused object, so that play starts again at the first entry. After a failure `out`
  // keeps what was read before the bad line.
  out = InputReplay{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::vector<std::string> w = Words(line);
    // The format line must come first, even before blank lines; later blank lines are skipped but
    // still counted in `number`.
    if (number == 1) {
      if (w.size() != 2 || w[0] != "pd-input" || w[1] != "1") return fail("not an input recording (pd-input 1)");
      continue;
    }
    if (w.empty()) continue;
    const std::string& op = w[0];
    Entry e{};
    // seed, scene and record fill fields of the replay and `continue`, so they do not become
    // entries. A repeated seed or scene replaces the earlier one.
    if (op == "seed" && w.size() == 2) {
      if (!ReadNumber(w[1], out.seed_)) return fail("seed needs a whole number");
      continue;
    } else if (op == "scene") {
      out.startScene_ = After(line, 1);
      continue;
    } else if (op == "record" && w.size() >= 4 && (w[1] == "int" || w[1] == "float")) {
      RecordEntry r;
      r.key = After(line, 3);
      r.isFloat = w[1] == "float";
      if (r.isFloat ? !ReadNumber(w[2], r.f) : !ReadNumber(w[2], r.i)) return fail("record needs a number");
      out.record_.push_back(std::move(r));
      continue;
    } else if (op == "axis" && w.size() >= 3) {
      // Read as a float, the type it was written from; the entry's double holds it exactly and
      // PlayFrame casts it back without loss.
      float v = 0;
      if (!ReadNumber(w[1], v)) return fail("axis needs a number");
      e = {Entry::Axis, After(line, 2), v, {}, {}};
    } else if (op == "button" && w.size() >= 3 && (w[1] == "0" || w[1] == "1")) {
      e = {Entry::ButtonState, After(line, 2), w[1] == "1" ? 1.0 : 0.0, {}, {}};
    } else if (op == "mouse" && w.size() == 3) {
      e.kind = Entry::Mouse;
      if (!ReadNumber(w[1], e.position.x) || !ReadNumber(w[2], e.position.y)) return fail("mouse needs X Y");
    } else if (op == "touches" && w.size() >= 2) {
      e.kind = Entry::Touches;
      size_t n = 0;
      // "touches 1 0 10 20 0 0 1" has 2 + 6 * 1 = 8 words.
      if (!ReadNumber(w[1], n) || w.size() != 2 + 6 * n) return fail("touches needs a count and 6 numbers each");
      for (size_t i = 0; i < n; ++i) {
        Touch t;
        int phase = 0;
        // The first touch starts at word 2 and the second at word 8, counting from 0.
        const size_t b = 2 + 6 * i;
        if (!ReadNumber(w[b], t.fingerId) || !ReadNumber(w[b + 1], t.position.x) ||
            !ReadNumber(w[b + 2], t.position.y) || !ReadNumber(w[b + 3], t.deltaPosition.x) ||
            !ReadNumber(w[b + 4], t.deltaPosition.y) || !ReadNumber(w[b + 5], phase) || phase < 0 ||
            phase > static_cast<int>(TouchPhase::Canceled))
          return fail("a touch is ID X Y DX DY PHASE");
        t.phase = static_cast<TouchPhase>(phase);
        e.touches.push_back(t);
      }
    } else if (op == "clear" && w.size() == 1) {
      e.kind = Entry::Clear;
    } else if (op == "tap" && w.size() >= 2) {
      e.kind = Entry::Tap;
      e.name = After(line, 1);
    } else if (op == "step" && w.size() == 2) {
      e.kind = Entry::Step;
      // Written as !(x >= 0) and not x < 0 so that "nan", which from_chars accepts, is refused
      // too.
      if (!ReadNumber(w[1], e.number) || !(e.number >= 0)) return fail("step needs a number of seconds");
      ++out.frames_;
    } else {
      return fail("unknown entry '" + op + "'");
    }
    out.entries_.push_back(std::move(e));
  }
  if (number == 0) return fail("empty file");
  return true;
}

// Sets the recorded keys, each by its recorded type, and removes none.
void InputReplay::RestoreRecord(Engine& engine) const {
  RecordStore& r = engine.record();
  for (const RecordEntry& e : record_) {
    if (e.isFloat)
      r.SetFloat(e.key, e.f);
    else
      r.SetInt(e.key, e.i);
  }
}

bool InputReplay::PlayFrame(Engine& engine, std::string& warning) {
  InputState& in = engine.input();
  // next_ lasts between calls, so each call goes on after the step that ended the one before.
  for (; next_ < entries_.size(); ++next_) {
    const Entry& e = entries_[next_];
    switch (e.kind) {
      case Entry::Axis: in.SetAxis(e.name, static_cast<float>(e.number)); break;
      case Entry::ButtonState: in.SetButton(e.name, e.number != 0); break;
      case Entry::Mouse: in.SetMousePosition(e.position); break;
      case Entry::Touches: in.SetTouches(e.touches); break;
      case Entry::Clear: in.ClearAll(); break;
      case Entry::Tap: {
        GameObject* go = engine.Find(e.name);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        // The click itself happens in this condition. A missing object, a missing button and a
        // refused click give the same message, added to what `warning` already holds.
        if (!b || !b->Click()) warning += (warning.empty() ? "" : "; ") + ("tap " + e.name + " did nothing");
        break;
      }
      case Entry::Step:
        // The return skips the loop's own ++next_; without this line the next call would step the
        // same frame again.
        ++next_;
        engine.Step(e.number);
        return true;
    }
  }
  // Input after the last step line has been given to the engine by now, but no frame is stepped
  // for it.
  return false;
}

}  // namespace pd
