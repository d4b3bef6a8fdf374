/*
 * Runs the player agent's save operations and checks which events each one raises and what the
 * lists and lookups return afterwards. The fixture loads an agent and zeroes its hint, bucket and
 * token counts, so the tests start from known balances. EventLog subscribes to the static event
 * hubs, turns each payload into a line of text and hands over the lines through Take, which lets a
 * test judge one operation at a time. The remaining tests fill the save data directly or through
 * the agent, then query it through the agent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

using engine::LogType;

// Which save events fired during one operation, in order, with their payload as text.
class EventLog {
 public:
  // Each entry subscribes and prepares its own removal in one expression: the capture t = Add(...)
  // runs when the outer lambda is created, so the handler is live from here on and t is kept for
  // Remove. The handlers hold this, so the log must stay at one address while it is subscribed.
  EventLog() {
    using D = GameResponse::Data;
    tokens_.push_back([t = D::onHintCountChanged.Add([this](std::shared_ptr<HintCountChangedArgs> a) {
      Add("hint " + std::to_string(a->hintCount_old) + "->" + std::to_string(a->hintCount_new));
    })] { D::onHintCountChanged.Remove(t); });
    tokens_.push_back([t = D::onBucketCountChanged.Add([this](int v) { Add("bucket " + std::to_string(v)); })] {
      D::onBucketCountChanged.Remove(t);
    });
    tokens_.push_back([t = D::onAdTokenChanged.Add([this](int v) { Add("token " + std::to_string(v)); })] {
      D::onAdTokenChanged.Remove(t);
    });
    tokens_.push_back([t = LorviResponse::OnGDRPChange.Add([this](bool v) { Add(v ? "gdpr on" : "gdpr off"); })] {
      LorviResponse::OnGDRPChange.Remove(t);
    });
    tokens_.push_back([t = D::onPicWatermarkRemoved.Add([this](std::shared_ptr<PicWatermarkRemovedArgs> a) {
      Add("watermark " + a->picNameID);
    })] { D::onPicWatermarkRemoved.Remove(t); });
    tokens_.push_back([t = D::onPicUnlockByWatchVideo.Add([this](std::shared_ptr<PicUnlockByWatchVideoArgs> a) {
      Add("unlock " + a->picNameID);
    })] { D::onPicUnlockByWatchVideo.Remove(t); });
    tokens_.push_back([t = D::OnAddShareTalkTex.Add([this](std::string p, std::string text) {
      Add("add talk " + p + " " + text);
    })] { D::OnAddShareTalkTex.Remove(t); });
    tokens_.push_back([t = D::OnUpdateShareTalkTex.Add([this](std::string p, std::string text) {
      Add("update talk " + p + " " + text);
    })] { D::OnUpdateShareTalkTex.Remove(t); });
    tokens_.push_back([t = D::OnUnAddShareTalkTex.Add([this](std::string p) { Add("remove talk " + p); })] {
      D::OnUnAddShareTalkTex.Remove(t);
    });
  }
  // The hubs outlive the log, so the handlers have to go before lines_ does. A destructor body
  // runs before the members are destroyed, which gives that order.
  ~EventLog() {
    for (auto& t : tokens_) t();
  }
  // The exchange leaves an empty list behind, so the next call returns only what fired in between,
  // and {} if nothing did.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  void Add(std::string s) { lines_.push_back(std::move(s)); }
  std::vector<std::string> lines_;
  // One removal action per handler, run by the destructor in the order of subscription.
  std::vector<std::function<void()>> tokens_;
};

// Fills the struct by position, so a change in its field order shifts the values here. Paint
// progress, the third value, stays 0 even for a finished picture: the finished lists are tested on
// the flag alone.
std::shared_ptr<MyPictureInfo> Pic(const std::string& id, const std::string& cls, const std::string& stamp,
                                   bool finished = false, int special = 0) {
  return std::make_shared<MyPictureInfo>(MyPictureInfo{id, cls, 0, finished, special, false, stamp, 0});
}

class PlayerSaveOperationsTest : public ::testing::Test {
 protected:
  // A load with no earlier save grants starting balances, which would upset expectations such as
  // "hint 0->5"; hence the zeroing after Load. No EventLog exists yet, so these setters leave no
  // lines in it.
  void SetUp() override {
    agent_.Init();
    agent_.Load();
    agent_.HintCount(0);
    agent_.BucketCount(0);
    agent_.AdToken(0);
  }
  // Declared before the agent, so it is built first and destroyed last, and the agent lives wholly
  // inside it.
  testing_support::TestWorld world_;
  LV_PlayerConfigAgent agent_;
};

TEST_F(PlayerSaveOperationsTest, OperationsRaiseTheirEvents) {
  // The watermark rows need a stored picture: "p" is the hit, "none" the miss.
  agent_.GetSaveData()->AddPic(Pic("p", "A", "1"));
  world_.ExpectLog(LogType::Error, "增加属性:removeWaterMarkNum");
  struct Case {
    const char* name;
    std::function<void()> op;
    std::vector<std::string> events;
  };
  // The rows share one agent and build on each other, so their order matters: hints go 0 to 5,
  // stay at 5 without an event, then -3 is held at 0. An event does not prove a change, as the
  // rows for -1 at 0 and for the bucket count set to itself show.
  const Case cases[] = {
      {"hint count changes", [&] { agent_.SetHintCount(5, true); }, {"hint 0->5"}},
      {"same hint count: nothing", [&] { agent_.SetHintCount(5, true); }, {}},
      {"negative hints stop at 0", [&] { agent_.HintCount(-3); }, {"hint 5->0"}},
      {"-1 at 0 still raises", [&] { agent_.SetHintCount(-1, false); }, {"hint 0->0"}},
      {"bucket set to itself raises", [&] { agent_.BucketCount(agent_.BucketCount()); }, {"bucket 0"}},
      {"ad tokens", [&] { agent_.AdToken(4); }, {"token 4"}},
      {"consent", [&] { agent_.GDRP(true); }, {"gdpr on"}},
      {"remove watermark", [&] { EXPECT_TRUE(agent_.RemovePicWatermark("p")); }, {"watermark p"}},
      {"watermark already removed", [&] { EXPECT_FALSE(agent_.RemovePicWatermark("p")); }, {}},
      {"watermark of no picture", [&] { EXPECT_FALSE(agent_.RemovePicWatermark("none")); }, {}},
      {"video unlock", [&] { agent_.AddWatchUnlockVideoPic("v"); }, {"unlock v"}},
      {"video unlock again", [&] { agent_.AddWatchUnlockVideoPic("v"); }, {}},
      {"new comment",
       [&] {
         agent_.AddSharePicTalkTex("p", std::make_shared<MyTalkTextInfo>(MyTalkTextInfo{"p", 0, "hi", false, 0}));
       },
       {"add talk p hi"}},
      {"comment of a picture that has one",
       [&] {
         agent_.AddSharePicTalkTex("p", std::make_shared<MyTalkTextInfo>(MyTalkTextInfo{"p", 0, "yo", false, 0}));
       },
       {"update talk p yo"}},
      {"remove comment", [&] { agent_.UnAddSharePicTalkText("p"); }, {"remove talk p"}},
      {"remove a missing comment", [&] { agent_.UnAddSharePicTalkText("p"); }, {}},
      {"likes raise nothing",
       [&] {
         agent_.AddLikePic("p");
         agent_.AddLikeTalkTex(3);
       },
       {}},
  };
  // Created after the picture is added, so the log covers the table's operations and none of the
  // preparation.
  EventLog log;
  for (const Case& c : cases) {
    c.op();
    // Take empties the log, so a stray event fails the row that raised it and not a later one.
    EXPECT_EQ(log.Take(), c.events) << c.name;
  }
  // The table asks for a watermark removal three times: one success, one repeat, one unknown
  // picture. Only the success is counted.
  EXPECT_EQ(agent_.GetAttribute(PlayerAttribute::removeWaterMarkNum), 1);
  EXPECT_TRUE(agent_.GetAllSharePicTalkTexts().empty());
  EXPECT_TRUE(agent_.IsPicMyLike("p"));
  EXPECT_TRUE(agent_.IsTalkTexMyLike(3));
}

TEST_F(PlayerSaveOperationsTest, PictureListsAndTheClassRanking) {
  // 12 pictures of 5 classes; the two oldest are of class E, which the 10 newest do not hold.
  const char* classes[] = {"A", "A", "A", "A", "B", "B", "B", "C", "C", "D", "E", "E"};
  // Stamps fall from 1000 to 989, so p0 is the newest and p11 the oldest. Even indexes are
  // finished, which gives six finished and six unfinished pictures.
  for (int i = 0; i < 12; ++i)
    agent_.GetSaveData()->AddPic(Pic("p" + std::to_string(i), classes[i], std::to_string(1000 - i), i % 2 == 0));
  // A thirteenth picture with a special value of 2. GetAllMyPic counts it for true (13) and leaves
  // it out for false (12); the finished list stays at six although this picture is finished.
  agent_.GetSaveData()->AddPic(Pic("story", "S", "5000", true, 2));
  agent_.GetSaveData()->SortPictures();

  EXPECT_EQ(agent_.GetAllMyPic(true).size(), 13u);
  EXPECT_EQ(agent_.GetAllMyPic(false).size(), 12u);
  EXPECT_EQ(agent_.GetAllMyFinishedPic().size(), 6u);
  EXPECT_EQ(agent_.GetAllMyUnFinishedPic().size(), 6u);

  // Looks at the ten newest pictures and returns at most three classes, largest count first: p0 to
  // p3 give A four, p4 to p6 give B three.
  const auto top3 = agent_.GetPicClassRankList(10, 3);
  ASSERT_EQ(top3.size(), 3u);
  EXPECT_EQ(top3[0].name, "A");
  EXPECT_EQ(top3[0].count, 4);
  EXPECT_EQ(top3[1].name, "B");
  EXPECT_EQ(agent_.GetPicClassRankList(10, 9).size(), 4u);  // E is outside the ten newest

  // The live list: a later save reorders what the caller holds.
  auto* live = agent_.GetAllMyPicLive();
  // The stamp rises from 989 to 9999, past the story picture's 5000, so sorting moves p11 to the
  // front. The pointer taken earlier shows the new order, so a caller must not sort while walking
  // that list.
  agent_.GetMyPic("p11")->timestamp = "9999";
  agent_.GetSaveData()->SortPictures();
  EXPECT_EQ(SaveTextOf((*live)[0]->picNameID), "p11");

  agent_.DeletePicSaveData("p11");
  EXPECT_FALSE(agent_.IsPictureHasPainted("p11"));
}

// A picture is marked as hung while at least one position in some room holds it. Taking it down in
// one place clears the mark only if no other place still shows it.
TEST_F(PlayerSaveOperationsTest, RoomsReplacingAHungPictureClearsItsMark) {
  agent_.AddOrChangeRoomPicInfo("r1", "1", "a");
  agent_.AddOrChangeRoomPicInfo("r1", "2", "b");
  EXPECT_TRUE(agent_.IsInGalleryRoom("a"));
  agent_.AddOrChangeRoomPicInfo("r1", "1", "c");  // a is taken down
  EXPECT_FALSE(agent_.IsInGalleryRoom("a"));
  EXPECT_TRUE(agent_.IsInGalleryRoom("c"));
  EXPECT_EQ(agent_.GetPicNameByRoomAndPosID("r1", "1"), "c");
  agent_.AddOrChangeRoomPicInfo("r2", "1", "b");
  agent_.AddOrChangeRoomPicInfo("r1", "2", "d");  // b still hangs in r2
  EXPECT_TRUE(agent_.IsInGalleryRoom("b"));
  agent_.RemoveRoomPicInfo("r1", "1");
  EXPECT_FALSE(agent_.IsInGalleryRoom("c"));
  // An emptied position and an unknown room both answer with an empty string, so a caller can't
  // tell them apart by this lookup.
  EXPECT_EQ(agent_.GetPicNameByRoomAndPosID("r1", "1"), "");
  EXPECT_EQ(agent_.GetPicNameByRoomAndPosID("none", "1"), "");

  EXPECT_FALSE(agent_.IsWathedVideoToUnLockGalleryPos("unknown", "1"));
  EXPECT_EQ(agent_.GetSaveData()->myAllRoomDetailInfo.count("unknown"), 1u);  // asking stores an empty record
  // Position and wall unlocks are kept apart: ClearLockAreaData below drops the wall and keeps the
  // position.
  agent_.UnLockGalleryPos("r1", "5");
  agent_.UnLockGalleryWall("r1", "w");
  EXPECT_TRUE(agent_.IsWathedVideoToUnLockGalleryPos("r1", "5"));
  EXPECT_TRUE(agent_.IsWatchVideotoToUnLockGalleryWall("r1", "w"));
  agent_.ClearLockAreaData();
  EXPECT_FALSE(agent_.IsWatchVideotoToUnLockGalleryWall("r1", "w"));
  EXPECT_TRUE(agent_.IsWathedVideoToUnLockGalleryPos("r1", "5"));
  // Empties the rooms and the hung marks together. A room without pictures then yields a null
  // pointer, not an empty list, so callers have to check for it.
  agent_.ClearGalleryPicData();
  EXPECT_FALSE(agent_.IsInGalleryRoom("d"));
  EXPECT_EQ(agent_.GetAllPicInfoInRoom("r1"), nullptr);
}

TEST_F(PlayerSaveOperationsTest, CollectedEventPicturesNewestFirstEachOnce) {
  auto& events = agent_.GetSaveData()->collectedEvents;
  // With nothing collected, both queries return nullopt and not an empty list.
  EXPECT_EQ(agent_.GetAllCollectedEventPicIDs(), std::nullopt);
  EXPECT_EQ(agent_.GetAllCollectedEventIds(), std::nullopt);
  events.push_back(MyEventInfo{"old", {"x", "y"}, "100"});
  events.push_back(MyEventInfo{"new", {"y", "z"}, "4294967396"});  // far apart: no 32-bit wrap
  // The newer event gives y and z first; the older one then adds only x, because y is already
  // listed. The second stamp is 2^32 + 100, whose low 32 bits equal the other stamp.
  EXPECT_EQ(agent_.GetAllCollectedEventPicIDs(), (std::vector<std::string>{"y", "z", "x"}));
  // Event ids keep their stored order, unlike the picture ids above.
  EXPECT_EQ(agent_.GetAllCollectedEventIds(), (std::vector<std::string>{"old", "new"}));
  EXPECT_TRUE(agent_.IsEventIdHasCollected("new"));
}

TEST_F(PlayerSaveOperationsTest, ChristmasItemsCollectedTwiceListTwiceUntilTheNextLoad) {
  auto& xmas = agent_.GetSaveData()->christmasData;
  xmas.AddCollections("c1", {"bell"});
  xmas.AddCollections("c2", {"bell", "star"});
  EXPECT_EQ(agent_.GetAllChristmasCollections(), (std::vector<std::string>{"bell", "bell", "star"}));
  // Rebuilds the combined list without repeats. The record of c2 keeps both its items, so only the
  // combined view changes.
  xmas.Preprocess();
  EXPECT_EQ(agent_.GetAllChristmasCollections(), (std::vector<std::string>{"bell", "star"}));
  EXPECT_EQ(agent_.GetChristmasCollections("c2")->size(), 2u);
  EXPECT_EQ(agent_.GetChristmasCollections("none"), nullptr);
  EXPECT_FALSE(agent_.IsChristmasCollectionsHasGet(""));
}

}  // namespace
