// The game may be killed at any moment - by the system, by the player, in the
// middle of a commit. This test kills a writer that commits frame after frame,
// again and again, and checks after each kill that the record opens cleanly
// and holds every frame the writer had reported as committed, whole. The kills
// come at random times from outside, and from inside the writer just before
// a chosen disk write, so that some land between the writes of one commit.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <random>

#include "RecordCrashFrame.h"
#include "RecordTestFiles.h"
#include "RecordWriterProcess.h"
#include "platform/record/RecordStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pd::test::WriterProcess;
using pd::RecordStore;

namespace {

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
