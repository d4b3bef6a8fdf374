/*
 * Takes the player save through its life: load with its fallbacks, one-time grants, stored JSON
 * form, writing, and changes made by game events. PutSaveFile and ReadSaveFile convert between
 * plain JSON and the encoded file, so tests can plant and inspect readable text. Loaded runs Init
 * and then Load on a fresh agent, and calling it twice in a test acts like two runs over the same
 * file and preferences. Both stores outlast an agent, so the table tests reset the preferences and
 * replace or delete the file before each load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/GlobalData.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIEventAction.h"
#include "content/configuration/EventConfig.h"
#include "storage/FileUtil.h"
#include "framework/GamePrefs.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/test_world.h"

namespace {

using engine::LogType;

// Preference keys that mark one-time steps as done, with 1 meaning done. The last one guards the
// conversion of old coins; the grant test expects all four at 1 after a load.
const char* kFlags[] = {"_hasAlreadyGetHintAward_NewUser", "_hasInitBucket_NewUser", "_hasInitAdToken_NewUser",
                        "hasInitOldCoin_NewUser"};

std::string SavePath() { return PathDefine::GetPlayerSavePath("user"); }

// Holds just four keys, so a load of this text also relies on the defaults of the fields left out.
std::string Picture(const std::string& id, const std::string& stamp) {
  return R"({"picNameID":")" + id + R"(","picClassName":"Animals","paintProgress":0.5,"timestamp":")" + stamp + R"("})";
}

// A save text with the given hints and coins and one picture per id (stamps 100, 200, ...).
std::string SaveText(int hints, int coins, const std::vector<std::string>& pics) {
  // Stamps grow with the index, so the last id is the newest: {"a", "b"} is expected back as b, a.
  std::string list;
  for (size_t i = 0; i < pics.size(); ++i) list += (i ? "," : "") + Picture(pics[i], std::to_string(100 * (i + 1)));
  // The token balance is fixed at 5, the base that the grant and coin tests count from.
  return R"({"appVersion":"0.0.1","extraInfo":{"hintCount":)" + std::to_string(hints) + R"(,"coin":)" +
         std::to_string(coins) + R"(,"adToken":5},"myPictures":[)" + list + "]}";
}

// Writes the text in the encoded form that a load expects. A failed ASSERT leaves only this
// function, so the calling test would go on without its file.
void PutSaveFile(const std::string& text) {
  EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PlayerSaveFolderPath()));
  engine::Bytes bytes(text.begin(), text.end());
  SerializeUtil::EncodeBytes(bytes);
  ASSERT_TRUE(FileUtil::WriteAllBytes(SavePath(), bytes));
}

// A missing file gives a marker text instead of a failure, so a comparison in the caller shows
// what happened. Decoding works in place and must mirror the encoding in PutSaveFile.
std::string ReadSaveFile() {
  auto bytes = engine::files::ReadAllBytes(SavePath());
  if (!bytes) return "<missing>";
  SerializeUtil::DecodeBytes(*bytes);
  return std::string(bytes->begin(), bytes->end());
}

// Call this after GamePrefs::DeleteAll, which would wipe the flags again. A value of 0 leaves the
// one-time steps open, 1 closes them.
void SetFlags(int value) {
  for (const char* f : kFlags) GamePrefs::SetInt(f, value);
}

class PlayerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PlayerSaveFolderPath()));
    EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PlayerOtherConfigFolderPath()));
  }
  // The caller owns the agent. Where the result is dropped, as in a bare Loaded() call, the agent
  // dies at the end of that statement and only its effect on the file and preferences remains.
  std::unique_ptr<LV_PlayerConfigAgent> Loaded() {
    auto agent = std::make_unique<LV_PlayerConfigAgent>();
    agent->Init();
    agent->Load();
    EXPECT_TRUE(agent->IsDone());
    return agent;
  }
  // GoogleTest builds a new fixture object for each test, so each one gets its own world.
  testing_support::TestWorld world_;
};

// ---- load and its fallbacks -----------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, LoadFallsBackFromTheFileToTheBackupToANewSave) {
  // Describes what is planted and what must come out. An empty optional plants nothing, which is a
  // different case from planting damaged text.
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> backup;
    std::vector<std::string> expectPics;  // newest first
    bool expectNew;
    bool expectNewUser;
  };
  const std::string good = SaveText(7, 0, {"a", "b"});
  const std::string other = SaveText(7, 0, {"c"});
  // The last two rows both end in a new save, but only "none" makes the player a new user: a
  // damaged file or backup still shows that someone has played before. In the first row the backup
  // holds another picture, so the result proves that the file wins.
  const Case cases[] = {
      {"good file", good, other, {"b", "a"}, false, false},
      {"damaged file, good backup", "{not json", other, {"c"}, false, false},
      {"both damaged", "{not json", "[1,", {}, true, false},
      {"none", std::nullopt, std::nullopt, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row left behind. A good file also refreshes the backup, so without
    // this a later row could recover data it never planted.
    EXPECT_TRUE(engine::files::DeleteFile(SavePath()));
    GamePrefs::DeleteAll();
    if (c.file) PutSaveFile(*c.file);
    if (c.backup) GamePrefs::SetString(LV_PlayerConfigAgent::kPlayerSaveDataBackupKey, *c.backup);
    world_.ExpectLog(LogType::Error, "存档数据解析失败");
    world_.ExpectLog(LogType::Error, "the save backup does not parse");
    auto agent = Loaded();
    const LV_PlayerSaveConfig* save = agent->GetSaveData();
    ASSERT_NE(save, nullptr);
    std::vector<std::string> ids;
    for (const auto& p : save->myPictures) ids.push_back(SaveTextOf(p->picNameID));
    EXPECT_EQ(ids, c.expectPics);
    EXPECT_EQ(save->isPlayerEventInfoNewUser, c.expectNew);
    EXPECT_EQ(agent->isNewUser, c.expectNewUser);
    // The planted text says 0.0.1, so a load must replace the stored version with the running one.
    EXPECT_EQ(save->appVersion, SDK::LV_SDKMgrr::Instance()->GetAppVersion());
    if (c.expectNew) {
      // A new save gets its first-open time, and three hints because DeleteAll has also reopened
      // the grant flags.
      EXPECT_TRUE(save->extraInfo.firstOpenGameTick.has_value());
      EXPECT_EQ(save->extraInfo.hintCount, 3);
    }
    ASSERT_NE(agent->GetOwnPicRecord(), nullptr);
    // The preferences hold no record of own pictures here, so the load builds one from the picture
    // list, with one entry per picture.
    EXPECT_EQ(agent->GetOwnPicRecord()->myOwnPics.size(), c.expectPics.size());
    ASSERT_NE(agent->GetPushRecordData(), nullptr);
  }
}

// The backup may be the last good copy, so a save without pictures must not replace it. One with
// pictures is copied as the exact decoded text, still with its old version number, and not as a
// newly serialized save.
TEST_F(PlayerSaveTest, AGoodFileRefreshesTheBackupOnlyWhenItHoldsPictures) {
  GamePrefs::SetString(LV_PlayerConfigAgent::kPlayerSaveDataBackupKey, "earlier");
  PutSaveFile(SaveText(1, 0, {}));
  Loaded();
  EXPECT_EQ(GamePrefs::GetString(LV_PlayerConfigAgent::kPlayerSaveDataBackupKey), "earlier");

  const std::string withPics = SaveText(1, 0, {"p"});
  PutSaveFile(withPics);
  Loaded();
  EXPECT_EQ(GamePrefs::GetString(LV_PlayerConfigAgent::kPlayerSaveDataBackupKey), withPics);
}

TEST_F(PlayerSaveTest, NullRecordsAndListsLoadAsTheirDefaults) {
  // Gives null to records, lists and one element of the picture list. The null picture must be
  // dropped, leaving only x, since code that walks the list reads through its pointers.
  PutSaveFile(R"({"extraInfo":null,"eventInfo":null,"myPictures":[null,)" + Picture("x", "5") +
              R"(],"christmasData":null,"myTalkTextInfos":null,"myAllRoomDetailInfo":null,"storySaveData":null})");
  auto agent = Loaded();
  LV_PlayerSaveConfig* save = agent->GetSaveData();
  ASSERT_EQ(save->myPictures.size(), 1u);
  EXPECT_NE(agent->GetMyPic("x"), nullptr);
  EXPECT_TRUE(save->christmasData.christmasEvents.empty());
  EXPECT_FALSE(agent->IsChristmasEventHasGet("c1"));
  EXPECT_FALSE(agent->IsWathedVideoToUnLockGalleryPos("room", "1"));
  // Adding to the comments shows that the null list became a usable empty one.
  agent->AddSharePicTalkTex("x", std::make_shared<MyTalkTextInfo>(MyTalkTextInfo{"x", 0, "hi", false, 0}));
  EXPECT_EQ(agent->GetAllSharePicTalkTexts().size(), 1u);
}

TEST_F(PlayerSaveTest, OwnPictureRecordIsReadOrRebuiltFromThePictures) {
  PutSaveFile(SaveText(0, 0, {"a", "b"}));
  // Names one picture while the save holds two, so a size of 1 proves that a readable stored
  // record is taken as it is and not rebuilt.
  GamePrefs::SetString(LV_PlayerConfigAgent::kOwnerPicKey, R"({"myOwnPics":[{"picNameID":"z"}]})");
  EXPECT_EQ(Loaded()->GetOwnPicRecord()->myOwnPics.size(), 1u);

  // An unreadable record is logged and rebuilt from the save. The first entry must be b, stamp
  // 200, ahead of a, stamp 100, so the rebuild has to see the list already sorted.
  GamePrefs::SetString(LV_PlayerConfigAgent::kOwnerPicKey, "{broken");
  world_.ExpectLog(LogType::Error, "PlayerDataProxy: CheckOwnPicRecord(): error! json = {broken");
  auto agent = Loaded();
  ASSERT_EQ(agent->GetOwnPicRecord()->myOwnPics.size(), 2u);
  EXPECT_EQ(SaveTextOf(agent->GetOwnPicRecord()->myOwnPics[0].picNameID), "b");  // list order, newest first
}

// ---- grants ---------------------------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, GrantsAreMadeOnceAndNeverOverwriteASavedBalance) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    int flags;  // stored value of the four flags
    int hints, buckets, tokens;
  };
  // A grant needs both an open flag and a new save. With the preferences lost, the kept balances
  // of 0, 0 and 5 must survive; with the flags set, even a new save gets nothing.
  const Case cases[] = {
      {"first start", std::nullopt, 0, 3, 1, 3},
      {"preferences lost, save kept", SaveText(0, 0, {"a"}), 0, 0, 0, 5},
      {"flags set, new save", std::nullopt, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(engine::files::DeleteFile(SavePath()));
    GamePrefs::DeleteAll();
    if (c.file) PutSaveFile(*c.file);
    SetFlags(c.flags);
    auto agent = Loaded();
    EXPECT_EQ(agent->HintCount(), c.hints);
    EXPECT_EQ(agent->BucketCount(), c.buckets);
    EXPECT_EQ(agent->AdToken(), c.tokens);
    // Each flag ends at 1 even where no grant was made, so a later load can't hand it out after
    // all.
    for (const char* f : kFlags) EXPECT_EQ(GamePrefs::GetInt(f, 0), 1) << f;
  }
}

TEST_F(PlayerSaveTest, OldCoinsConvertOnceAtEightyToAToken) {
  struct Case {
    int coins, tokens;
  };
  // Tokens become 5 + coins / 80 in whole numbers: 79 adds none, 80 adds one and 161 adds two. The
  // coin balance drops to 0 each time, so a remainder, such as the one coin left of 161, is lost.
  for (const Case c : {Case{0, 5}, Case{79, 5}, Case{80, 6}, Case{161, 7}}) {
    SCOPED_TRACE(c.coins);
    GamePrefs::DeleteAll();
    SetFlags(1);
    // All flags were just set to done; reopening this one leaves the coin conversion as the only
    // step that can change the tokens.
    GamePrefs::SetInt("hasInitOldCoin_NewUser", 0);
    PutSaveFile(SaveText(0, c.coins, {"a"}));
    auto agent = Loaded();
    EXPECT_EQ(agent->GetSaveData()->extraInfo.coin, 0);
    EXPECT_EQ(agent->AdToken(), c.tokens);
    EXPECT_EQ(GamePrefs::GetInt("hasInitOldCoin_NewUser", 0), 1);
  }
  // The preferences still come from the last round of the loop. Only the file is replaced, so the
  // 161 coins stay and the tokens remain at 5.
  PutSaveFile(SaveText(0, 161, {"a"}));  // the flag is set: a second load converts nothing
  auto again = Loaded();
  EXPECT_EQ(again->GetSaveData()->extraInfo.coin, 161);
  EXPECT_EQ(again->AdToken(), 5);
}

// ---- the record's stored form ---------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, TheRecordKeepsItsKeyOrderAndRoundTrips) {
  // A default save is enough to check the keys, because empty and null members are written too.
  LV_PlayerSaveConfig save;
  const std::string text = *engine::ToJson(save);
  const char* keys[] = {"appVersion",
                        "dataVersion",
                        "lastLeaveGame",
                        "isPlayerEventInfoNewUser",
                        "extraInfo",
                        "eventInfo",
                        "myPictures",
                        "myLikePictures",
                        "myLikeTalkText",
                        "isFinishGalleryRoomTutorial",
                        "isFixedGallry2LongItem",
                        "myTalkTextInfos",
                        "myWatchUnlockVideoPictures",
                        "collectedBonusEvents",
                        "collectedEvents",
                        "christmasData",
                        "storySaveData",
                        "picEnterInfoList",
                        "myAllRoomPicInfos",
                        "myAllRoomDetailInfo",
                        "myInRoomRecord"};
  size_t at = 0;
  for (const char* k : keys) {
    // The search starts at the previous hit, so a key that moved ahead of its predecessor is not
    // found. Other keys may lie in between. The ASSERT stops the test before npos could become the
    // next starting point.
    const size_t found = text.find(std::string("\"") + k + "\":", at);
    ASSERT_NE(found, std::string::npos) << k;
    at = found;
  }
  // Unset values are written as null and not left out, while _MyPicDic must not reach the stored
  // text at all.
  EXPECT_NE(text.find(R"("lastLeaveGame":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("m_facebookActivityInfo":null)"), std::string::npos);
  EXPECT_EQ(text.find("_MyPicDic"), std::string::npos);

  // From here on the save gets an entry in most kinds of record, including the optional activity
  // info, so that the round trip has more than empty lists to carry.
  save.AddPic(std::make_shared<MyPictureInfo>(MyPictureInfo{"p", "Animals", 0.3f, false, 2, true, "17", 40}));
  save.AddLikePic("p");
  save.AddOrChangeRoomPicInfo("room1", "3", "p");
  save.UnLockGalleryWall("room1", "w");
  save.christmasData.AddCollections("c1", {"bell"});
  save.storySaveData.AddCollections("s", "1", "p", {"key"});
  save.eventInfo.UpdateAttribute(PlayerAttribute::gameTime, 9);
  save.extraInfo.m_facebookActivityInfo = std::make_shared<Remote_FaceBookActivityInfo>();
  save.extraInfo.m_facebookActivityInfo->activity_infos.push_back({true, "T", "C", "p", "u", false});
  const std::string full = *engine::ToJson(save);
  auto back = engine::FromJson<LV_PlayerSaveConfig>(full);
  // Run after parsing and before the lookups below. The text must still match afterwards, so this
  // step may prepare data for lookups but must not alter what is stored.
  back.Preprocess();
  EXPECT_EQ(*engine::ToJson(back), full);
  EXPECT_FLOAT_EQ(back.GetPic("p")->paintProgress, 0.3f);
  EXPECT_TRUE(back.IsInGalleryRoom("p"));
  EXPECT_TRUE(back.IsMyLikePicContains("p"));
  EXPECT_EQ(back.christmasData.GetAllCollections(), std::vector<std::string>{"bell"});
}

TEST_F(PlayerSaveTest, PicturesSortNewestFirstByTheWholeSixtyFourBitStamp) {
  LV_PlayerSaveConfig save;
  // 4294967396 and 100 share their low 32 bits; 2^31 apart would wrap a 32-bit difference.
  for (const auto& [id, stamp] : std::vector<std::pair<std::string, std::string>>{
           {"low", "100"}, {"wraps", "4294967396"}, {"mid", "2147483748"}, {"bad", "x"}}) {
    // Added in the order low, wraps, mid, bad, which is not the expected one, so the sort has work
    // to do.
    save.AddPic(std::make_shared<MyPictureInfo>(MyPictureInfo{id, {}, 0, false, 0, false, stamp, 0}));
  }
  // The stamp "x" is not a number. Sorting warns about it and puts the picture last instead of
  // dropping it.
  world_.ExpectLog(LogType::Warning, "无法解析排序时间");
  save.SortPictures();
  std::vector<std::string> ids;
  for (const auto& p : save.myPictures) ids.push_back(SaveTextOf(p->picNameID));
  EXPECT_EQ(ids, (std::vector<std::string>{"wraps", "mid", "low", "bad"}));
}

// ---- write ----------------------------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, WritingStoresTheSaveItsBackupAndBothCompanions) {
  // Nothing is stored at this point, so the agent starts from a new save and the picture added
  // next is its only one.
  auto agent = Loaded();
  agent->GetSaveData()->AddPic(std::make_shared<MyPictureInfo>(MyPictureInfo{"p", {}, 0, false, 0, false, "1", 0}));
  EXPECT_TRUE(agent->WriteToFile(false));
  const std::string stored = ReadSaveFile();
  EXPECT_NE(stored.find(R"("picNameID":"p")"), std::string::npos);
  // The backup must equal the decoded file character for character, so either copy can stand in
  // for the other at the next load.
  EXPECT_EQ(GamePrefs::GetString(LV_PlayerConfigAgent::kPlayerSaveDataBackupKey), stored);
  EXPECT_TRUE(engine::files::Exists(PathDefine::GetPlayerOtherSavePath()));
  EXPECT_NE(GamePrefs::GetString(LV_PlayerConfigAgent::kOwnerPicKey).find("myOwnPics"), std::string::npos);

  // A save lost between runs (a kill mid-write) comes back whole from the backup.
  EXPECT_TRUE(engine::files::DeleteFile(SavePath()));
  EXPECT_NE(Loaded()->GetMyPic("p"), nullptr);
}

// ---- event reactions ------------------------------------------------------------------------------------------

TEST_F(PlayerSaveTest, AnEventRewardIsClaimedOnce) {
  // The test never calls the agent to claim the reward. The agent reacts to the raised event, so
  // it has to be loaded and alive before the button press.
  auto agent = Loaded();
  EventConfig reward;
  reward.c_Eventid = "e1";
  reward.c_event_pic = {"p1", "p2"};
  int raised = 0;
  GameResponse::Data::onCollectedEventPics.Add([&](std::shared_ptr<CollectedEventPicsArgs> a) {
    ++raised;
    EXPECT_EQ(a->picNameIDs, reward.c_event_pic);
  });
  // Presses the button twice with the same reward. The second press must find e1 already
  // collected: no second event is raised and no second entry is stored.
  for (int i = 0; i < 2; ++i)
    RaiseEvent(UIEventAction::onActivityRewardGetBtnClick,
               [&](ActivityRewardGetBtnClickArgs& a) { a.activityReward = &reward; });
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(agent->GetSaveData()->collectedEvents.size(), 1u);
  EXPECT_EQ(agent->GetAllCollectedEventPicIDs(), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(PlayerSaveTest, ABonusClaimIsStoredOnceWhateverTheButtonPresses) {
  auto agent = Loaded();
  int raised = 0;
  GameResponse::Data::onCollectedBonusEventPics.Add([&] { ++raised; });
  BonusData bonus;
  bonus.c_id = 12;
  bonus.picList = {"b1"};
  // Called directly and not through an event. The repeat must change nothing, so the listener
  // count stays at 1.
  agent->CollectBonusEvent(bonus);
  agent->CollectBonusEvent(bonus);
  EXPECT_EQ(raised, 1);
  // The bonus id is the number 12 in its configuration but is looked up as text.
  EXPECT_TRUE(agent->IsBonusEventIdHasCollected("12"));
  EXPECT_EQ(agent->GetAllBonusCollectedEventPicIDs(), std::vector<std::string>{"b1"});
}

TEST_F(PlayerSaveTest, CollectiblesAndResumeIdFollowThePaintEvents) {
  auto agent = Loaded();
  // picType decides which collection the item joins. A Christmas item is filed under its config
  // id, while the storybook item below carries a story name, a story id and a picture.
  RaiseEvent(GameResponse::Paint::onPaintCollectionNewItem, [](PaintCollectionNewItemArgs& a) {
    a.picType = PicDataType::Christmas;
    a.christmasConfigID = "c1";
    a.collectedItemName = "bell";
  });
  RaiseEvent(GameResponse::Paint::onPaintCollectionNewItem, [](PaintCollectionNewItemArgs& a) {
    a.picType = PicDataType::Storybook;
    a.storyName = "s";
    a.storyID = "1";
    a.picNameID = "sp";
    a.collectedItemName = "key";
  });
  EXPECT_TRUE(agent->IsChristmasCollectionsHasGet("bell"));
  EXPECT_TRUE(agent->IsStoryCollectionsHasGet("key"));
  // Entering a painting stores its id for resuming and leaving it clears the id. It therefore
  // remains only if the game ends in the middle of a painting.
  RaiseEvent(GameResponse::Paint::onPaintRoom, [](PaintRoomArgs& a) { a.picNameID = "p9"; });
  EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::optional<std::string>("p9"));
  RaiseEvent(GameResponse::Paint::onExitPaint);
  EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::nullopt);
}

TEST_F(PlayerSaveTest, SavingAPaintingOfAnUnknownPictureRecordsNothing) {
  auto agent = Loaded();
  // A save event for an id that isn't in the list must not create a picture entry.
  RaiseEvent(GameResponse::Paint::onSavePaintedData, [](SavePaintedDataArgs& a) { a.picNameID = "unknown"; });
  EXPECT_TRUE(agent->GetSaveData()->myPictures.empty());

  agent->GetSaveData()->AddPic(std::make_shared<MyPictureInfo>(MyPictureInfo{"known", {}, 0, false, 0, false, "1", 0}));
  // Reports the painting as finished without giving a progress value. The stored picture starts at
  // 0, so the 1 expected below has to come from the finish flag.
  RaiseEvent(GameResponse::Paint::onSavePaintedData, [](SavePaintedDataArgs& a) {
    a.picNameID = "known";
    a.isFinishPaint = true;
  });
  EXPECT_TRUE(agent->IsPictureHasFinished("known"));
  EXPECT_FLOAT_EQ(agent->GetMyPic("known")->paintProgress, 1.f);
}

}  // namespace
