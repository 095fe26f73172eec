#pragma once
// Splits a UI text with rich-text tags into runs of one colour, size and weight, the way the
// window draws it. Tags: <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>, <size=N> or <size=N%>, <b>, <i>, each
// closed by its </...>; a tag that is not one of these (or is unclosed) is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pd::ui {

struct TextRun {
  std::string text;
  Color color;
  float size = 32.f;
  bool bold = false;
  bool italic = false;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText = true);
// A colour written as "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a common name; false when it is neither.
bool ParseColor(std::string_view word, Color& out);

}  // namespace pd::ui
