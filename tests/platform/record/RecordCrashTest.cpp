// The game may be killed at any moment - by the system, by the player, in the
// middle of a commit. This test kills a writer that commits frame after frame,
// again and again, and checks after each kill that the record opens cleanly
// and holds every frame the writer had reported as committed, whole. The kills
// come at random times from outside, and from inside the writer just before
// a chosen disk write, so that some land between the writes of one commit.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "RecordCrashFrame.h"
#include "RecordTestFiles.h"
#include "platform/record/RecordStore.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pd::RecordStore;

namespace {

// One run of record_crash_writer with its stdout on a pipe.
class WriterProcess {
 public:
  // dieAtWrite > 0 makes the writer kill itself just before that disk write.
  WriterProcess(const fs::path& file, long dieAtWrite) : file_(file.string()), dieAt_(std::to_string(dieAtWrite)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    char program[] = PD_RECORD_CRASH_WRITER;
    char* argv[] = {program, file_.data(), dieAtWrite > 0 ? dieAt_.data() : nullptr, nullptr};
    const int rc = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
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

  // Collects reported frames until `deadline` passes or `wantLines` lines
  // have arrived in total. False when the writer closed its output.
  bool ReadUntil(Clock::time_point deadline, int wantLines) {
    while (lines_ < wantLines) {
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return true;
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
      partial_.clear();
      ++lines_;
    }
    return true;
  }

  std::string file_;
  std::string dieAt_;
  pid_t pid_ = -1;
  int readFd_ = -1;
  bool reaped_ = false;
  std::string partial_;
  int lines_ = 0;
  int last_ = -1;
};

TEST(RecordCrash, KilledWriterLeavesEveryCommittedFrameWhole) {
  pd::test::ScratchDir dir;
  const fs::path file = dir / "record.db";
  std::mt19937 rng(20240611);
  constexpr int kRuns = 45;
  int committed = -1;  // the last frame known to be in the file
  int runsKilledInPlay = 0;

  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const int mode = run % 3;
    const long dieAtWrite = mode == 2 ? std::uniform_int_distribution<long>(1, 3000)(rng) : 0;
    WriterProcess writer(file, dieAtWrite);
    ASSERT_TRUE(writer.started()) << "cannot start " << PD_RECORD_CRASH_WRITER;
    const auto start = Clock::now();
    bool running = true;  // false once the writer's output has closed
    if (mode == 0) {
      // Anywhere from before the file is open to well into play.
      std::uniform_real_distribution<double> logMicros(std::log(20.0), std::log(30000.0));
      const auto delay = std::chrono::microseconds(std::llround(std::exp(logMicros(rng))));
      running = writer.ReadUntil(start + delay, INT_MAX);
    } else if (mode == 1) {
      // Some frames in, then at a random point of a frame.
      const int frames = std::uniform_int_distribution<int>(1, 300)(rng);
      running = writer.ReadUntil(start + std::chrono::seconds(5), frames);
      ASSERT_GE(writer.linesSeen(), frames) << "the writer is far too slow";
      const auto extra = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(rng));
      if (running) running = writer.ReadUntil(Clock::now() + extra, INT_MAX);
    } else {
      // The writer dies by itself at its chosen write.
      running = writer.ReadUntil(start + std::chrono::seconds(5), INT_MAX);
      ASSERT_FALSE(running) << "the writer did not reach write " << dieAtWrite;
    }
    const int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped for another reason (wait status " << status << ")";
    if (writer.linesSeen() > 0) ++runsKilledInPlay;
    const int reported = writer.lastReported() >= 0 ? writer.lastReported() : committed;

    {
      auto record = RecordStore::OpenFile(file);
      ASSERT_TRUE(record->notices().empty()) << record->notices().front();
      ASSERT_TRUE(record->persistent());
      const int frame = record->GetInt("frame", -1);
      // Every reported frame is there; at most the one being committed
      // when the writer died is there on top of it.
      ASSERT_GE(frame, reported);
      ASSERT_LE(frame, reported + 1);
      if (frame >= 0) {
        ASSERT_EQ(pd::test::CheckCrashFrame(*record, frame), "") << "frame " << frame;
      }
      committed = frame;
    }
    pd::test::RawDb raw(file);
    ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
  }
  EXPECT_GT(runsKilledInPlay, kRuns / 2);  // most kills came after some frames
  EXPECT_GT(committed, 500);
}

}  // namespace
