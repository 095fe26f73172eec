/*
 * Splits marked-up text into runs that each have one colour, size, weight and slant. ParseRichText
 * scans once, gathering characters until a tag changes the style, and keeps a stack each for
 * colours and sizes and a counter each for bold and italic. Because these are separate, tags of
 * different kinds may overlap without nesting. Colour tags go through ParseColor, and tags it does
 * not know stay in the text as written.
 */
#include "frontend/RichText.h"

#include <cstdlib>

namespace pd::ui {

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Changes ASCII letters only, so the bytes of other UTF-8 characters pass through untouched.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Strips one matching pair; a lone quote or a mismatched pair stays. The result points into the
// caller's text.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

// Writes `out` only on success. A word starting with # must have 3, 4, 6 or 8 hex digits; others
// are looked up by name in any letter case.
bool ParseColor(std::string_view word, Color& out) {
  word = Unquote(word);
  if (!word.empty() && word[0] == '#') {
    std::string_view h = word.substr(1);
    // Checked up front because the conversions below would use Hex's -1 as a digit.
    for (char c : h)
      if (Hex(c) < 0) return false;
    auto byte = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f; };
    if (h.size() == 3 || h.size() == 4) {
      // One digit spans 0 to 15: #f80 gives 1, 8/15 = 0.533 and 0, the same as #ff8800.
      out = {static_cast<float>(Hex(h[0])) / 15.f, static_cast<float>(Hex(h[1])) / 15.f,
             static_cast<float>(Hex(h[2])) / 15.f, h.size() == 4 ? static_cast<float>(Hex(h[3])) / 15.f : 1.f};
      return true;
    }
    if (h.size() == 6 || h.size() == 8) {
      out = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.f};
      return true;
    }
    return false;
  }
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {
      {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},           {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},       {"lime", {0, 1, 0, 1}},            {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},         {"orange", {1, 0.65f, 0, 1}},      {"cyan", {0, 1, 1, 1}},
      {"aqua", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},         {"purple", {0.5f, 0, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"maroon", {0.5f, 0, 0, 1}},    {"navy", {0, 0, 0.5f, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}},    {"teal", {0, 0.5f, 0.5f, 1}},      {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
      {"darkblue", {0, 0, 0.55f, 1}},
  };
  std::string l = Lower(word);
  for (const Named& n : kNames)
    if (l == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText) {
  std::vector<TextRun> runs;
  // The base entry stays at the bottom, as closes pop only above one entry, so back() is always
  // valid.
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  int bold = 0, italic = 0;
  std::string current;
  // Ends the run in the style still in force, so it must be called before a tag changes that
  // style. Empty runs are skipped.
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({std::move(current), colors.back(), sizes.back(), bold > 0, italic > 0});
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (richText && ch == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        Color c;
        if (tag.starts_with("color=")) {
          // An unknown colour keeps the current one, so its close still pairs up.
          flush();
          colors.push_back(ParseColor(tag.substr(6), c) ? c : colors.back());
        } else if (tag.starts_with("size=")) {
          std::string v(Unquote(tag.substr(5)));
          char* end = nullptr;
          float n = std::strtof(v.c_str(), &end);
          flush();
          // An unreadable or non-positive size repeats the current one so that its close still
          // pairs up. Percentages apply to the enclosing size: 150% inside 20 gives 30.
          if (end == v.c_str() || n <= 0) sizes.push_back(sizes.back());
          else sizes.push_back(end && *end == '%' ? sizes.back() * n / 100.f : n);
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
          flush();
          int& counter = tag.back() == 'b' ? bold : italic;
          // Counting keeps text bold until the outermost close; stopping at 0 keeps a stray close
          // from cancelling a later open.
          counter = std::max(0, counter + (tag[0] == '/' ? -1 : 1));
        } else if (tag == "/color" || tag == "/size") {
          // A close without its open: drop it quietly, as the engine's plain text does.
        } else {
          handled = false;
        }
        if (handled) {
          i = close;
          continue;
        }
      }
    }
    current += ch;
  }
  flush();
  return runs;
}

}  // namespace pd::ui
