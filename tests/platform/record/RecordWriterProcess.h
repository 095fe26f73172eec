#pragma once

// Runs record_crash_writer with its output on a pipe and follows the frames it
// reports as committed. Shared by the crash test and the torture program.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace pd::test {

// One run of record_crash_writer with its stdout on a pipe.
class WriterProcess {
 public:
  // dieAtWrite > 0 makes the writer kill itself just before that disk write.
  WriterProcess(const std::filesystem::path& file, long dieAtWrite)
      : WriterProcess(file, dieAtWrite > 0 ? std::vector<std::string>{std::to_string(dieAtWrite)}
                                           : std::vector<std::string>{}) {}
  // The writer with more arguments after FILE (see RecordCrashWriter.cpp).
  WriterProcess(const std::filesystem::path& file, std::vector<std::string> args) : file_(file.string()) {
    args_ = std::move(args);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    char program[] = PD_RECORD_CRASH_WRITER;
    std::vector<char*> argv = {program, file_.data()};
    for (std::string& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    readFd_ = fds[0];
    if (rc != 0) pid_ = -1;
  }
  ~WriterProcess() {
    if (pid_ > 0 && !reaped_) Kill();
    if (readFd_ >= 0) ::close(readFd_);
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  bool started() const { return pid_ > 0 && readFd_ >= 0; }
  int linesSeen() const { return lines_; }
  // The last frame the writer reported as committed, or -1.
  int lastReported() const { return last_; }
  // The last reported frame whose commit synced the log, or -1.
  int lastSynced() const { return lastSynced_; }
  // The first frame that asked for a sync at once and did not get it, or -1.
  int unsyncedSave() const { return unsyncedSave_; }

  // Collects reported frames until `deadline` passes or `wantLines` lines
  // have arrived in total. False when the writer closed its output.
  bool ReadUntil(std::chrono::steady_clock::time_point deadline, int wantLines) {
    while (lines_ < wantLines) {
      const auto left = deadline - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return true;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      pollfd pfd{readFd_, POLLIN, 0};
      const int ready = ::ppoll(&pfd, 1, &wait, nullptr);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return ready == 0;
      if (!ReadSome()) return false;
    }
    return true;
  }

  // Kills the writer, takes in everything it wrote before dying, and
  // returns its wait status.
  int Kill() {
    ::kill(pid_, SIGKILL);
    while (ReadSome()) {
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status;
  }

 private:
  bool ReadSome() {
    char buf[4096];
    const ssize_t n = ::read(readFd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] != '\n') {
        partial_ += buf[i];
        continue;
      }
      last_ = std::stoi(partial_);
      const bool synced = partial_.find(" s") != std::string::npos;
      if (synced) lastSynced_ = last_;
      if (partial_.find(" r") != std::string::npos && !synced && unsyncedSave_ < 0) unsyncedSave_ = last_;
      partial_.clear();
      ++lines_;
    }
    return true;
  }

  std::string file_;
  std::vector<std::string> args_;
  pid_t pid_ = -1;
  int readFd_ = -1;
  bool reaped_ = false;
  std::string partial_;
  int lines_ = 0;
  int last_ = -1;
  int lastSynced_ = -1;
  int unsyncedSave_ = -1;
};

}  // namespace pd::test
