/*
 * Checks how picture loads for a view are superseded, cancelled and released, without a real
 * picture source. The loads reach ScriptedSource through process-wide hooks and stay pending until
 * a test answers them by index, so late or repeated answers can be staged exactly. Each answer
 * with a texture retains a FakeCache, whose count then shows whether the receiving side gave back
 * what it no longer needs. The fixture installs the hooks before each test and resets them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/raw_image.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "storage/LV_ImgLoadAgent.h"
#include "storage/LV_ImgLoadAgentControl.h"
#include "storage/LV_PicExtension.h"
#include "support/test_world.h"
#include "framework/resources/LV_TextureSizeAdaptor.h"

namespace {

// A cache handle that counts its references.
class FakeCache : public ITextureCache {
 public:
  // The texture carries the picture id as its name, which lets a callback tell which picture it
  // received.
  FakeCache(std::string id, PicTextureType type, int w)
      : id_(std::move(id)),
        type_(type),
        texture_(engine::Texture2D::Create(w, w, engine::TextureFormat::RGBA32, false, id_)) {}
  const std::string& GetPicNameID() const override { return id_; }
  PicTextureType GetPicTextureType() const override { return type_; }
  const engine::Texture2DPtr& GetTexture() const override { return texture_; }
  void Retain() override { ++refs; }
  void Release() override { --refs; }
  // Counts Retain minus Release and not the shared_ptr owners: at 0 nobody on the receiving side
  // holds the handle, although the map below still keeps the object alive. A double release would
  // show as -1.
  int refs = 0;

 private:
  std::string id_;
  PicTextureType type_;
  engine::Texture2DPtr texture_;
};

// Requests wait until the test answers them; answering retains the handle for the receiver, as the caches do.
struct ScriptedSource {
  struct Request {
    std::string id;
    PicTextureType type;
    LV_ImgLoadAgent::TextureFinish finish;
  };
  // Answering does not remove an entry, so indices stay stable and one request can be answered
  // twice.
  std::vector<Request> pending;
  std::vector<std::string> aborted;
  // Keyed by id and type, as in "first/Paint_Low", so a test can look up the count of a handle
  // after it was answered.
  std::map<std::string, std::shared_ptr<FakeCache>> caches;

  std::shared_ptr<FakeCache> Cache(const std::string& id, PicTextureType type) {
    auto& c = caches[id + "/" + ToString(type)];
    if (!c) c = std::make_shared<FakeCache>(id, type, 8);
    return c;
  }
  void Answer(size_t i, bool withTexture = true) {
    // Copied, not referenced: finish may start another load, which appends to pending and can move
    // its elements. The smart loads do exactly that when they fall back to line art.
    auto r = pending.at(i);
    if (!withTexture) {
      r.finish(nullptr);
      return;
    }
    auto c = Cache(r.id, r.type);
    // The reference is taken before the handover, so the receiver owns it and has to release it
    // even if it no longer wants the picture.
    c->Retain();
    r.finish(c);
  }
  void Install() {
    auto& s = LV_ImgLoadAgent::Source::Get();
    s.load = [this](const std::string& id, PicTextureType t, PicSourceType, LV_LoadSort,
                    LV_ImgLoadAgent::TextureFinish f) {
      pending.push_back({id, t, std::move(f)});
    };
    // An abort is only noted. The request stays pending, so a test can still send the late answer
    // that an abort did not prevent.
    s.abortLocal = [this](const std::string& id, PicTextureType t) { aborted.push_back(id + "/" + ToString(t)); };
  }
};

// Both a component and a size adaptor, so it can sit on the view's own object and be found there.
class SizeProbe : public engine::Behaviour, public LV_TextureSizeAdaptor {
 public:
  void AdaptTextureSize(int w, int h) override { size = {w, h}; }
  std::pair<int, int> size{0, 0};
};

class ImgLoadAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { source_.Install(); }
  // The hooks capture the address of source_, so they are removed here, before the fixture's
  // members are destroyed.
  void TearDown() override { LV_ImgLoadAgent::Source::Reset(); }
  engine::RawImage* View(const std::string& name = "cell") {
    return engine::SceneObject::Create(name)->AddComponent<engine::RawImage>();
  }
  testing_support::TestWorld world_;
  ScriptedSource source_;
};

TEST_F(ImgLoadAgentTest, ASupersededLoadIsReleasedAndNeverCallsBack) {
  engine::RawImage* view = View();
  std::vector<std::string> got;
  LV_PicExtension::LoadPicture(view, "first", PicTextureType::Paint_Low, PicSourceType::Default,
                               [&](engine::Texture2DPtr t) { got.push_back("first " + (t ? t->name() : "null")); });
  LV_PicExtension::LoadPicture(view, "second", PicTextureType::Paint_Low, PicSourceType::Default,
                               [&](engine::Texture2DPtr t) { got.push_back("second " + (t ? t->name() : "null")); });
  // The first load is aborted as soon as the second is requested, before either has been answered.
  EXPECT_EQ(source_.aborted, std::vector<std::string>{"first/Paint_Low"});
  source_.Answer(0);  // late answer of the first request
  source_.Answer(1);
  // The label comes from the callback and the second word from the texture, so this also rules out
  // the first picture arriving through the second callback.
  EXPECT_EQ(got, std::vector<std::string>{"second second"});
  EXPECT_EQ(source_.Cache("first", PicTextureType::Paint_Low)->refs, 0);
  EXPECT_EQ(source_.Cache("second", PicTextureType::Paint_Low)->refs, 1);

  // The same handle answered again: the extra reference goes, one stays held.
  LV_PicExtension::LoadPicture(view, "second", PicTextureType::Paint_Low, PicSourceType::Default, nullptr);
  EXPECT_EQ(source_.Cache("second", PicTextureType::Paint_Low)->refs, 0) << "a new request drops the held handle";
  // Index 2 is the third request. The count has gone from 1 to 0 with the new request and returns
  // to 1 here.
  source_.Answer(2);
  EXPECT_EQ(source_.Cache("second", PicTextureType::Paint_Low)->refs, 1);
}

TEST_F(ImgLoadAgentTest, ARecycledCellClearedWhileLoadingCancelsAndReleasesTheLateAnswer) {
  engine::RawImage* view = View();
  bool called = false;
  LV_PicExtension::LoadPicture(view, "p", PicTextureType::NoPaint_Low, PicSourceType::Default,
                               [&](engine::Texture2DPtr) { called = true; });
  // Setting a null texture also ends the load in progress; otherwise a reused cell could later
  // show the picture of its former content.
  LV_PicExtension::SetTexture(view, nullptr);
  EXPECT_EQ(source_.aborted, std::vector<std::string>{"p/NoPaint_Low"});
  source_.Answer(0);
  // The same request is answered once more, now without a texture, and must still not reach the
  // callback.
  source_.Answer(0, false);
  EXPECT_FALSE(called);
  EXPECT_EQ(source_.Cache("p", PicTextureType::NoPaint_Low)->refs, 0);

  // A story picture has no local load to cancel.
  LV_PicExtension::LoadPicture(view, "s", PicTextureType::NetImageIcon, PicSourceType::Story_Net, nullptr);
  LV_PicExtension::SetTexture(view, nullptr);
  // Still the one entry from the first half of the test.
  EXPECT_EQ(source_.aborted.size(), 1u);
}

TEST_F(ImgLoadAgentTest, SmartLoadsFallBackToTheLineArt) {
  struct Case {
    const char* name;
    void (*load)(engine::RawImage*, const std::string&, PicSourceType, LV_PicExtension::OnTextureKind);
    PicTextureType painted, lineArt;
  };
  const Case cases[] = {
      {"low", &LV_PicExtension::LoadPictureSmart, PicTextureType::Paint_Low, PicTextureType::NoPaint_Low},
      {"middle", &LV_PicExtension::LoadPictureSmartMiddle, PicTextureType::Paint_Middle,
       PicTextureType::NoPaint_Middle},
      {"high", &LV_PicExtension::LoadPictureSmartHigh, PicTextureType::Paint_High, PicTextureType::NoPaint_High},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with an empty list, so index 0 is its painted request and index 1 its
    // fallback.
    source_.pending.clear();
    engine::RawImage* view = View();
    std::vector<PicTextureType> kinds;
    c.load(view, "never_painted", PicSourceType::Default, [&](engine::Texture2DPtr t, PicTextureType kind) {
      EXPECT_NE(t, nullptr);
      kinds.push_back(kind);
    });
    ASSERT_EQ(source_.pending.size(), 1u);
    EXPECT_EQ(source_.pending[0].type, c.painted);
    // The missing texture is not reported to the caller. It makes the loader ask for the line art
    // within this call, which is why the second request is there at once.
    source_.Answer(0, false);  // no painted texture
    ASSERT_EQ(source_.pending.size(), 2u);
    EXPECT_EQ(source_.pending[1].type, c.lineArt);
    source_.Answer(1);
    EXPECT_EQ(kinds, std::vector<PicTextureType>{c.lineArt});
  }
}

TEST_F(ImgLoadAgentTest, RemoveAllTexturesEmptiesEveryViewAndReleasesEveryHandle) {
  std::vector<engine::RawImage*> views;
  for (int i = 0; i < 3; ++i) {
    views.push_back(View("cell" + std::to_string(i)));
    // The callback keeps the view pointer by value, since views.back() is another view in the next
    // round.
    LV_PicExtension::LoadPicture(views.back(), "p" + std::to_string(i), PicTextureType::Paint_Low,
                                 PicSourceType::Default,
                                 [v = views.back()](engine::Texture2DPtr t) { LV_PicExtension::SetTexture(v, t); });
    // One request is made per round, so i is also its index in pending.
    source_.Answer(i);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(views[i]->texture(), nullptr);
  // The filter picks the agents to empty: p1 and p2 match, while p0 keeps its texture.
  LV_ImgLoadAgentControl::Instance()->RemoveAllTextures(
      [](LV_ImgLoadAgent* a) { return *a->currentPicNameID() != "p0"; });
  EXPECT_NE(views[0]->texture(), nullptr);
  EXPECT_EQ(views[1]->texture(), nullptr);
  // Two of the views are already empty. Their counts must stay at 0 and not drop to -1 through a
  // second release.
  LV_ImgLoadAgentControl::Instance()->RemoveAllTextures();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(views[i]->texture(), nullptr);
    EXPECT_EQ(source_.Cache("p" + std::to_string(i), PicTextureType::Paint_Low)->refs, 0);
  }

  // A destroyed view's agent leaves the control and releases its handle.
  LV_PicExtension::LoadPicture(views[0], "q", PicTextureType::Paint_Low, PicSourceType::Default, nullptr);
  source_.Answer(3);
  // Other views of this test have agents too, so only the difference is checked.
  const size_t before = LV_ImgLoadAgentControl::Instance()->Count();
  engine::Destroy(views[0]->sceneObject());
  // Destroy takes effect during the frame, so the agent is gone only after this step.
  world_.StepFrame();
  EXPECT_EQ(LV_ImgLoadAgentControl::Instance()->Count(), before - 1);
  EXPECT_EQ(source_.Cache("q", PicTextureType::Paint_Low)->refs, 0);
}

TEST_F(ImgLoadAgentTest, SetTextureReportsTheSizeToTheViewsAdaptor) {
  engine::RawImage* view = View();
  auto* probe = view->sceneObject()->AddComponent<SizeProbe>();
  LV_PicExtension::SetTexture(view, source_.Cache("p", PicTextureType::Paint_Low)->GetTexture(), true);
  EXPECT_EQ(probe->size, (std::pair<int, int>{8, 8}));
  LV_PicExtension::SetTexture(view, nullptr, true);
  // A null texture is reported as 100 by 100, not as an empty size.
  EXPECT_EQ(probe->size, (std::pair<int, int>{100, 100}));
  LV_PicExtension::SetTexture(nullptr, nullptr, true);  // a null view: nothing
}

}  // namespace
