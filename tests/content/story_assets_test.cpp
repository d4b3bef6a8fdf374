/*
 * Follows story archives from the content network to pictures on the device, with a loopback
 * server playing the network and a test world supplying clock, logs and pumping. An archive
 * arrives either on demand, when it is unpacked at once, or in the background, when it is staged
 * beside a small record and installed at the next start. Whatever the start-up load must see
 * (installed archives, local MD5 records, staged updates, the check list) goes in place before
 * RunLoad; later steps query the agent or AssetHelper and pump until a callback answers. An
 * archive and its MD5 record have to agree, so the tests check both after success and failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/AssetHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/agents/LV_GushiAssetAgent.h"
#include "storage/MD5Text.h"
#include "content_startup.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "engine/render/texture2d.h"
#include "framework/time/LV_ClockMgr.h"
#include "storage/FileHelper.h"
#include "storage/LV_GushiAssetResolver.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

using engine::LogType;
namespace files = engine::files;

// Three books today (2025-06-15): sea, forest and lake.
constexpr const char* kDocument = R"({"Global": [{"c_id": 0, "c_data": "1"}],
  "StoryBookInfo": [
    {"c_id": 1, "c_order": 5, "c_name": "sea", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 2, "c_order": 9, "c_name": "forest", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 3, "c_order": 1, "c_name": "lake", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"}],
  "StoryBook": [
    {"c_id": 10, "c_order": 1, "c_name": "sea", "c_storyId": "sea_1", "c_pic_name": "sea_pic"},
    {"c_id": 11, "c_order": 1, "c_name": "forest", "c_storyId": "forest_1", "c_pic_name": "forest_pic"},
    {"c_id": 12, "c_order": 1, "c_name": "lake", "c_storyId": "lake_1", "c_pic_name": "lake_pic"}],
  "StoryBookPicture": [{"c_id": 1, "c_name": "sea_pic"}, {"c_id": 2, "c_name": "forest_pic"}]})";

// Makes a 2x2 picture of a single grey. Encoding the same shade again gives the same bytes, so a
// test can compare a stored file with a fresh Png(40) instead of keeping the original; different
// shades tell an old archive from a new one. The texture is destroyed by hand once its bytes are
// taken.
std::vector<uint8_t> Png(uint8_t shade) {
  auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32);
  texture->SetPixels32(std::vector<engine::Color32>(4, engine::Color32{shade, shade, shade, 255}));
  texture->Apply();
  std::vector<uint8_t> png = texture->EncodeToPNG();
  texture->Destroy();
  return png;
}

// A story archive of (name, extension, bytes) entries.
std::vector<uint8_t> Archive(const std::vector<StoryAsset>& assets) {
  LV_GushiAssetSave save;
  save.assets = assets;
  // The result is dereferenced unchecked, so the entries must be ones the resolver can write.
  // Names such as "../escape" still serialize; they are refused later, when the archive is
  // installed.
  return *LV_GushiAssetResolver::ToStoryAssetBytes(save);
}

// Copies by iterator range, so zero bytes inside an archive or PNG survive the trip into the
// string the server takes.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// These three give the places one story is looked for: the archive on the device, an exported
// picture, and the path on the server. NetPath dereferences the URL it gets, so it is called only
// with names that form one; the tests with bad story names never pass those through it.
std::string ArchivePath(const std::string& story) { return PathDefine::GetStoryAssetArchivePath(story); }
std::string AssetPath(const std::string& name) { return PathDefine::GetStoryAssetPath(name, "png"); }
std::string NetPath(const std::string& story) { return LV_UrlDef::GetStoryAssetArchiveUrl(story)->urlContent(); }

// Sets up a device with a built-in document and no story files. It deliberately stops short of
// loading, so each test can arrange the disk and the server before it calls RunLoad.
class StoryAssetsTest : public ::testing::Test {
 protected:
  // The package must exist before the document is put into it. The clock is pointed at the
  // loopback server, and the archive folder is made here because tests write archives into it
  // before the registry has run.
  void SetUp() override {
    package_ = content_startup::MakePackage(world_);
    content_startup::PutBuiltInDocument(package_, kDocument);
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    DataManager::CheckAndCreateFolder();
    EXPECT_TRUE(files::CreateDirectories(PathDefine::StoryAssetArchiveFolderPath()));
  }
  // RunLoad sets the content hosts in static state, which would otherwise outlive the fixture and
  // send the next test to a server that is gone.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }

  // The check list the content network publishes: one entry per story archive.
  void PublishCheckList(const std::vector<std::pair<std::string, std::string>>& storyMD5s) {
    NetCheckData check;
    check.version = 1;
    // Entries are keyed by the same path the server serves the archive under, so one NetPath value
    // links the check list, the download and the request count.
    for (const auto& [story, md5] : storyMD5s) check.files.push_back({NetPath(story), md5});
    std::string json = *engine::ToJson(check);
    // The list is published gzipped, so the JSON has to be compressed here before the load can
    // read it.
    server_.PutFile(LV_UrlDef::GetMD5CheckJsonUrl().urlContent(),
                    Text(engine::Gzip(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()), 3)));
  }
  // Writes the device's own list of archive MD5s, built from nothing on each call, so one call
  // names every story a test needs. It belongs before RunLoad, which reads it.
  static void SaveLocalRecord(const std::vector<std::pair<std::string, std::string>>& storyMD5s) {
    ConfigMD5Info local;
    for (const auto& [story, md5] : storyMD5s) {
      StoryAssetArchiveMD5 entry{story, md5, story + ".s2"};
      local.AddOrModifyStoryAsset(&entry);
    }
    EXPECT_TRUE(FileHelper::SaveMD5Info(&local, true));
  }
  // Leaves what a background download leaves: the pending archive and, if md5 is given, its
  // pending record. A null md5 produces an archive without a record, which the start-up install
  // must refuse.
  static void Stage(const std::string& story, const std::vector<uint8_t>& archive, const std::string* md5) {
    EXPECT_TRUE(files::WriteAllBytes(LV_GushiAssetAgent::PendingArchivePath(story, true), archive));
    if (md5) {
      StoryAssetArchiveMD5 record{story, *md5, story + ".s2"};
      LV_GushiAssetAgent::SaveUpdateArchiveMD5(&record);
    }
  }

  // Runs the start-up load with the loopback content network reachable.
  void RunLoad() {
    // Reachability and hosts have to be set before LoadData, which uses the network for the check
    // list. The ASSERT macros return from the function they stand in, so this helper has to be
    // void.
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server_.Host()}));
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    ASSERT_TRUE(world_.PumpRealtime([&] { return registry->isDone(); }, 3000));
  }
  static LV_GushiAssetAgent* Agent() { return DataManager::Instance()->storyAssetProxy(); }
  // Answers null both when there is no local record at all and when the story is not in it. The
  // pointer is borrowed from the registry's configuration, so callers fetch it again rather than
  // keep it across a load.
  static const StoryAssetArchiveMD5* LocalEntry(const std::string& story) {
    const ConfigMD5Info *local = nullptr, *net = nullptr;
    DataManager::Instance()->configProxy()->GetConfigMD5Infos(local, net);
    return local ? local->GetStoryAssetArchiveMD5(story) : nullptr;
  }
  // What one caller of a load was told. The result starts as Success, so it means nothing until
  // done is true.
  struct Answer {
    bool done = false;
    LoadResultType result = LoadResultType::Success;
    std::vector<float> progress;
  };
  // Both callbacks hold the answer by shared pointer, so one that fires after the test has stopped
  // waiting still writes to live memory.
  std::shared_ptr<Answer> Load(const std::string& story) {
    auto answer = std::make_shared<Answer>();
    AssetHelper::LoadStoryAsset(
        story, [answer](float p) { answer->progress.push_back(p); },
        [answer](LoadResultType r) {
          answer->done = true;
          answer->result = r;
        });
    return answer;
  }

  // Members are destroyed in reverse order, so the server goes down while the world is still
  // there.
  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
  std::string package_;
};

// ---- staged updates installed at start -------------------------------------------------------------------------

TEST_F(StoryAssetsTest, AStagedArchiveIsInstalledAtStartAndItsRecordTaken) {
  // The book grows from one picture of shade 200 to two of shades 40 and 80, so both the replaced
  // picture and the added one can be recognised after the install.
  const std::vector<uint8_t> fresh = Archive({{"sea_pic", "png", Png(40)}, {"sea_cover", "png", Png(80)}});
  const std::string md5 = MD5Text(fresh);
  EXPECT_TRUE(files::WriteAllBytes(ArchivePath("sea"), Archive({{"sea_pic", "png", Png(200)}})));
  SaveLocalRecord({{"sea", "old"}});
  PublishCheckList({{"sea", md5}});
  Stage("sea", fresh, &md5);
  // The document has no book of this name, so the install has no reason to touch it; the check
  // further down wants its files still there.
  Stage("gone", fresh, &md5);  // a book no longer configured
  RunLoad();

  EXPECT_TRUE(world_.HasLog(LogType::Log, "Upgrade StoryAsset! storyName = sea"));
  EXPECT_EQ(files::ReadAllBytes(ArchivePath("sea")), fresh);
  EXPECT_EQ(files::ReadAllBytes(AssetPath("sea_pic")), Png(40));
  EXPECT_EQ(files::ReadAllBytes(AssetPath("sea_cover")), Png(80));
  ASSERT_TRUE(LocalEntry("sea"));
  // The install moves the record from "old" to the staged MD5. That equals the published one,
  // which is why the list of stories to update ends up empty.
  EXPECT_EQ(LocalEntry("sea")->md5, md5);
  EXPECT_FALSE(files::Exists(LV_GushiAssetAgent::PendingArchivePath("sea", false)));
  EXPECT_FALSE(files::Exists(LV_GushiAssetAgent::PendingRecordPath("sea", false)));
  EXPECT_TRUE(files::Exists(LV_GushiAssetAgent::PendingArchivePath("gone", false))) << "left for a later document";
  EXPECT_TRUE(Agent()->needUpdateStoryNames().empty()) << "installed: nothing to fetch in the background";
}

// Sends three staged archives through the start-up install, each refused for a different reason,
// and expects the same outcome for all: staged files gone, installed archive and record as they
// were.
TEST_F(StoryAssetsTest, AStagedArchiveThatCannotBeInstalledIsDeletedAndTheOldOneStays) {
  world_.ExpectLog(LogType::Error, "StoryAssetParser");
  const std::vector<uint8_t> old = Archive({{"kept", "png", Png(200)}});
  const std::vector<uint8_t> escaping = Archive({{"sea_pic", "png", Png(40)}, {"../escape", "png", Png(1)}});
  // This is the hash of the escaping archive, so the record for sea matches its bytes and only the
  // entry name can cause the refusal.
  const std::string md5 = MD5Text(escaping);
  struct Case {
    const char* story;
    const char* why;
    std::vector<uint8_t> staged;
    bool withRecord;
  };
  const std::vector<Case> cases = {
      {"sea", "an entry climbs out of the asset folder", escaping, true},
      {"forest", "no staged record", Archive({{"forest_pic", "png", Png(40)}}), false},
      {"lake", "no archive at all", {1, 0, 1, 0, 9, 9, 9, 9}, true},
  };
  std::vector<std::pair<std::string, std::string>> records;
  for (const Case& c : cases) {
    // The installed archive holds an entry called "kept" and is never exported here, so a sea_pic
    // or forest_pic in the asset folder could only come from a staged archive.
    EXPECT_TRUE(files::WriteAllBytes(ArchivePath(c.story), old));
    records.push_back({c.story, "old"});
    Stage(c.story, c.staged, c.withRecord ? &md5 : nullptr);
  }
  SaveLocalRecord(records);
  RunLoad();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The pending files must go, or the same refusal would repeat at every start. The old archive
    // keeps its old record, so the pair still describes what is on the device.
    EXPECT_EQ(files::ReadAllBytes(ArchivePath(c.story)), old);
    EXPECT_FALSE(files::Exists(LV_GushiAssetAgent::PendingArchivePath(c.story, false)));
    EXPECT_FALSE(files::Exists(LV_GushiAssetAgent::PendingRecordPath(c.story, false)));
    ASSERT_TRUE(LocalEntry(c.story));
    EXPECT_EQ(LocalEntry(c.story)->md5, "old");
  }
  // In the refused archive sea_pic comes before "../escape", so its absence shows that all names
  // are checked before the first file is written.
  EXPECT_FALSE(files::Exists(AssetPath("sea_pic"))) << "nothing of a refused archive is written";
  EXPECT_FALSE(files::Exists(AssetPath("forest_pic")));
  EXPECT_FALSE(files::Exists(PathDefine::persistentDataPath() + "/escape.png"));
  EXPECT_FALSE(world_.HasLog(LogType::Log, "Upgrade StoryAsset!"));
}

TEST_F(StoryAssetsTest, AZipSlipEntryRefusesTheWholeArchiveBeforeAnyWrite) {
  RunLoad();
  // Calls the install step directly with one bad part at a time: four entries whose name or
  // extension is unfit, then two unfit story names with harmless entries.
  struct Case {
    const char* story;
    const char* name;
    const char* extension;
  };
  for (const Case& c :
       {Case{"sea", "../escape", "png"}, Case{"sea", "sub/escape", "png"}, Case{"sea", ".hidden", "png"},
        Case{"sea", "ok", "../png"}, Case{"../sea", "ok", "png"}, Case{"", "ok", "png"}}) {
    SCOPED_TRACE(std::string(c.story) + " / " + c.name + "." + c.extension);
    LV_GushiAssetSave save;
    // The good entry comes first on purpose. If names were checked one by one while writing,
    // "first" would already be on disk when the bad one is met.
    save.assets = {{"first", "png", Png(1)}, {c.name, c.extension, Png(2)}};
    const std::vector<uint8_t> bytes = *LV_GushiAssetResolver::ToStoryAssetBytes(save);
    EXPECT_FALSE(LV_GushiAssetAgent::WriteStoryArchiveAndExportAsset(c.story, save, bytes));
    EXPECT_FALSE(files::Exists(AssetPath("first")));
    EXPECT_FALSE(files::Exists(ArchivePath("sea")));
  }
  // The asset folder is created only once the checks have passed; neither SetUp nor the load makes
  // it.
  EXPECT_FALSE(files::DirExists(PathDefine::StoryAssetFolderPath())) << "not even the folder was made";
}

// ---- on-demand loads ---------------------------------------------------------------------------------------------

TEST_F(StoryAssetsTest, AnOnDemandLoadInstallsTheArchiveAndRecordsTheNetMD5ForBothCallers) {
  const std::vector<uint8_t> archive = Archive({{"sea_pic", "png", Png(40)}});
  // The listed MD5 is a plain word, not the hash of the served bytes. The on-demand load succeeds
  // and records the net entry's text as it stands, unlike the background path, which compares the
  // hash before staging.
  PublishCheckList({{"sea", "published"}});
  server_.PutFile(NetPath("sea"), Text(archive));
  RunLoad();
  EXPECT_FALSE(AssetHelper::CheckStoryAssetExist("sea"));

  // No pumping happens between the two calls, so the second arrives while the first is under way
  // and joins it. One request on the server proves that it did not start its own download.
  auto first = Load("sea");
  auto second = Load("sea");
  ASSERT_TRUE(world_.PumpRealtime([&] { return first->done && second->done; }, 3000));
  EXPECT_EQ(first->result, LoadResultType::Success);
  EXPECT_EQ(second->result, LoadResultType::Success) << "the joined caller reads the first one's install";
  EXPECT_EQ(server_.RequestCount(NetPath("sea")), 1);
  EXPECT_TRUE(AssetHelper::CheckStoryAssetExist("sea"));
  EXPECT_EQ(files::ReadAllBytes(AssetPath("sea_pic")), Png(40));
  ASSERT_TRUE(LocalEntry("sea"));
  EXPECT_EQ(LocalEntry("sea")->md5, "published");
  EXPECT_FALSE(first->progress.empty());
}

TEST_F(StoryAssetsTest, AFailedWriteAnswersFailedAndKeepsTheMD5Record) {
  world_.ExpectLog(LogType::Error, "");  // the failed write and the damaged archive are logged as errors
  world_.ExpectLog(LogType::Warning, "");
  // A record without an archive on disk, so the forest case can show that a failed load leaves an
  // existing record alone instead of overwriting it with "published".
  SaveLocalRecord({{"forest", "kept"}});
  PublishCheckList({{"sea", "published"}, {"forest", "published"}, {"lake", "published"}});
  server_.PutFile(NetPath("sea"), Text(Archive({{"sea_pic", "png", Png(40)}})));
  // The blocked picture comes first in this archive and the second could be written, so the load
  // must fail as a whole when one of its assets does.
  server_.PutFile(NetPath("lake"), Text(Archive({{"lake_pic", "png", Png(40)}, {"lake_cover", "png", Png(50)}})));
  server_.PutFile(NetPath("forest"), Text(Archive({{"forest_pic", "png", Png(40)}, {"../x", "png", Png(1)}})));
  RunLoad();
  // A folder where a file goes makes its write fail.
  EXPECT_TRUE(files::CreateDirectories(ArchivePath("sea")));
  // Both folders are made after RunLoad, so the start-up load runs on an undisturbed disk and only
  // the on-demand writes hit them.
  EXPECT_TRUE(files::CreateDirectories(AssetPath("lake_pic")));

  struct Case {
    const char* story;
    const char* why;
  };
  for (const Case& c : {Case{"sea", "the archive cannot be written"}, Case{"forest", "an entry name is unsafe"},
                        Case{"lake", "an asset cannot be written"}}) {
    SCOPED_TRACE(c.why);
    auto answer = Load(c.story);
    ASSERT_TRUE(world_.PumpRealtime([&] { return answer->done; }, 3000));
    EXPECT_EQ(answer->result, LoadResultType::Failed);
  }
  // For sea the archive itself cannot be written, so neither a record nor an exported picture may
  // appear. For forest the name check stops everything before a write, leaving the earlier record.
  EXPECT_EQ(LocalEntry("sea"), nullptr) << "no record for an archive that is not on the device";
  ASSERT_TRUE(LocalEntry("forest"));
  EXPECT_EQ(LocalEntry("forest")->md5, "kept");
  EXPECT_FALSE(files::Exists(AssetPath("sea_pic")));
  EXPECT_FALSE(files::Exists(AssetPath("forest_pic")));
  EXPECT_FALSE(files::Exists(ArchivePath("forest")));
  // The archive file is what marks a book as downloaded, so it may not remain when unpacking
  // failed; otherwise the missing pictures would never be fetched again.
  EXPECT_FALSE(files::Exists(ArchivePath("lake"))) << "a half-unpacked book does not pass for downloaded";
  EXPECT_EQ(LocalEntry("lake"), nullptr);
}

// Each way of failing must still reach the result callback, or the caller would wait for ever:
// nothing served for sea, plain text in place of an archive for forest, and two story names that
// cannot be used.
TEST_F(StoryAssetsTest, OnDemandLoadFailures) {
  world_.ExpectLog(LogType::Error, "StoryAssetParser");
  world_.ExpectLog(LogType::Warning, "");
  server_.PutFile(NetPath("forest"), "not an archive");
  RunLoad();
  struct Case {
    const char* story;
    LoadResultType result;
  };
  for (const Case& c : {Case{"sea", LoadResultType::Failed}, Case{"forest", LoadResultType::Failed},
                        Case{"../sea", LoadResultType::Failed}, Case{"", LoadResultType::Failed}}) {
    SCOPED_TRACE(c.story);
    auto answer = Load(c.story);
    ASSERT_TRUE(world_.PumpRealtime([&] { return answer->done; }, 20000));
    EXPECT_EQ(answer->result, c.result);
  }
  EXPECT_TRUE(world_.HasLog(LogType::Warning, "DataManager: LoadStoryAsset(): NetLoad error! storyName = sea"));
  // The bytes for forest did arrive, but they are no archive, so nothing is recorded for them.
  EXPECT_EQ(LocalEntry("forest"), nullptr);
}

// ---- background updates ----------------------------------------------------------------------------------------

TEST_F(StoryAssetsTest, AStaleArchiveIsFetchedInTheBackgroundAndStagedForTheNextStart) {
  const std::vector<uint8_t> fresh = Archive({{"sea_pic", "png", Png(40)}});
  const std::vector<uint8_t> old = Archive({{"sea_pic", "png", Png(200)}});
  // An installed archive is what makes a book a candidate for a background update; an outdated
  // record alone is not enough.
  EXPECT_TRUE(files::WriteAllBytes(ArchivePath("sea"), old));
  SaveLocalRecord({{"sea", "old"}, {"forest", "old"}});
  // forest was never downloaded: it waits for its on-demand load.
  PublishCheckList({{"sea", MD5Text(fresh)}, {"forest", "changed"}});
  server_.PutFile(NetPath("sea"), Text(fresh));
  RunLoad();
  EXPECT_TRUE(world_.HasLog(LogType::Log, "StoryAssetProxy: 1 StoryAsset will update in background"));
  // Both local records say "old" while the network lists something else, but only sea has an
  // archive on disk, so the count is 1, not 2.
  ASSERT_EQ(Agent()->needUpdateStoryNames().size(), 1u);

  const std::string staged = LV_GushiAssetAgent::PendingArchivePath("sea", false);
  ASSERT_TRUE(world_.PumpRealtime([&] { return files::Exists(staged); }, 3000));
  EXPECT_EQ(files::ReadAllBytes(staged), fresh);
  // Read without pumping again, so the record has to be on disk by the time the staged archive is
  // visible. It carries the new MD5 for the next start to take over.
  std::optional<StoryAssetArchiveMD5> record = LV_GushiAssetAgent::LoadUpdateArchiveMD5("sea", false);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->md5, MD5Text(fresh));
  EXPECT_EQ(files::ReadAllBytes(ArchivePath("sea")), old) << "installed only at the next start";
  EXPECT_EQ(server_.RequestCount(NetPath("forest")), 0);
}

TEST_F(StoryAssetsTest, ADownloadIsStagedOnlyWhenTheNetEntryAcceptsIt) {
  const std::vector<uint8_t> bytes = Archive({{"sea_pic", "png", Png(40)}});
  // The published list decides what may be staged: the entry for sea accepts the bytes, the one
  // for forest does not match their hash, and "unlisted" has no entry to check against.
  PublishCheckList({{"sea", ""}, {"forest", "not the md5"}});
  RunLoad();
  struct Case {
    const char* story;
    bool staged;
  };
  for (const Case& c : {Case{"sea", true}, Case{"forest", false}, Case{"unlisted", false}}) {
    SCOPED_TRACE(c.story);
    LV_GushiAssetAgent::CheckAndSaveUpdateArchiveTempFile(c.story, bytes);
    // Archive and record are staged together or not at all, since the install refuses an archive
    // without a record.
    EXPECT_EQ(files::Exists(LV_GushiAssetAgent::PendingArchivePath(c.story, false)), c.staged);
    EXPECT_EQ(LV_GushiAssetAgent::LoadUpdateArchiveMD5(c.story, false).has_value(), c.staged);
  }
}

TEST_F(StoryAssetsTest, UnreadableStagedRecordsReadAsNoneAndAreDeleted) {
  RunLoad();
  const std::string path = LV_GushiAssetAgent::PendingRecordPath("sea", true);
  // The two texts fail at different stages of reading: the first cannot be decoded as base64, the
  // second decodes but does not parse as JSON.
  for (const char* text : {"not base64 !!", "bm90IGpzb24=" /* "not json" */}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(files::WriteAllText(path, text));
    EXPECT_FALSE(LV_GushiAssetAgent::LoadUpdateArchiveMD5("sea", true));
    // Deleting the damaged record keeps it from being read again, so the loop has to write the
    // file anew for each text.
    EXPECT_FALSE(files::Exists(path));
  }
}

// ---- pictures ----------------------------------------------------------------------------------------------------

TEST_F(StoryAssetsTest, StoryPicturesLoadFromTheExportedAssets) {
  RunLoad();
  // The picture is written straight into the asset folder, with no archive installed, so the loads
  // below depend on the exported file alone. The folder is made by hand because the start-up load
  // does not create it.
  EXPECT_TRUE(files::CreateDirectories(PathDefine::StoryAssetFolderPath()));
  EXPECT_TRUE(files::WriteAllBytes(AssetPath("sea_pic"), Png(40)));

  TextureCachePtr icon;
  bool iconDone = false;
  Agent()->LoadStoryPicture("sea_pic", PicTextureType::NetImageIcon, LV_LoadSort::Normal, [&](TextureCachePtr h) {
    iconDone = true;
    icon = h;
  });
  EXPECT_TRUE(iconDone) << "an icon is decoded at once, without the file loader";
  ASSERT_TRUE(icon && icon->GetTexture());
  EXPECT_EQ(icon->GetTexture()->width(), 2);

  TextureCachePtr low;
  bool lowDone = false;
  // This type goes through the file loader and answers later. The callback writes to locals of the
  // test, so the test has to pump until it has run.
  Agent()->LoadStoryPicture("sea_pic", PicTextureType::NoPaint_Low, LV_LoadSort::Normal, [&](TextureCachePtr h) {
    lowDone = true;
    low = h;
  });
  ASSERT_TRUE(world_.PumpRealtime([&] { return lowDone; }, 3000));
  ASSERT_TRUE(low && low->GetTexture());
  EXPECT_EQ(low->GetTexture()->name(), "sea_pic");
  EXPECT_EQ(LV_ConfigCacheMgr::Instance()->GetTextureCache("sea_pic", PicTextureType::NoPaint_Low), low);

  bool missingDone = false;
  // Starts out as a valid handle, so finding null afterwards proves that the callback passed null.
  // The document lists forest_pic, but no such file was exported, and the answer comes before the
  // call returns.
  TextureCachePtr missing = low;
  Agent()->LoadStoryPicture("forest_pic", PicTextureType::NoPaint_Low, LV_LoadSort::Normal, [&](TextureCachePtr h) {
    missingDone = true;
    missing = h;
  });
  EXPECT_TRUE(missingDone);
  EXPECT_EQ(missing, nullptr);
  // Each successful load handed out a handle that its caller gives back. The missing picture gave
  // none.
  icon->Release();
  low->Release();
}

TEST_F(StoryAssetsTest, CoversComeFromTheCacheTheStoredFileOrTheNetwork) {
  world_.ExpectLog(LogType::Warning, "");
  RunLoad();
  const std::string netPath = LV_UrlDef::GetStoryCoverImageUrl("net_cover")->urlContent();
  server_.PutFile(netPath, Text(Png(40)));
  EXPECT_TRUE(files::CreateDirectories(PathDefine::StoryCoverImageFolderPath()));
  // Only stored_cover is on disk and only net_cover is on the server, so each name can be
  // satisfied from one source and the request counts show which was used.
  EXPECT_TRUE(files::WriteAllBytes(PathDefine::GetStoryCoverImagePath("stored_cover"), Png(80)));
  // The callback captures locals of this lambda by reference, so the lambda may not return before
  // the callback has run.
  auto load = [&](const std::string& name) {
    bool done = false;
    TextureCachePtr handle;
    Agent()->LoadStoryCoverImage(name, PicTextureType::NetImageIcon, LV_LoadSort::Normal, [&](TextureCachePtr h) {
      done = true;
      handle = h;
    });
    EXPECT_TRUE(world_.PumpRealtime([&] { return done; }, 20000));
    return handle;
  };

  TextureCachePtr net = load("net_cover");
  ASSERT_TRUE(net && net->GetTexture());
  EXPECT_EQ(net->GetTexture()->name(), "net_cover");
  const std::string stored = PathDefine::GetStoryCoverImagePath("net_cover");
  // The callback can answer before the cover has been written to disk, so the file is waited for
  // separately.
  ASSERT_TRUE(world_.PumpRealtime([&] { return files::Exists(stored); }, 3000))
      << "the download is kept for the next run";
  EXPECT_EQ(files::ReadAllBytes(stored), Png(40));
  // Getting the very same handle, with the request count still at 1, shows that the second load
  // read neither the network nor the file.
  EXPECT_EQ(load("net_cover"), net) << "then served from the cache";
  EXPECT_EQ(server_.RequestCount(netPath), 1);

  TextureCachePtr local = load("stored_cover");
  ASSERT_TRUE(local && local->GetTexture());
  EXPECT_EQ(server_.RequestCount(LV_UrlDef::GetStoryCoverImageUrl("stored_cover")->urlContent()), 0);

  EXPECT_EQ(load("missing_cover"), nullptr);
  EXPECT_TRUE(world_.HasLog(LogType::Warning, "LoadStoryCoverImage(): NetLoad error! imageName = missing_cover"));
  // net_cover was loaded twice and the cache gave the same handle both times, so it is released
  // twice; stored_cover was loaded once.
  net->Release();
  net->Release();
  local->Release();
}

// Without a registry the load is dropped silently: not even a Failed result is reported, unlike a
// refused story name. A caller therefore cannot count on a callback before the registry exists.
TEST(StoryAssetsFacadeTest, WithoutTheRegistryNothingHappens) {
  testing_support::TestWorld world;
  bool called = false;
  AssetHelper::LoadStoryAsset(
      "sea", [&](float) { called = true; }, [&](LoadResultType) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_FALSE(AssetHelper::CheckStoryAssetExist("sea"));
}

}  // namespace
