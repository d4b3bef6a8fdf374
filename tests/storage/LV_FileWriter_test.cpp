/*
 * Exercises a file writer with two queues: one drained by Tick, one file per call in the order
 * asked, and one drained by a background thread whose listeners run later on the main thread. The
 * tests drive it through world frames, which serve the singleton, or by calling Tick on a writer
 * made for the test. A flush must put both queues on disk before it returns, with or without
 * telling the listeners. Files land in the test world's data folder, so the tests judge the writer
 * by what can be read back there.
 */
#include "storage/LV_FileWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/worker_thread.h"
#include "engine/io/files.h"
#include "support/test_world.h"

namespace {

// A missing file reads as "<missing>", which keeps it distinct from an existing empty file, read
// as "".
std::string Content(const std::string& path) {
  auto t = engine::files::ReadAllText(path);
  return t ? *t : "<missing>";
}

engine::Bytes B(std::string_view s) { return engine::Bytes(s.begin(), s.end()); }

class LV_FileWriterThreads : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return world_.DataDir() + "/" + name; }
  // A writer that is not the singleton: no routine, so its queue moves only with Tick.
  LV_FileWriter& Unserved() { return *engine::SceneObject::Create("unserved")->AddComponent<LV_FileWriter>(); }
  // Frames with a millisecond between them, so the background thread gets to run; fails after 5 s.
  void PumpUntil(const std::function<bool()>& done, const char* what) {
    // The condition is tested before the clock, so one that already holds costs no frame. On
    // timeout the failure is recorded but not fatal: the calling test goes on to its remaining
    // checks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "gave up waiting for " << what;
        return;
      }
      world_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  testing_support::TestWorld world_;
};

TEST_F(LV_FileWriterThreads, TheSingletonWritesOneQueuedFilePerFrame) {
  LV_FileWriter* writer = LV_FileWriter::Instance();
  ASSERT_NE(writer, nullptr);
  // Both files are queued before the first frame, so "b" has to wait for the second one.
  for (const char* name : {"a", "b"}) writer->WriteFile(Path(name), B(name));
  world_.StepFrame();
  EXPECT_TRUE(std::filesystem::exists(Path("a")));
  EXPECT_FALSE(std::filesystem::exists(Path("b")));
  world_.StepFrame();
  EXPECT_EQ(Content(Path("b")), "b");
}

TEST_F(LV_FileWriterThreads, OneQueuedFilePerFrameInCallOrder) {
  LV_FileWriter& writer = Unserved();
  std::vector<std::string> told;
  for (const char* name : {"a", "b", "c"}) {
    // The name is captured by value because the loop variable changes; it points at a string
    // literal, which outlives the call.
    writer.WriteFile(Path(name), B(name), [&told, name](const std::shared_ptr<LV_FileWritePull>& r) {
      EXPECT_TRUE(r->isDone());
      told.push_back(name);
    });
  }
  EXPECT_EQ(Content(Path("a")), "<missing>");  // nothing is written in the asking call
  std::vector<std::vector<std::string>> perFrame;
  // The fourth Tick finds the queue empty and must change nothing, so the last expected row
  // repeats the third.
  for (int frame = 0; frame < 4; ++frame) {
    writer.Tick();
    std::vector<std::string> present;
    for (const char* name : {"a", "b", "c"}) {
      if (std::filesystem::exists(Path(name))) present.push_back(name);
    }
    perFrame.push_back(present);
  }
  EXPECT_EQ(perFrame, (std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}));
  EXPECT_EQ(told, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LV_FileWriterThreads, AFailedWriteIsLoggedAndStillFinished) {
  LV_FileWriter& writer = Unserved();
  world_.ExpectLog(engine::LogType::Error, "write failed");
  world_.ExpectLog(engine::LogType::Error, "FileUtil: WriteAllBytes() error!");
  int told = 0;
  // The parent folder does not exist, so the write fails inside Tick. The listener must still be
  // called once, or a caller waiting for it would hang.
  writer.WriteFile(Path("no-folder/x"), B("x"), [&](const std::shared_ptr<LV_FileWritePull>&) { ++told; });
  writer.Tick();
  EXPECT_EQ(told, 1);
}

TEST_F(LV_FileWriterThreads, BackgroundListenersRunOnTheMainThreadAfterTheWrite) {
  LV_FileWriter& writer = Unserved();
  // Taken on the test's own thread, which also steps the frames, for comparison with the
  // listener's thread.
  const auto mainThread = std::this_thread::get_id();
  bool told = false;
  writer.WriteFileAsync(Path("save"), B("saved"), [&](const std::shared_ptr<LV_FileWritePull>& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_EQ(Content(r->filePath()), "saved");
    told = true;
  });
  PumpUntil([&] { return told; }, "the listener");
  EXPECT_TRUE(writer.IsAsyncWriteProcessInit());
}

TEST_F(LV_FileWriterThreads, OneBackgroundThreadForAllBackgroundWrites) {
  // The count is compared with this starting value, so threads that already exist do not matter.
  const int before = engine::WorkerThread::LiveCount();
  {
    // The inner block ends the reference's scope together with the writer, which is destroyed on
    // its last line.
    LV_FileWriter& writer = Unserved();
    EXPECT_FALSE(writer.IsAsyncWriteProcessInit());  // nothing started until a background write is asked for
    EXPECT_EQ(engine::WorkerThread::LiveCount(), before);
    writer.WriteFileAsync(Path("1"), B("1"));
    writer.WriteFileAsync(Path("2"), B("2"));
    // Two requests, one more thread: the second write joins the queue of the thread started by the
    // first.
    EXPECT_EQ(engine::WorkerThread::LiveCount(), before + 1);
    PumpUntil([&] { return writer.PendingBackgroundWrites() == 0 && std::filesystem::exists(Path("2")); },
              "the writes");
    // The thread count is read straight after this, so the thread must be gone when the call
    // returns, not some frames later.
    engine::DestroyImmediate(writer.sceneObject());
  }
  EXPECT_EQ(engine::WorkerThread::LiveCount(), before);  // the writer's end stops its thread
}

TEST_F(LV_FileWriterThreads, FlushWritesEverythingNowWithoutListeners) {
  LV_FileWriter& writer = Unserved();
  int told = 0;
  auto count = [&](const std::shared_ptr<LV_FileWritePull>&) { ++told; };
  for (int i = 0; i < 3; ++i) writer.WriteFile(Path("m" + std::to_string(i)), B("m"), count);
  // Twenty writes make it likely that the thread has some in hand when the flush begins.
  for (int i = 0; i < 20; ++i) writer.WriteFileAsync(Path("b" + std::to_string(i)), B("b"), count);
  EXPECT_TRUE(writer.FlushWriteProcess(false));
  // Everything is on disk when the flush returns, even a write the background thread had already taken.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Content(Path("m" + std::to_string(i))), "m");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Content(Path("b" + std::to_string(i))), "b");
  EXPECT_EQ(writer.PendingMainThreadWrites(), 0u);
  EXPECT_EQ(writer.PendingBackgroundWrites(), 0u);
  EXPECT_EQ(told, 0);
  // One more Tick shows that the listeners were dropped by the flush and not merely postponed.
  writer.Tick();
  EXPECT_EQ(told, 0);
}

TEST_F(LV_FileWriterThreads, FlushCanTellTheListeners) {
  LV_FileWriter& writer = Unserved();
  std::vector<std::string> told;
  writer.WriteFile(Path("x"), B("x"),
                   [&](const std::shared_ptr<LV_FileWritePull>& r) { told.push_back(r->filePath()); });
  EXPECT_TRUE(writer.FlushWriteProcess(true));
  EXPECT_EQ(told, std::vector<std::string>{Path("x")});
}

TEST_F(LV_FileWriterThreads, TheNewestCopyOfAFileWinsAcrossTheBackgroundThreadAndAFlush) {
  // How far the thread has got when the flush starts differs from run to run, so the race is tried
  // twenty times, each with its own writer.
  for (int round = 0; round < 20; ++round) {
    LV_FileWriter& writer = Unserved();
    // Ten versions go to one path, v0 to v9. If a write held by the thread landed after the
    // flushed ones, an older version would be left on disk.
    for (int v = 0; v < 10; ++v) writer.WriteFileAsync(Path("save"), B("v" + std::to_string(v)));
    EXPECT_TRUE(writer.FlushWriteProcess(false));
    EXPECT_EQ(Content(Path("save")), "v9") << round;
  }
}

TEST_F(LV_FileWriterThreads, ImmediateWritesNeedBytesAndAPath) {
  LV_FileWriter& writer = Unserved();
  EXPECT_FALSE(writer.WriteFileImmediate(Path("none"), std::nullopt));
  EXPECT_FALSE(writer.WriteFileImmediate("", B("x")));
  EXPECT_FALSE(std::filesystem::exists(Path("none")));
  EXPECT_TRUE(writer.WriteFileImmediate(Path("now"), B("now")));
  EXPECT_EQ(Content(Path("now")), "now");
  // Empty bytes are valid content and give a file of length zero; absent bytes, as in the first
  // call, are refused and create nothing.
  EXPECT_TRUE(writer.WriteFileImmediate(Path("empty"), engine::Bytes{}));
  EXPECT_EQ(Content(Path("empty")), "");
}

}  // namespace
