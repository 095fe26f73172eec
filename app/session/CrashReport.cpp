/*
 * Leaves a text report behind when the process dies on a fatal signal or when a caller asks for
 * one. Arming stores the engine, path and header in globals and installs the handler; the handler
 * and the on-demand writer then share one body writer and overwrite the same file. An earlier
 * report therefore has to be moved aside before a new one is written, or it is lost.
 */
#include "app/session/CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/core/Engine.h"

namespace pd::CrashReport {

namespace {

namespace fs = std::filesystem;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kLogTail = 40;

Engine* g_engine = nullptr;
std::string g_path;
std::string g_header;  // formatted when armed, so the handler only writes
alignas(16) char g_altStack[64 * 1024];

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // write may take only part of the text, so the rest is tried again; an error or a zero count
    // drops the remainder.
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// Everything but the first line. Also used from the signal handler: it allocates nothing.
void WriteBody(int fd) {
  WriteAll(fd, g_header);
  WriteAll(fd, "last lines of the log:\n");
  if (g_engine != nullptr) {
    const auto& lines = g_engine->log().lines();
    // With 100 lines this starts at 60; with 40 or fewer it starts at 0, where the unsigned
    // subtraction could wrap.
    for (size_t i = lines.size() > kLogTail ? lines.size() - kLogTail : 0; i < lines.size(); ++i) {
      WriteAll(fd, "  ");
      WriteAll(fd, lines[i].text);
      WriteAll(fd, "\n");
    }
  }
}

void OnFatalSignal(int sig) {
  const int fd = ::open(g_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    WriteAll(fd, "what happened: the game stopped on signal ");
    char num[16];
    int n = 0;
    // Digits come out lowest first: 12 is stored as '2', '1', and the next loop prints them
    // backwards.
    for (int v = sig; v > 0 && n < 15; v /= 10) num[n++] = static_cast<char>('0' + v % 10);
    while (n > 0) WriteAll(fd, std::string_view(&num[--n], 1));
    WriteAll(fd, " (");
    WriteAll(fd, sigdescr_np(sig) ? sigdescr_np(sig) : "?");
    WriteAll(fd, ")\n");
    WriteBody(fd);
    ::close(fd);
  }
  WriteAll(2, "police-duty: the game stopped unexpectedly; what it needs to reproduce it is in ");
  WriteAll(2, g_path);
  WriteAll(2, "\n");
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void Arm(Engine& engine, const std::string& dir, uint64_t seed, const std::string& recording,
         const std::string& save) {
  g_engine = &engine;
  g_path = (fs::path(dir.empty() ? "." : dir) / "crash-report.txt").string();
  g_header = "seed: " + std::to_string(seed) + "\n";
  g_header += "input recording: " + (recording.empty() ? std::string("(none)") : recording) + "\n";
  if (!recording.empty()) g_header += "replay it with: police-duty --headless --replay " + recording + "\n";
  g_header += "last good save: " + (save.empty() ? std::string("(none: the record was in memory)") : save) +
              " (holds every frame committed before the crash)\n";
  // A stack overflow leaves the handler no room on the normal stack, hence this separate one. It
  // applies only to the thread that calls Arm.
  stack_t alt{};
  alt.ss_sp = g_altStack;
  alt.ss_size = sizeof g_altStack;
  ::sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

void Disarm() {
  for (int sig : kSignals) ::signal(sig, SIG_DFL);
  // The path and header stay, so WriteNow still writes a report after this, only without the log
  // lines.
  g_engine = nullptr;
}

std::string WriteNow(const std::string& what) {
  if (g_path.empty()) return "";
  const int fd = ::open(g_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "";
  WriteAll(fd, "what happened: " + what + "\n");
  WriteBody(fd);
  ::close(fd);
  return g_path;
}

std::string TakeOverEarlier(const std::string& dir) {
  const fs::path report = fs::path(dir.empty() ? "." : dir) / "crash-report.txt";
  std::error_code ec;
  if (!fs::is_regular_file(report, ec)) return "";
  // Takes the lowest free number: with 1 and 2 present, the report becomes crash-report-3.txt.
  for (int n = 1; n < 10000; ++n) {
    const fs::path kept = report.parent_path() / ("crash-report-" + std::to_string(n) + ".txt");
    if (fs::exists(kept, ec)) continue;
    fs::rename(report, kept, ec);
    if (ec) return "";
    return "The game stopped unexpectedly last time; what it needs to reproduce it is in " + kept.string() + ".";
  }
  return "";
}

}  // namespace pd::CrashReport
