#pragma once
// The game's content: one root folder for every file (the build's content/ folder, or the
// PD_CONTENT_DIR environment variable when it is set), and the run's list of content errors.
//
// A content error never stops the game: the reader keeps its defaults for the entry and reports
// it here. The window shows a notice and plays on; a headless or scripted run ends with exit code
// 3 once it is over, so scripts and CI notice.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassWide.h"

namespace pd {

class ContentFiles {
 public:
  static std::string Root();
  // Root()/relative.
  static std::string Path(std::string_view relative);
  // "content/<relative>": how messages name a file whatever the root.
  static std::string Shown(std::string_view relative);
  // The file's text; false (and `error` naming the file) when it cannot be read.
  static bool Read(std::string_view relative, std::string& text, std::string& error);

  // Logs the error and keeps it for the end of the run.
  static void Report(const std::string& error);
  static const std::vector<std::string>& Errors() { return errors_.get(); }

 private:
  static inline ClassWide<std::vector<std::string>> errors_;
};

}  // namespace pd
