/*
 * Resolves content paths against one root, reads whole files and collects the errors. Read only
 * fills in its error text; the caller has to pass it to Report for it to be logged and kept.
 */
#include "platform/content/ContentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace pd {

std::string ContentFiles::Root() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("PD_CONTENT_DIR"); env && *env) return env;
  return PD_CONTENT_DIR;
}

std::string ContentFiles::Path(std::string_view relative) { return Root() + "/" + std::string(relative); }

std::string ContentFiles::Shown(std::string_view relative) { return "content/" + std::string(relative); }

bool ContentFiles::Read(std::string_view relative, std::string& text, std::string& error) {
  std::string path = Path(relative);
  std::error_code ec;
  // Checked first because some platforms let a folder be opened as a stream. A missing path is not
  // a folder and falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = Shown(relative) + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Shown(relative) + ": cannot be read (" + path + ")";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

void ContentFiles::Report(const std::string& error) {
  Log::Error("content: " + error);
  errors_.get().push_back(error);
}

}  // namespace pd
