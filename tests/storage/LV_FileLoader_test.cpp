/*
 * Queues loads on the file and texture loader, steps engine frames by hand and checks what comes
 * out: queue order, built addresses, shared requests, aborts, progress and decoded textures. A
 * scripted transport stands behind the web reads, so a test can also count how often a path was
 * really read. Loading advances as frames are stepped, which lets a test look at a request while
 * it waits, while it is being read and once it is done. Texture decoding runs on its own thread,
 * so those tests pump frames against a real-time limit instead of a fixed frame count.
 */
#include "storage/LV_FileLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>

#include "engine/core/scene_object.h"
#include "engine/io/roots.h"
#include "engine/net/scripted_transport.h"
#include "engine/net/web_request.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace {

// gtest builds a new fixture object for each test. world_ is declared first, so it exists before
// SetUp asks it for the data directory and outlives the other members.
class LV_FileLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto transport = std::make_unique<engine::net::ScriptedTransport>();
    // The raw pointer has to be taken before the move, because the unique_ptr is empty afterwards.
    // It serves for counting reads until TearDown replaces the transport.
    transport_ = transport.get();
    engine::net::SetTransport(std::move(transport));
    data_ = world_.DataDir();
    loader_ = LV_FileLoader::Instance();
    ASSERT_NE(loader_, nullptr);
  }
  void TearDown() override { engine::net::SetTransport(nullptr); }

  // One engine frame: publish (web reads), then the loader's worker routines.
  void Frame() { world_.StepFrame(); }
  void Frames(int n) { world_.StepFrames(n); }
  // Binary mode keeps image bytes unchanged. The stream is a temporary, so it is closed at the end
  // of its statement and the content is written out before the path is returned.
  std::string File(const std::string& name, std::string_view content) {
    const std::string path = data_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  int Reads(const std::string& path) const { return transport_->RequestCount(path); }
  // A loader that is not the singleton: it has no routines, so nothing it queues is ever served.
  LV_FileLoader* Unserved() { return engine::SceneObject::Create("unserved")->AddComponent<LV_FileLoader>(); }

  testing_support::TestWorld world_;
  std::string data_;
  LV_FileLoader* loader_ = nullptr;
  engine::net::ScriptedTransport* transport_ = nullptr;
};

// Lists the source paths from the head of the queue, so a test can compare a whole queue in one
// check.
std::vector<std::string> Order(const LV_Queue<std::shared_ptr<LV_FileLoadPull>>& q) {
  std::vector<std::string> out;
  for (const auto& r : q) out.push_back(r->srcPath());
  return out;
}

TEST_F(LV_FileLoaderTest, QueuePositionByPriority) {
  using P = LV_LoadSort;
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, P>> asks;
    std::vector<std::string> order;
  };
  // Second case traced: t, i, n1 and g give the queue t, i, n1, g; h then goes in before the first
  // normal, n1, at index 2. Inserting there also keeps several highs in call order: n, then h1 n,
  // then h1 h2 n. With no normal waiting there is no such place, so a high lands at the end, even
  // behind Background.
  const Case cases[] = {
      {"normal ones in call order", {{"a", P::Normal}, {"b", P::Normal}}, {"a", "b"}},
      {"high before the first normal",
       {{"t", P::Top}, {"i", P::Independent2}, {"n1", P::Normal}, {"g", P::Background}, {"h", P::High}},
       {"t", "i", "h", "n1", "g"}},
      {"high after earlier highs", {{"n", P::Normal}, {"h1", P::High}, {"h2", P::High}}, {"h1", "h2", "n"}},
      {"high with only normals is the head", {{"n1", P::Normal}, {"n2", P::Normal}, {"h", P::High}}, {"h", "n1", "n2"}},
      {"high without normals is appended", {{"t", P::Top}, {"b", P::Background}, {"h", P::High}}, {"t", "b", "h"}},
      {"the later top is served first", {{"n", P::Normal}, {"t1", P::Top}, {"t2", P::Top}}, {"t2", "t1", "n"}},
      {"independent goes to the head", {{"n", P::Normal}, {"i", P::Independent}}, {"i", "n"}},
      {"others are appended", {{"i2", P::Independent2}, {"b", P::Background}}, {"i2", "b"}},
  };
  for (const auto& c : cases) {
    // A new loader for each case starts with an empty queue. Paths within a case must differ,
    // because a repeated path of the same type would join the waiting request instead of adding an
    // entry.
    LV_FileLoader* loader = Unserved();
    for (const auto& [path, priority] : c.asks) {
      loader->LoadFile(path, LV_FilePathType::Persistent_full, priority, nullptr);
    }
    EXPECT_EQ(Order(loader->fileLoadQueue()), c.order) << c.what;
  }
}

TEST_F(LV_FileLoaderTest, AddressByPathType) {
  // The package root must be set before ToAddress is called, since the StreamingAssets address
  // below is built from it.
  engine::Roots::SetPackageFiles("/pkg/files");
  EXPECT_EQ(LV_FileLoader::ToAddress("ImageDatas/p 1.lv", LV_FilePathType::www_StreamingAssets_sub),
            "file:///pkg/files/ImageDatas/p%201.lv");
  EXPECT_EQ(LV_FileLoader::ToAddress("PaintRaw/p.lv", LV_FilePathType::www_Persistent_sub),
            "file://" + data_ + "/PaintRaw/p.lv");
  // An absolute path brings its own leading slash, hence three slashes in the result.
  EXPECT_EQ(LV_FileLoader::ToAddress("/abs/p.lv", LV_FilePathType::www_Persistent_full), "file:///abs/p.lv");
  EXPECT_EQ(LV_FileLoader::ToAddress("/abs/p.lv", LV_FilePathType::Persistent_full), "/abs/p.lv");
  // 42 is no named path type; such a value gives the path back unchanged.
  EXPECT_EQ(LV_FileLoader::ToAddress("x", static_cast<LV_FilePathType>(42)), "x");
}

TEST_F(LV_FileLoaderTest, ReadsBytesAndTellsListenersInOrder) {
  const std::string path = File("a.bin", "hello");
  // Both listeners write to one list, which is what proves their order relative to each other:
  // full progress comes before finish.
  std::vector<std::string> events;
  auto req = loader_->LoadFile(
      path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
      [&](const std::shared_ptr<LV_FileLoadPull>& r) {
        events.push_back("finish " + std::string(r->bytes()->begin(), r->bytes()->end()));
      },
      [&](float p) { events.push_back("progress " + std::to_string(p)); });
  // One frame hands the request to a worker and the next finishes it; the third is spare.
  Frames(3);
  EXPECT_TRUE(req->isDone());
  EXPECT_FALSE(req->error());
  EXPECT_EQ(events, (std::vector<std::string>{"progress 1.000000", "finish hello"}));
  EXPECT_EQ(Reads(path), 1);
}

TEST_F(LV_FileLoaderTest, NamesWithSpacesAndEscapesReadExactlyTheirOwnFile) {
  // The name is full of characters that matter in an address: # would start a fragment, and %41 is
  // the escape for A. The percent sign must itself be escaped, so that decoding once gives back
  // %41 and not A.
  const std::string odd = File("tree house #1 %41.lv", "odd");
  File("tree house #1 A.lv", "decoded twice");  // what a second percent-decoding would read
  std::string got;
  loader_->LoadFile(odd, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                    [&](const std::shared_ptr<LV_FileLoadPull>& r) {
                      // A failed ASSERT here leaves only the lambda. The test goes on with got
                      // still empty, so the comparison at the end fails as well.
                      ASSERT_TRUE(r->bytes()) << r->error().value_or("");
                      got.assign(r->bytes()->begin(), r->bytes()->end());
                    });
  Frames(3);
  EXPECT_EQ(got, "odd");
}

TEST_F(LV_FileLoaderTest, JoinedRequestsShareOneRead) {
  const std::string path = File("t.bin", "x");
  std::vector<int> calls;
  // Held in a variable so that the very same listener can be passed twice below.
  LV_FileLoadListener same = [&](const std::shared_ptr<LV_FileLoadPull>&) { calls.push_back(0); };
  auto first = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                                 [&](const std::shared_ptr<LV_FileLoadPull>&) { calls.push_back(1); });
  auto second = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Top,
                                  [&](const std::shared_ptr<LV_FileLoadPull>&) { calls.push_back(2); });
  loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, same);
  loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, same);
  EXPECT_EQ(first, second);
  // Every call counts as a user, including the one that repeats a listener. The count is therefore
  // 4 while only three listener calls follow, in joining order.
  EXPECT_EQ(first->referenceCount(), 4);
  EXPECT_EQ(first->priority(), LV_LoadSort::Normal);  // the joining call's priority is not used
  EXPECT_EQ(loader_->fileLoadQueue().Count(), 1u);
  Frames(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(Reads(path), 1);

  // A done request is not reused.
  loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, nullptr);
  // The earlier read was already over, so this call made a new request and the count for the path
  // goes from 1 to 2.
  Frames(3);
  EXPECT_EQ(Reads(path), 2);
}

TEST_F(LV_FileLoaderTest, JoinsARequestBeingRead) {
  const std::string path = File("r.bin", "x");
  int calls = 0;
  auto a = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                             [&](const std::shared_ptr<LV_FileLoadPull>&) { ++calls; });
  Frame();  // taken by a worker
  // Guards the setup: the request must have left the waiting queue without being finished, or the
  // second call would not test joining a running read.
  ASSERT_EQ(loader_->currentFileLoadRequests().size(), 1u);
  auto b = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                             [&](const std::shared_ptr<LV_FileLoadPull>&) { ++calls; });
  EXPECT_EQ(a, b);
  Frames(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Reads(path), 1);
}

TEST_F(LV_FileLoaderTest, GivenUpWhileWaitingIsNeverRead) {
  const std::string path = File("g.bin", "x");
  bool called = false;
  auto req = loader_->LoadTexture(
      path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, true, false,
      [&](const std::shared_ptr<LV_ImgLoadPull>&) { called = true; }, [&](float) { called = true; });
  loader_->AbortLoadRequest(path);
  EXPECT_TRUE(req->isAbort());
  Frames(4);
  EXPECT_FALSE(called);
  // A request dropped while waiting never becomes done, so code that waits on isDone alone would
  // wait forever.
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(Reads(path), 0);
  EXPECT_EQ(loader_->textureLoadQueue().Count(), 0u);
}

TEST_F(LV_FileLoaderTest, AskedAgainAfterGivingUpIsRestoredInPlace) {
  const std::string path = File("s.bin", "x");
  const std::string other = File("o.bin", "y");
  std::vector<std::string> calls;
  loader_->LoadFile(path, LV_FilePathType::Persistent_full, LV_LoadSort::Normal, nullptr);  // fills one worker slot
  // The path is the same but the path type differs, so this is a separate request at index 1 and
  // not a join.
  auto req = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                               [&](const std::shared_ptr<LV_FileLoadPull>&) { calls.push_back("first"); });
  loader_->LoadFile(other, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, nullptr);
  loader_->AbortLoadRequest(path);  // the first waiting one with that source path: the unchanged-path request
  ASSERT_EQ(loader_->fileLoadQueue()[0]->srcPath(), path);
  EXPECT_TRUE(loader_->fileLoadQueue()[0]->isAbort());
  loader_->AbortLoadRequest(path);
  loader_->AbortLoadRequest(path);  // still the same first match: a request is found, not skipped
  // The aborts all fell on index 0, so req still has its user. This call joins it where it stands,
  // ahead of the other file, and both listeners are told after one read.
  auto again = loader_->LoadFile(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
                                 [&](const std::shared_ptr<LV_FileLoadPull>&) { calls.push_back("second"); });
  EXPECT_EQ(again, req);
  EXPECT_EQ(Order(loader_->fileLoadQueue())[1], path);  // the old place in the queue
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Reads(path), 1);
}

TEST_F(LV_FileLoaderTest, RestoreAfterTheOnlyUserLeftComesBackWithOneUser) {
  // Built without a loader, so only the user count is at work. It starts at 1; Abort takes it to 0
  // and marks the request, Restore brings it back to 1. A second user makes it 2, and the next
  // Abort leaves 1, which is not enough to mark it.
  LV_FileLoadPull r("p", LV_FilePathType::Persistent_full, LV_LoadSort::Normal);
  r.Abort();
  EXPECT_TRUE(r.isAbort());
  EXPECT_EQ(r.referenceCount(), 0);
  r.Restore();
  EXPECT_FALSE(r.isAbort());
  EXPECT_EQ(r.referenceCount(), 1);
  r.IncreaseReferenceCount();
  r.Abort();
  EXPECT_FALSE(r.isAbort());  // one user is left
}

TEST_F(LV_FileLoaderTest, AbortLooksAtTexturesFirst) {
  auto file = loader_->LoadFile("p", LV_FilePathType::Persistent_full, LV_LoadSort::Normal, nullptr);
  auto tex = loader_->LoadTexture("p", LV_FilePathType::Persistent_full, LV_LoadSort::Normal, false, false, nullptr);
  // No frame is stepped in this test, so both requests stay in their queues. As long as the
  // texture waits under this path, an abort by path does not reach the file.
  loader_->AbortLoadRequest("p");
  EXPECT_TRUE(tex->isAbort());
  EXPECT_FALSE(file->isAbort());
  loader_->AbortLoadRequest("p");  // the texture is still waiting (aborted): it matches again
  EXPECT_FALSE(file->isAbort());
}

TEST_F(LV_FileLoaderTest, ProgressOnlyRises) {
  auto request = std::make_shared<LV_FileLoadPull>("p", LV_FilePathType::Persistent_full, LV_LoadSort::Normal);
  auto& r = *request;
  std::vector<float> seen;
  LV_ProgressListener l = [&](float p) { seen.push_back(p); };
  r.AddProgressListener(l);
  r.AddProgressListener(l);
  r.AddProgressListener(nullptr);
  // Only values above the highest so far get through: 0 is dropped, 0.2 passes, 0.1 is lower, 0.5
  // passes once and its repeat is dropped, 1 passes. The listener was added twice yet hears each
  // rise once, and the null one is ignored.
  for (const float p : {0.f, 0.2f, 0.1f, 0.5f, 0.5f, 1.f}) r.OnTick(p);
  r.Finish(engine::Bytes{1}, std::nullopt);  // last progress already 1: no second 1
  EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.5f, 1.f}));
  r.OnTick(0.9f);  // done: nothing
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LV_FileLoaderTest, AFailedReadReportsItsErrorAndNoFullProgress) {
  bool finished = false;
  std::vector<float> seen;
  auto req = loader_->LoadFile(
      data_ + "/missing.lv", LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal,
      [&](const std::shared_ptr<LV_FileLoadPull>& r) {
        // The finish listener is called for failures too, so a listener must check for bytes
        // before using them.
        finished = true;
        EXPECT_FALSE(r->bytes());
      },
      [&](float p) { seen.push_back(p); });
  Frames(3);
  EXPECT_TRUE(finished);
  // Has to be an ASSERT, because the next line dereferences the error.
  ASSERT_TRUE(req->error());
  EXPECT_EQ(*req->error(), "File not found");
  EXPECT_TRUE(seen.empty());
}

TEST_F(LV_FileLoaderTest, AtMostTwoByteReadsAtOnceAndOneNewRequestPerWorkerAndFrame) {
  std::vector<std::shared_ptr<LV_FileLoadPull>> reqs;
  for (int i = 0; i < 5; ++i) {
    reqs.push_back(loader_->LoadFile(File("f" + std::to_string(i), "x"), LV_FilePathType::www_Persistent_full,
                                     LV_LoadSort::Normal, nullptr));
  }
  Frame();
  EXPECT_EQ(loader_->currentFileLoadRequests().size(), 2u);
  Frame();  // the first two finish
  EXPECT_TRUE(reqs[1]->isDone());
  EXPECT_EQ(loader_->currentFileLoadRequests().size(), 0u);
  Frame();  // workers rest a frame, then take the next ones
  EXPECT_EQ(loader_->currentFileLoadRequests().size(), 2u);
  // Frame 3 took f2 and f3. Frame 4 finishes them, frame 5 takes f4, frame 6 finishes it, and
  // frame 7 is spare.
  Frames(4);
  for (const auto& r : reqs) EXPECT_TRUE(r->isDone());
}

// Texture files are decoded on the loader's decode thread.
class LV_FileLoaderThreads : public LV_FileLoaderTest {
 protected:
  // Steps frames until the requests are done, for at most five seconds. A request aborted while
  // still waiting must not be passed in, since it never becomes done.
  void PumpUntilDone(const std::vector<std::shared_ptr<LV_ImgLoadPull>>& requests) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto allDone = [&] {
      for (const auto& r : requests) {
        if (!r->isDone()) return false;
      }
      return true;
    };
    while (!allDone()) {
      // On a timeout this returns from PumpUntilDone only; the calling test carries on and needs
      // its own checks.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "texture loads did not finish";
      Frame();
      // Decoding takes real time on another thread, so the pause gives it room to run instead of
      // spinning through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(LV_FileLoaderThreads, TexturesDecodeAndBundlesFailCleanly) {
  auto image = engine::Texture2D::Create(3, 2);
  image->SetPixel32(0, 0, engine::Color32{10, 20, 30, 255});
  const auto png = image->EncodeToPNG();
  // Built from iterators because PNG data contains zero bytes, at which a C string would end.
  const std::string path = File("pic.png", std::string(png.begin(), png.end()));
  const std::string junk = File("junk.png", "not an image");

  // The first flag, true here, gives a texture that is not readable afterwards; the last test
  // passes false and gets a readable one.
  auto tex = loader_->LoadTexture(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Top, true, false, nullptr);
  auto bad =
      loader_->LoadTexture(junk, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, true, false, nullptr);
  // The last flag asks for a bundle, which ends in its own error and not in the decode error. The
  // name is the file name without folder and extension, and it is known before any frame has run.
  auto bundle = loader_->LoadTexture(path, LV_FilePathType::Persistent_full, LV_LoadSort::Normal, false, true, nullptr);
  EXPECT_EQ(bundle->textureName(), "pic");
  PumpUntilDone({tex, bad, bundle});
  // Stops the test if pumping timed out, before the texture is dereferenced.
  ASSERT_TRUE(tex->isDone());
  ASSERT_TRUE(tex->texture());
  EXPECT_EQ(tex->texture()->width(), 3);
  EXPECT_EQ(tex->texture()->height(), 2);
  EXPECT_EQ(tex->texture()->name(), "pic");
  EXPECT_FALSE(tex->texture()->isReadable());
  EXPECT_FALSE(bad->texture());
  EXPECT_EQ(bad->error(), std::optional<std::string>(LV_FileLoader::kTextureDecodeError));
  EXPECT_FALSE(bundle->texture());
  EXPECT_EQ(bundle->error(), std::optional<std::string>(LV_FileLoader::kBundleLoadError));
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "texture decode failed"));
}

TEST_F(LV_FileLoaderThreads, ATextureGivenUpWhileDecodingFinishesSilently) {
  auto image = engine::Texture2D::Create(64, 64);
  const auto png = image->EncodeToPNG();
  const std::string path = File("big.png", std::string(png.begin(), png.end()));
  bool called = false;
  auto req = loader_->LoadTexture(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, false, false,
                                  [&](const std::shared_ptr<LV_ImgLoadPull>&) { called = true; });
  Frames(2);  // read: now decoding
  // The read is over, so it is too late to drop the request from the queue. Unlike one given up
  // while waiting, it does become done, but with no texture and without telling its listener.
  req->Abort();
  PumpUntilDone({req});
  EXPECT_FALSE(called);
  EXPECT_FALSE(req->texture());
  // The worker is free again: a new ask for the same file is a new read that succeeds.
  auto again =
      loader_->LoadTexture(path, LV_FilePathType::www_Persistent_full, LV_LoadSort::Normal, false, false, nullptr);
  // The first request is done by now, and done requests are not joined, so the pointers must
  // differ.
  EXPECT_NE(again, req);
  PumpUntilDone({again});
  ASSERT_TRUE(again->texture());
  EXPECT_TRUE(again->texture()->isReadable());
}

}  // namespace
