/*
 * Parses the line-based scripts and runs them against the engine. Parse cuts each line into words,
 * checks its form and keeps it; Advance then executes lines in order until one asks for frames,
 * returns that count and continues when it is called again after those frames were played. Lines
 * that match the ScriptCommands table go to their entry there, the others to the built-in commands
 * in Execute. Because Check has vetted every line, the executing methods index words and parse
 * numbers without further tests. They return an empty string for success or the reason for the
 * failure.
 */
#include "app/runner/Script.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/Widgets.h"

namespace pd {

namespace {

// Fills words and quoted in step, so both have the same length and one index serves both. A #
// starts a comment only where a word would begin; in a#b it belongs to the word.
bool Tokenize(const std::string& line, ScriptLine& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash makes the next character literal: \" gives a quote, and \n gives the letter
        // n, not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        // Only the missing thing is named; Parse puts the file, the line number and "expected" in
        // front.
        error = "a closing quote";
        return false;
      }
      out.words.push_back(word);
      out.quoted.push_back(true);
      continue;
    }
    // A bare word runs to the next whitespace, so a quote inside it is an ordinary character: a"b
    // c" gives the words a"b and c".
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    out.words.push_back(line.substr(start, i - start));
    out.quoted.push_back(false);
  }
  return true;
}

// Tells Class.Member from an object name or a number. 1.5 and -2.5 are ruled out by their first
// character, and an object whose name contains a dot has to be quoted to be taken as a name. The
// search for a dot comes first, so front and back are not called on an empty word.
bool IsCallTarget(const ScriptLine& l, size_t i) {
  return i < l.words.size() && !l.quoted[i] && l.words[i].find('.') != std::string::npos &&
         l.words[i].front() != '.' && l.words[i].back() != '.' && !std::isdigit(static_cast<unsigned char>(l.words[i][0])) &&
         l.words[i][0] != '-';
}

// The longest single wait a script may ask for (a day of play), the largest seed (every whole number
// up to it is exact in a double) and how far from the origin the officer may be put.
constexpr double kLongestWait = 86400.0;
constexpr double kLargestSeed = 9007199254740992.0;
constexpr double kFarthest = 1e6;

// "waituntil 8 active bustingPanel true" waits for "expect active bustingPanel true".
ScriptLine WaitedExpectation(const ScriptLine& l) {
  ScriptLine inner;
  // Number and text stay those of the waituntil line.
  inner.number = l.number;
  inner.text = l.text;
  inner.words = {"expect"};
  inner.quoted = {false};
  // Drops "waituntil" and the seconds. Callers must have made sure that there are at least two
  // words; Check demands three before it calls this.
  inner.words.insert(inner.words.end(), l.words.begin() + 2, l.words.end());
  inner.quoted.insert(inner.quoted.end(), l.quoted.begin() + 2, l.quoted.end());
  return inner;
}

// What a line must look like; empty when it is well formed.
std::string Check(const ScriptCommands& table, const ScriptLine& l) {
  const auto& w = l.words;
  const std::string& cmd = w[0];
  // The table is asked before the built-in names, so an added command takes precedence over a
  // built-in one. An entry without a checker accepts any form.
  if (const ScriptCommands::Entry* ext = table.Find(l)) return ext->checker ? ext->checker(l) : "";
  auto n = w.size();
  // Shared by the two helpers below: num writes it and whole reads it, so whole has to follow num
  // in the same condition.
  double d;
  auto num = [&](size_t i) { return i < n && !l.quoted[i] && ParseNumber(w[i], d); };
  auto whole = [&](double lo, double hi) { return d == std::floor(d) && d >= lo && d <= hi; };
  if (cmd == "seed") return n == 2 && num(1) && whole(0, kLargestSeed) ? "" : "seed NUMBER (a whole number from 0 to 2^53)";
  if (cmd == "record") {
    if (n == 3 && w[1] == "delete") return "";
    // Execute casts these numbers to int or float, and a value outside the type's range would make
    // that cast undefined, so it is refused here.
    if (n == 4 && w[1] == "int" && num(3) && whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
      return "";
    if (n == 4 && w[1] == "float" && num(3) && std::fabs(d) <= std::numeric_limits<float>::max()) return "";
    return "record int KEY NUMBER (a whole number from -2147483648 to 2147483647), record float KEY NUMBER "
           "(within a float's range) or record delete KEY";
  }
  if (cmd == "net") return n == 2 && (w[1] == "online" || w[1] == "offline") ? "" : "net online or net offline";
  if (cmd == "ads") return n == 2 && (w[1] == "ready" || w[1] == "none") ? "" : "ads ready or ads none";
  if (cmd == "start") return n == 1 ? "" : "start without arguments";
  if (cmd == "load") return n == 2 ? "" : "load SCENE";
  if (cmd == "wait") return n == 2 && num(1) && d >= 0 && d <= kLongestWait ? "" : "wait SECONDS (from 0 to 86400, a day of play)";
  // 86400 * 30 is the 2592000 of the message, which fits the int that frame counts are kept in.
  if (cmd == "frames") return n == 2 && num(1) && whole(0, kLongestWait * 30) ? "" : "frames COUNT (from 0 to 2592000, a day of play)";
  if (cmd == "tap") return n == 2 ? "" : "tap OBJECT";
  if (cmd == "touch") {
    if (n == 2) return "";
    bool ok = n == 3;
    for (size_t i = 1; ok && i < 3; ++i) ok = num(i) && d >= 0 && d <= kFarthest;
    return ok ? "" : "touch OBJECT or touch X Y (screen pixels from the lower left)";
  }
  if (cmd == "waituntil") {
    const char* form = "waituntil SECONDS EXPECTATION (up to 86400 s; the expectation as after expect, e.g. "
                       "waituntil 8 query officerIn \"Flying\")";
    if (n < 3 || !num(1) || d <= 0 || d > kLongestWait) return form;
    ScriptLine inner = WaitedExpectation(l);
    // The expectation goes through the same rules, added commands included, so a bad one is found
    // before the script starts. The recursion is one level deep, since inner begins with "expect".
    std::string expected = Check(table, inner);
    return expected.empty() ? "" : "waituntil SECONDS then " + expected;
  }
  if (cmd == "player") {
    bool ok = n == 4;
    for (size_t i = 1; ok && i < 4; ++i) ok = num(i) && std::fabs(d) <= kFarthest;
    return ok ? "" : "player X Y Z (each within 1000000 of the origin)";
  }
  if (cmd == "path") return n == 3 ? "" : "path FROM TO (two object names)";
  if (cmd == "set") {
    // "set Title Text.fontSize 20" passes the first test and "set Text.fontSize 20" the second.
    if ((n == 4 && IsCallTarget(l, 2)) || (n == 3 && IsCallTarget(l, 1))) return "";
    return "set NAME Class.field VALUE or set Class.field VALUE";
  }
  if (cmd == "call") {
    if (IsCallTarget(l, 1)) return "";
    if (n >= 3 && IsCallTarget(l, 2)) return "";
    return "call Class.Method [ARGS] or call OBJECT Class.Method [ARGS]";
  }
  if (cmd == "expect") {
    if (n < 2) return "expect text|active|record|scene|event|attribution|timescale|message|query ...";
    const std::string& what = w[1];
    if (what == "text") return n == 4 ? "" : "expect text OBJECT \"TEXT\"";
    if (what == "active") return n == 4 && (w[3] == "true" || w[3] == "false") ? "" : "expect active OBJECT true|false";
    if (what == "record") return n == 4 && (w[3] == "missing" || num(3)) ? "" : "expect record KEY NUMBER|missing";
    if (what == "scene") return n == 3 ? "" : "expect scene NAME";
    if (what == "event") return n == 3 ? "" : "expect event NAME";
    if (what == "attribution") return n == 3 || n == 4 ? "" : "expect attribution NAME [ATTRIBUTES]";
    if (what == "timescale") return n == 3 && num(2) ? "" : "expect timescale NUMBER";
    if (what == "message") return n == 3 ? "" : "expect message \"TEXT\"";
    if (what == "query") return n == 4 ? "" : "expect query NAME \"VALUE\"";
    return "expect text|active|record|scene|event|attribution|timescale|message|query ...";
  }
  if (cmd == "print") {
    if (n >= 2 && w[1] == "tree") return n <= 3 ? "" : "print tree [OBJECT]";
    if (n == 3 && (w[1] == "record" || w[1] == "text" || w[1] == "query")) return "";
    if (n >= 2 && w[1] == "field" && ((n == 4 && IsCallTarget(l, 3)) || (n == 3 && IsCallTarget(l, 2)))) return "";
    return "print record KEY, print text OBJECT, print query NAME, print field [NAME] Class.field or print tree "
           "[OBJECT]";
  }
  return "a command (seed, record, net, ads, start, load, wait, waituntil, frames, tap, touch, call, set, player, path, "
         "expect, "
         "print, or an added one), not '" + cmd + "'";
}

// Quoting decides the type: 5 becomes a number and "5" a text. Bare words that are not numbers,
// true among them, are passed as text.
Value ToValue(const ScriptLine& l, size_t i) {
  double d;
  if (!l.quoted[i] && ParseNumber(l.words[i], d)) return Value(d);
  return Value(l.words[i]);
}

std::string Stamp(const Engine& e) {
  std::ostringstream s;
  // Two decimals, padded to seven characters so that the output lines up: 12.5 seconds gives "[
  // 12.50] ".
  s << "[" << std::fixed << std::setprecision(2) << std::setw(7) << e.time().realtimeSinceStartup << "] ";
  return s.str();
}

// Walks the object and then its children, two spaces deeper a level. The inactive mark reflects
// the object's own switch, so a child under an inactive parent may appear without it.
void PrintTree(std::ostream& out, const GameObject* go, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << go->name << (go->activeSelf() ? "" : " (inactive)");
  if (!go->components().empty()) {
    out << " [";
    bool first = true;
    for (auto& c : go->components()) {
      out << (first ? "" : ", ") << c->ClassName();
      first = false;
    }
    out << "]";
  }
  out << "\n";
  for (Transform* child : go->transform().children()) PrintTree(out, child->gameObject(), depth + 1);
}

}  // namespace

// The whole word must be one finite number: 1e3 gives 1000, while 12x, inf, nan and an overflowing
// 1e999 are refused. Except for an empty word, out is overwritten even on failure, so read it only
// after true.
bool ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// A Text on the object itself is preferred to one on a descendant. On false, text is left
// unchanged.
bool ReadObjectText(Engine& engine, const std::string& name, std::string& text) {
  GameObject* go = engine.Find(name);
  if (!go) return false;
  Text* t = go->GetComponent<Text>();
  if (!t) t = go->GetComponentInChildren<Text>(true);
  if (!t) return false;
  text = t->text;
  return true;
}

// Stops at the first bad line with its place and the expected form in error. out then holds only
// the lines before it, so it is usable only when the result is true.
bool Script::Parse(const std::string& file, const std::string& text, const ScriptCommands& commands, Script& out,
                   std::string& error) {
  out.file = file;
  // The script keeps the table it was checked against, so that Execute finds the same entries as
  // Check did.
  out.commands = commands;
  out.lines.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline leaves the carriage return of a Windows line ending in place, where it would end up
    // in the line's text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line;
    line.number = number;
    line.text = raw;
    std::string why;
    if (!Tokenize(raw, line, why)) {
      error = file + ":" + std::to_string(number) + ": expected " + why;
      return false;
    }
    // Blank and comment lines are dropped after they were counted, so the numbers in messages
    // match the file.
    if (line.words.empty()) continue;
    std::string expected = Check(commands, line);
    if (!expected.empty()) {
      error = file + ":" + std::to_string(number) + ": expected " + expected + ": " + raw;
      return false;
    }
    out.lines.push_back(std::move(line));
  }
  return true;
}

// Hooks the engine's announcements, record writes and log to this runner's output. The callbacks
// capture this, so the runner must stay at one address while they are installed.
ScriptRunner::ScriptRunner(Engine& engine, Script script, std::ostream& out)
    : engine_(engine), script_(std::move(script)), out_(out) {
  engine_.SetAnnouncer([this](const std::string& line) {
    out_ << Stamp(engine_) << line << "\n";
    // 10 and 12 are the lengths of the prefixes with their space: "analytics level_start" is kept
    // as "level_start", the form in which "expect event" looks for it.
    if (line.rfind("analytics ", 0) == 0) analytics_.push_back(line.substr(10));
    if (line.rfind("attribution ", 0) == 0) attribution_.push_back(line.substr(12));
  });
  engine_.record().SetWriteObserver([this](std::string_view key, std::string_view value) {
    out_ << Stamp(engine_) << "record " << key << " = " << value << "\n";
  });
  engine_.log().SetSink([this](const LogLine& l) {
    if (l.level == LogLevel::Info) return;
    out_ << Stamp(engine_) << (l.level == LogLevel::Error ? "error: " : "warning: ") << l.text << "\n";
  });
}

void ScriptRunner::Fail(const ScriptLine& line, const std::string& why) {
  // Nothing here clears the flag again: with keepGoing_ the later lines still run, but the run
  // stays failed however they turn out.
  failed_ = true;
  if (!keepGoing_) finished_ = true;
  out_ << script_.file << ":" << line.number << ": FAILED: " << line.text << "\n  " << why << "\n";
}

// Returns how many frames the caller must play before calling again, or 0 when the script is over.
// Commands that need no time run back to back within one call.
int ScriptRunner::Advance() {
  // A touch's finger lifts the frame after it went down (and the button under it is clicked then,
  // as on a phone); the frame after that it is gone.
  if (touch_.down) {
    touch_.down = false;
    touch_.lifted = true;
    engine_.input().SetTouches({{0, touch_.at, {}, TouchPhase::Ended}});
    // A frame has passed since the press, so the button is examined again: if it is gone or
    // inactive by now, nothing is clicked.
    if (Button* b = touch_.button.get(); b && b->gameObject()->activeInHierarchy()) b->Click();
    return 1;
  }
  // No frame is asked for here; the call goes straight on to the next script line. A touch
  // therefore takes two frames, one with the finger down and one with it lifted.
  if (touch_.lifted) {
    engine_.input().SetTouches({});
    touch_ = {};
  }
  while (!finished_ && next_ < script_.lines.size()) {
    const ScriptLine& line = script_.lines[next_++];
    int frames = 0;
    std::string error = Execute(line, frames);
    if (!error.empty()) {
      Fail(line, error);
      // With keepGoing_ the run is not finished by a failure, and the loop takes the next line.
      if (finished_) return 0;
      continue;
    }
    // "wait 0" and "frames 0" ask for no time, so the next line runs at once.
    if (frames > 0) {
      if (waiting_) --next_;  // a waituntil that does not hold yet runs again after its frame
      return frames;
    }
  }
  // The lines have run out. Setting finished_ keeps a further call from printing the summary
  // twice.
  if (!finished_) {
    finished_ = true;
    out_ << script_.file << ": all " << script_.lines.size() << " lines ran"
         << (failed_ ? "" : ", every expect held") << "\n";
  }
  return 0;
}

// The caller passes frames as 0, and only a command that needs time to pass raises it.
std::string ScriptRunner::Execute(const ScriptLine& l, int& frames) {
  const auto& w = l.words;
  const std::string& cmd = w[0];
  // The same lookup as in Check, so a line runs under the entry whose checker accepted it.
  if (const ScriptCommands::Entry* ext = script_.commands.Find(l)) return ext->command(engine_, l, frames);
  double d = 0;
  if (cmd == "seed") {
    ParseNumber(w[1], d);
    engine_.random().InitState(static_cast<uint64_t>(d));
    return "";
  }
  if (cmd == "record") {
    if (w[1] == "delete") {
      engine_.record().DeleteKey(w[2]);
    } else {
      ParseNumber(w[3], d);
      if (w[1] == "int")
        engine_.record().SetInt(w[2], static_cast<int>(d));
      else
        engine_.record().SetFloat(w[2], static_cast<float>(d));
    }
    return "";
  }
  if (cmd == "net") {
    engine_.application().internetReachability =
        w[1] == "online" ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    return "";
  }
  if (cmd == "ads") {
    engine_.application().adsReady = w[1] == "ready";
    return "";
  }
  if (cmd == "start") {
    const std::string& first = engine_.firstScene();
    if (first.empty() || !engine_.HasScene(first)) return "the game has no first scene " + first;
    engine_.LoadScene(first);
    // One frame is played before the next script line runs.
    frames = 1;
    return "";
  }
  if (cmd == "load") {
    if (!engine_.HasScene(w[1])) return "no scene named " + w[1];
    engine_.LoadScene(w[1]);
    frames = 1;
    return "";
  }
  if (cmd == "wait") {
    ParseNumber(w[1], d);
    // Rounds up to whole frames, so 2.3 frames become 3. Taking off 1e-6 first absorbs the noise
    // of the division: a quotient of 30.0000000001 gives 30 instead of 31.
    frames = static_cast<int>(std::ceil(d / Engine::kHeadlessFrame - 1e-6));
    return "";
  }
  if (cmd == "waituntil") return WaitUntilLine(l, frames);
  if (cmd == "frames") {
    ParseNumber(w[1], d);
    frames = static_cast<int>(d);
    return "";
  }
  if (cmd == "tap") {
    // Presses the button directly, without a finger or a hit test, so something lying over it does
    // not matter and no frame passes; "touch" goes by what is on the screen.
    GameObject* go = engine_.Find(w[1]);
    if (!go) return "no object named " + w[1];
    auto* button = go->GetComponent<Button>();
    if (!button) return w[1] + " has no button";
    if (!go->activeInHierarchy()) return w[1] + " is inactive";
    if (!button->Click()) return "the button on " + w[1] + " is not interactable";
    return "";
  }
  if (cmd == "touch") return TouchLine(l, frames);
  if (cmd == "call") return CallLine(l);
  if (cmd == "player") {
    GameObject* player = engine_.FindWithTag("Player");
    if (!player) return "there is no active object tagged Player";
    double x, y, z;
    ParseNumber(w[1], x);
    ParseNumber(w[2], y);
    ParseNumber(w[3], z);
    player->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return "";
  }
  if (cmd == "path") return PathLine(l);
  if (cmd == "set") return SetLine(l);
  if (cmd == "expect") return ExpectLine(l);
  if (cmd == "print") return PrintLine(l);
  // Check refuses unknown commands, so this is reached only when its list and this one differ; a
  // new built-in command has to be added to both.
  return "unknown command " + cmd;
}

// A finger on the screen: down now, over whatever takes presses on top there, lifted after a frame
// (Advance). "touch NAME" aims at the middle of the object and fails when something else covers it.
std::string ScriptRunner::TouchLine(const ScriptLine& l, int& frames) {
  const auto& w = l.words;
  Vector2 at;
  GameObject* aimed = nullptr;
  if (w.size() == 2) {
    aimed = engine_.Find(w[1]);
    if (!aimed) return "no object named " + w[1];
    if (!aimed->activeInHierarchy()) return w[1] + " is inactive";
    if (!UiHitTest::ScreenCenter(*aimed, at)) return w[1] + " is not on a running canvas";
  } else {
    double x = 0, y = 0;
    ParseNumber(w[1], x);
    ParseNumber(w[2], y);
    at = {static_cast<float>(x), static_cast<float>(y)};
  }
  // May be null when nothing at that point takes presses; the code below allows for that.
  GameObject* top = UiHitTest::TopmostAt(engine_, at);
  if (aimed) {
    // A press on the aimed object or its own parts (its label) counts; on anything over it does not.
    bool onAimed = false;
    for (Transform* t = top ? &top->transform() : nullptr; t && !onAimed; t = t->parent()) onAimed = t->gameObject() == aimed;
    if (!onAimed) {
      std::ostringstream where;
      where << std::fixed << std::setprecision(0) << at.x << " " << at.y;
      return w[1] + " is covered at " + where.str() + " by " + (top ? top->name : std::string("nothing that takes presses"));
    }
  }
  // The hit may be a label inside the button, so the nearest Button is sought from there upwards.
  Button* button = nullptr;
  for (Transform* t = top ? &top->transform() : nullptr; t && !button; t = t->parent())
    button = t->gameObject()->GetComponent<Button>();
  // Only a touch by name demands a usable button. One by coordinates may land on nothing and still
  // puts a finger down, with a null button that Advance skips when it lifts.
  if (aimed && (!button || !button->interactable)) return "the button on " + w[1] + " is not interactable";
  touch_ = {};
  // Makes the next call of Advance lift the finger before it runs another line.
  touch_.down = true;
  touch_.at = at;
  touch_.button = Ref<Button>(button);
  engine_.input().SetTouches({{0, at, {}, TouchPhase::Began}});
  frames = 1;
  return "";
}

// Checks the expectation once per frame until it holds, for at most the given seconds of play; at
// the limit it fails with what the expectation saw last.
std::string ScriptRunner::WaitUntilLine(const ScriptLine& l, int& frames) {
  ScriptLine inner = WaitedExpectation(l);
  std::string why;
  if (const ScriptCommands::Entry* ext = script_.commands.Find(inner)) {
    // The time an expectation might ask for is discarded, because this method alone decides how
    // the frames pass.
    int ignored = 0;
    why = ext->command(engine_, inner, ignored);
  } else {
    why = ExpectLine(inner);
  }
  // The first try of this line, which fixes the limit. Later tries happen because Advance steps
  // back to the line while waiting_ is set, and they keep the count.
  if (!waiting_) {
    double seconds = 0;
    ParseNumber(l.words[1], seconds);
    waiting_ = true;
    waitedFrames_ = 0;
    waitLimit_ = static_cast<int>(std::ceil(seconds / Engine::kHeadlessFrame - 1e-6));
  }
  // Tested before the limit, so an expectation that comes true on the last allowed frame still
  // passes. With a limit of 3 frames it is tried 4 times: at once and after each frame.
  if (why.empty()) {
    waiting_ = false;
    out_ << Stamp(engine_) << "waituntil held after " << std::fixed << std::setprecision(2)
         << waitedFrames_ * Engine::kHeadlessFrame << " s: " << l.text.substr(l.text.find_first_not_of(" \t")) << "\n"
         << std::defaultfloat;
    return "";
  }
  if (waitedFrames_ >= waitLimit_) {
    // Cleared on failure too; otherwise, in a run that keeps going, the next waituntil would
    // inherit this one's count and limit.
    waiting_ = false;
    std::ostringstream s;
    s << "still not so after " << l.words[1] << " s (" << waitedFrames_ << " frames): " << why;
    return s.str();
  }
  ++waitedFrames_;
  frames = 1;
  return "";
}

// Resolves "Class.field", or an object name followed by it, starting at word at. component and
// field may be used only when the returned reason is empty.
std::string ScriptRunner::FindField(const ScriptLine& l, size_t at, Component*& component, const ScriptField*& field) {
  const auto& w = l.words;
  const bool onObject = !IsCallTarget(l, at);
  const std::string& target = w[onObject ? at + 1 : at];
  // Cut at the last dot, so whatever precedes it counts as the class name.
  const std::string cls = target.substr(0, target.rfind('.'));
  field = script_.commands.FindField(target);
  if (!field) {
    std::string offered = script_.commands.FieldsOf(cls);
    return offered.empty() ? "no fields of " + cls + " can be set" : cls + " offers " + offered + ", not " + target;
  }
  component = nullptr;
  // Takes the object's first component whose class name is exactly cls.
  auto match = [&](GameObject* go) -> Component* {
    for (auto& c : go->components())
      if (c->ClassName() == cls) return c.get();
    return nullptr;
  };
  if (onObject) {
    GameObject* go = engine_.Find(w[at]);
    if (!go) return "no object named " + w[at];
    component = match(go);
    if (!component) return w[at] + " has no " + cls;
    return "";
  }
  // Without an object name, the first active and enabled component in the engine's order wins; the
  // first inactive one is kept in case there is no other.
  Component* inactive = nullptr;
  for (GameObject* go : engine_.objects()) {
    Component* c = match(go);
    if (!c) continue;
    if (c->isActiveAndEnabled()) {
      component = c;
      return "";
    }
    if (!inactive) inactive = c;
  }
  component = inactive;
  return component ? "" : "no component of class " + cls;
}

std::string ScriptRunner::SetLine(const ScriptLine& l) {
  Component* component = nullptr;
  const ScriptField* field = nullptr;
  if (std::string why = FindField(l, 1, component, field); !why.empty()) return why;
  // The value is the last word both with and without an object name.
  const size_t valueAt = l.words.size() - 1;
  // The field's setter decides whether the value fits, and a refusal names the type it takes.
  if (!field->set(*component, ToValue(l, valueAt))) return l.words[valueAt] + " does not fit: the field takes " + field->type;
  return "";
}

std::string ScriptRunner::CallLine(const ScriptLine& l) {
  const auto& w = l.words;
  bool onObject = !IsCallTarget(l, 1);
  size_t targetIndex = onObject ? 2 : 1;
  const std::string& target = w[targetIndex];
  size_t dot = target.rfind('.');
  std::string cls = target.substr(0, dot), method = target.substr(dot + 1);
  std::vector<Value> args;
  // Everything after the target is an argument, typed by ToValue: a bare 3 is passed as a number,
  // a quoted one as text.
  for (size_t i = targetIndex + 1; i < w.size(); ++i) args.push_back(ToValue(l, i));

  Component* found = nullptr;
  auto match = [&](GameObject* go) -> Component* {
    for (auto& c : go->components())
      if (c->ClassName() == cls) return c.get();
    return nullptr;
  };
  if (onObject) {
    GameObject* go = engine_.Find(w[1]);
    if (!go) return "no object named " + w[1];
    found = match(go);
    if (!found) return w[1] + " has no " + cls;
  } else {
    // The same preference as in FindField: active and enabled first, otherwise the first inactive
    // one.
    Component* inactive = nullptr;
    for (GameObject* go : engine_.objects()) {
      Component* c = match(go);
      if (!c) continue;
      if (c->isActiveAndEnabled()) {
        found = c;
        break;
      }
      if (!inactive) inactive = c;
    }
    if (!found) found = inactive;
    if (!found) return "no component of class " + cls;
  }
  // CallMethod itself tells only whether it worked. Comparing the number of log lines before and
  // after shows whether the call logged something, and the last line then serves as the reason.
  size_t errorsBefore = engine_.log().lines().size();
  if (!found->CallMethod(method, args)) {
    auto& lines = engine_.log().lines();
    return lines.size() > errorsBefore ? lines.back().text : "call failed";
  }
  return "";
}

// Under waituntil this runs once a frame, so a failed check must leave nothing changed: the two
// cursors move only on a match.
std::string ScriptRunner::ExpectLine(const ScriptLine& l) {
  const auto& w = l.words;
  const std::string& what = w[1];
  if (what == "text") {
    std::string text;
    if (!engine_.Find(w[2])) return "no object named " + w[2];
    if (!ReadObjectText(engine_, w[2], text)) return w[2] + " shows no text";
    // A temporary Text gives access to PlainText, so the script may quote either the stored string
    // or its plain form.
    Text plain;
    plain.text = text;
    if (text == w[3] || plain.PlainText() == w[3]) return "";
    return "text of " + w[2] + " is \"" + text + "\", expected \"" + w[3] + "\"";
  }
  if (what == "active") {
    GameObject* go = engine_.Find(w[2]);
    bool want = w[3] == "true";
    // A missing object counts as not active, so "expect active NAME false" holds for it.
    if (!go) return want ? "no object named " + w[2] : "";
    if (go->activeInHierarchy() == want) return "";
    return w[2] + " is " + (go->activeInHierarchy() ? "active" : "inactive");
  }
  if (what == "record") {
    RecordStore& r = engine_.record();
    bool has = r.HasKey(w[2]);
    if (w[3] == "missing") return has ? w[2] + " is present" : "";
    if (!has) return w[2] + " is missing";
    double want;
    ParseNumber(w[3], want);
    // Whole numbers must match exactly, which a double can decide for any int of this range.
    if (std::optional<int> asInt = r.FindInt(w[2])) {
      if (static_cast<double>(*asInt) == want) return "";
      return w[2] + " is " + std::to_string(*asInt);
    }
    float asFloat = r.FindFloat(w[2]).value_or(0.f);
    // The tolerance grows with the expected value: 0.0001 up to a magnitude of 1, then a
    // ten-thousandth of it, so 5000 accepts 4999.5 to 5000.5.
    if (std::fabs(asFloat - want) <= 1e-4 * std::max(1.0, std::fabs(want))) return "";
    return w[2] + " is " + std::to_string(asFloat);
  }
  if (what == "scene") {
    // A scene that is loaded beside the active one passes as well.
    if (engine_.activeScene() == w[2] || engine_.IsSceneLoaded(w[2])) return "";
    return "active scene is \"" + engine_.activeScene() + "\"";
  }
  if (what == "event") {
    // Starts after the event matched last, so expectations have to follow the order in which
    // events came; one that was skipped over cannot be matched later.
    for (size_t i = eventCursor_; i < analytics_.size(); ++i) {
      const std::string& a = analytics_[i];
      // The space after the name keeps "level" from matching "level_up".
      if (a == w[2] || a.rfind(w[2] + " ", 0) == 0) {
        eventCursor_ = i + 1;
        return "";
      }
    }
    return "no analytics event " + w[2] + " since the previous expect event";
  }
  if (what == "attribution") {
    // NAME, optionally with the attributes exactly as printed: expect attribution Complete {"Complete":3}
    std::string want = w[2] + (w.size() == 4 ? " " + w[3] : "");
    // Works like the event search but with a cursor of its own, so the two kinds of expectation do
    // not disturb each other.
    for (size_t i = attributionCursor_; i < attribution_.size(); ++i) {
      const std::string& a = attribution_[i];
      if (a == want || (w.size() == 3 && a.rfind(want + " ", 0) == 0)) {
        attributionCursor_ = i + 1;
        return "";
      }
    }
    return "no attribution event " + want + " since the previous expect attribution";
  }
  if (what == "timescale") {
    double want;
    ParseNumber(w[2], want);
    if (std::fabs(engine_.time().timeScale - want) < 1e-6) return "";
    return "time scale is " + std::to_string(engine_.time().timeScale);
  }
  if (what == "message" || what == "query") {
    // A message is the query named "message", so both forms share the rest of the branch.
    std::string name = what == "message" ? "message" : w[2];
    const std::string& want = what == "message" ? w[2] : w[3];
    std::string value;
    if (!engine_.Query(name, value)) return "nothing answers " + name;
    if (value == want) return "";
    Text plain;
    plain.text = value;
    if (plain.PlainText() == want) return "";
    return name + " is \"" + value + "\", expected \"" + want + "\"";
  }
  return "unknown expectation " + what;
}

std::string ScriptRunner::PathLine(const ScriptLine& l) {
  GameObject* from = engine_.Find(l.words[1]);
  GameObject* to = engine_.Find(l.words[2]);
  if (!from) return "no object named " + l.words[1];
  if (!to) return "no object named " + l.words[2];
  NavMeshPath path;
  NavMesh::CalculatePath(from->transform().position(), to->transform().position(), NavMesh::AllAreas, path);
  // Only an invalid or empty path fails the line; a partial one is printed as such and passes.
  if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty())
    return "no path from " + l.words[1] + " to " + l.words[2] + " (off the navigation mesh?)";
  float length = 0;
  // Adds up the straight legs between neighbouring corners; a single corner gives length 0.
  for (size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  out_ << "path " << l.words[1] << " -> " << l.words[2] << ": "
       << (path.status == NavMeshPathStatus::PathComplete ? "complete" : "partial") << ", " << path.corners.size()
       << " corners, " << std::fixed << std::setprecision(1) << length << " m\n";
  for (const Vector3& c : path.corners) out_ << "  (" << c.x << ", " << c.y << ", " << c.z << ")\n";
  out_ << std::defaultfloat;
  return "";
}

std::string ScriptRunner::PrintLine(const ScriptLine& l) {
  const auto& w = l.words;
  if (w[1] == "record") {
    RecordStore& r = engine_.record();
    if (!r.HasKey(w[2])) {
      out_ << "record " << w[2] << " missing\n";
    } else if (std::optional<int> v = r.FindInt(w[2])) {
      out_ << "record " << w[2] << " = " << *v << "\n";
    } else {
      // The key exists but gave no int, so it is read as a float.
      out_ << "record " << w[2] << " = " << r.FindFloat(w[2]).value_or(0.f) << "\n";
    }
    return "";
  }
  if (w[1] == "text") {
    std::string text;
    if (!ReadObjectText(engine_, w[2], text)) return "no text on " + w[2];
    out_ << "text " << w[2] << " = \"" << text << "\"\n";
    return "";
  }
  if (w[1] == "query") {
    std::string value;
    if (!engine_.Query(w[2], value)) return "nothing answers " + w[2];
    out_ << w[2] << " = " << value << "\n";
    return "";
  }
  if (w[1] == "field") {
    Component* component = nullptr;
    const ScriptField* field = nullptr;
    if (std::string why = FindField(l, 2, component, field); !why.empty()) return why;
    // The last word is Class.field both with and without an object name.
    out_ << w.back() << " = " << field->get(*component) << "\n";
    return "";
  }
  // print tree [NAME]
  if (w.size() == 3) {
    GameObject* go = engine_.Find(w[2]);
    if (!go) return "no object named " + w[2];
    PrintTree(out_, go, 0);
    return "";
  }
  // Starts only from objects without a parent, since PrintTree reaches the others through their
  // parents and would otherwise print them twice.
  for (GameObject* go : engine_.objects())
    if (!go->transform().parent()) PrintTree(out_, go, 0);
  return "";
}

}  // namespace pd
