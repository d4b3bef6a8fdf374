/*
 * Runs the loads of the runtime agents against a loopback server and checks when they download,
 * what they accept and what they keep on the device. StartUp publishes a check list of MD5 texts
 * and writes the device's record; an event or Christmas load downloads when the two differ,
 * verifies the bytes, then saves them as the copy and updates its entry. If no download is due or
 * it fails, the saved copy is read, unless the agent already holds downloaded data. Like counts
 * skip the comparison and are merged with the saved ones. Responses and saved copies have to be in
 * place before the load that uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "ads_analytics/StatisticsHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/DynamicDataManager.h"
#include "storage/MD5Text.h"
#include "content_startup.h"
#include "engine/core/scoped_connection.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "framework/hubs/GameResponse.h"
#include "framework/time/LV_ClockMgr.h"
#include "runtime_data_files.h"
#include "content/catalogue/DataSaver.h"
#include "storage/FileHelper.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

using engine::LogType;
using namespace runtime_data_files;
namespace files = engine::files;

// The runtime agents against the loopback content network. The start-up load fetches the check list, which
// publishes the MD5 texts of the event and Christmas files; the device's record holds its own.
class RuntimeConfigLoadThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The package and its document have to be there before StartUp loads the registry.
    content_startup::PutBuiltInDocument(content_startup::MakePackage(world_),
                                        R"({"Global": [{"c_id": 0, "c_data": "1"}]})");
    // Time requests go to the loopback server too, so the clock asks no outside host.
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    DataManager::CheckAndCreateFolder();
  }
  // The content hosts are a static setting, so without this the next test would start with the
  // address of a server that is already gone.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }

  // The same texts serve as paths on the server and as file names in the check list, so a test
  // counts requests for the file that the agent looked up.
  static std::string EventPath() { return LV_UrlDef::GetEventConfigDataUrl().urlContent(); }
  static std::string ChristmasPath() { return LV_UrlDef::GetChristmasConfigDataUrl().urlContent(); }
  static std::string LikePath() { return LV_UrlDef::GetLikeDataUrl().urlContent(); }

  // Runs the start-up load. With the network, the check list publishes the two MD5 texts; the device's record
  // holds the local ones.
  void StartUp(const std::string& net_md5, const std::string& local_md5, bool network = true) {
    NetCheckData check;
    check.version = 1;
    // Both files are published with the same MD5, and both local entries get the same text below.
    // Tests tell the entries apart by loading just one agent.
    check.files.push_back({EventPath(), net_md5});
    check.files.push_back({ChristmasPath(), net_md5});
    server_.PutFile(LV_UrlDef::GetMD5CheckJsonUrl().urlContent(), Text(Gzipped(*engine::ToJson(check))));
    ConfigMD5Info local;
    local.eventConfigMD5.md5 = local_md5;
    local.christmasConfigMD5.md5 = local_md5;
    // Has to be on the disk before LoadData below, which picks the record up.
    EXPECT_TRUE(FileHelper::SaveMD5Info(&local, true));
    if (network) {
      // Reachability and hosts are set before the registry loads, because the check list is
      // fetched during that load. Offline, the list stays on the server unread.
      engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
      ASSERT_TRUE(LV_UrlDef::SetContentHosts({server_.Host()}));
    } else {
      engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    }
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    ASSERT_TRUE(world_.PumpRealtime([&] { return registry->isDone(); }, 3000));
    // Taken once the registry is done. A failed ASSERT above leaves just this helper, and runtime_
    // then stays null.
    runtime_ = DynamicDataManager::Instance();
  }

  // One load to its end.
  template <class Agent>
  void LoadOnce(Agent* agent) {
    // The callback tells that the load has ended, not that it went well, so tests read the outcome
    // from the agent afterwards.
    bool finished = false;
    agent->LoadWithFinishCallback([&] { finished = true; });
    ASSERT_TRUE(world_.PumpRealtime([&] { return finished; }, 2000));
  }

  static std::vector<std::string> Ids(const std::shared_ptr<EventConfigData>& data) {
    std::vector<std::string> out;
    if (data) {
      for (const auto& e : data->configs) out.push_back(e->c_Eventid);
    }
    return out;
  }
  // Gives the record that the config proxy holds in memory, so it shows what a load has changed
  // without reading the file. It follows the pointer without a check, so StartUp has to run first.
  const ConfigMD5Info& LocalRecord() {
    ConfigMD5Info* local = nullptr;
    const ConfigMD5Info* net = nullptr;
    DataManager::Instance()->configProxy()->GetConfigMD5Infos(local, net);
    return *local;
  }
  // The common end of the tests with a bad download. The caller first sets the bad response and
  // declares its logs. The published text differs from "old", so a download is due; afterwards the
  // record must still say "old", or the next load would take the device for up to date and never
  // fetch the file.
  void ExpectSavedCopyAfterABadDownload() {
    EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
    StartUp("", "old");
    LoadOnce(runtime_->eventDataProxy());
    // The exact number is left open, so the check also holds if one load asks the server more than
    // once.
    EXPECT_GE(server_.RequestCount(EventPath()), 1);
    EXPECT_EQ(Ids(runtime_->eventDataProxy()->GetData()), (std::vector<std::string>{"saved"}));
    EXPECT_TRUE(runtime_->eventDataProxy()->useLocalData());
    EXPECT_EQ(LocalRecord().eventConfigMD5.md5, "old");
  }
  void DeclareFailedDownloads() { world_.ExpectLog(LogType::Warning, "LoadWithFinishCallback(): download of"); }

  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
  DynamicDataManager* runtime_ = nullptr;
  // The ids differ from the saved copy's, so the list alone tells which source was read. With
  // orders 1 and 2 the download appears as net_b, net_a.
  const std::vector<uint8_t> net_events_ = Zipped(EventFile({Event("net_a", 1), Event("net_b", 2)}));
  const std::vector<uint8_t> saved_events_ = Zipped(EventFile({Event("saved", 1)}));
};

TEST_F(RuntimeConfigLoadThreads, AChangedMD5DownloadsVerifiesAndKeepsACopy) {
  server_.PutFile(EventPath(), Text(net_events_));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  // The MD5 is taken over the packed bytes as served, not over the JSON inside them.
  StartUp(MD5Text(net_events_), "old");
  LV_EventConfigAgent* events = runtime_->eventDataProxy();
  LoadOnce(events);
  EXPECT_EQ(server_.RequestCount(EventPath()), 1);
  EXPECT_EQ(Ids(events->GetData()), (std::vector<std::string>{"net_b", "net_a"}));
  EXPECT_FALSE(events->useLocalData());
  EXPECT_TRUE(events->IsDone());
  EXPECT_FALSE(events->isLoading());
  // The copy has to equal the received bytes exactly. A missing copy turns into an empty vector
  // here, so it fails the comparison instead of following an empty optional.
  EXPECT_EQ(FileHelper::LoadDynamicConfigData("Event").value_or(std::vector<uint8_t>{}), net_events_);
  EXPECT_EQ(LocalRecord().eventConfigMD5.md5, MD5Text(net_events_)) << "the device now holds this version";
  EXPECT_EQ(LocalRecord().christmasConfigMD5.md5, "old") << "the Christmas entry is its own";
  // StartUp wrote an entry without a file name; the accepted download fills that in along with the
  // MD5.
  EXPECT_EQ(LocalRecord().eventConfigMD5.file, EventPath());
}

TEST_F(RuntimeConfigLoadThreads, AChangedChristmasMD5DownloadsIntoItsOwnEntry) {
  const auto net = Zipped(R"({"Christmas": [{"c_christmasId": "set"}]})");
  server_.PutFile(ChristmasPath(), Text(net));
  // The event entry is published as changed as well. It keeps "old" below because the event agent
  // is never loaded here.
  StartUp(MD5Text(net), "old");
  LV_ShengDanConfigAgent* christmas = runtime_->christmasDataProxy();
  LoadOnce(christmas);
  ASSERT_NE(christmas->GetChristmasConfig("set"), nullptr);
  EXPECT_EQ(LocalRecord().christmasConfigMD5.md5, MD5Text(net));
  EXPECT_EQ(LocalRecord().eventConfigMD5.md5, "old");
  EXPECT_EQ(FileHelper::LoadDynamicConfigData("Christmas").value_or(std::vector<uint8_t>{}), net);
}

TEST_F(RuntimeConfigLoadThreads, EqualMD5sUseTheSavedCopyWithoutADownload) {
  server_.PutFile(EventPath(), Text(net_events_));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  // Equal texts are enough for the agent to call the device up to date; it does not compare the
  // saved copy's own bytes. The copy holds other events than the published file, and it is still
  // the one used.
  StartUp(MD5Text(net_events_), MD5Text(net_events_));
  LoadOnce(runtime_->eventDataProxy());
  EXPECT_EQ(server_.RequestCount(EventPath()), 0);
  EXPECT_EQ(Ids(runtime_->eventDataProxy()->GetData()), (std::vector<std::string>{"saved"}));
  EXPECT_TRUE(runtime_->eventDataProxy()->useLocalData());
  // The log line says that Event needs no update.
  EXPECT_TRUE(world_.HasLog(LogType::Log, "不需要更新 Event"));
}

TEST_F(RuntimeConfigLoadThreads, WithoutTheNetCheckListNoDownloadIsMade) {
  server_.PutFile(EventPath(), Text(net_events_));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  // The two texts differ, so a download would be due; what holds it back is the missing check
  // list.
  StartUp(MD5Text(net_events_), "old", /*network=*/false);
  LoadOnce(runtime_->eventDataProxy());
  EXPECT_EQ(server_.RequestCount(EventPath()), 0);
  EXPECT_EQ(Ids(runtime_->eventDataProxy()->GetData()), (std::vector<std::string>{"saved"}));
}

TEST_F(RuntimeConfigLoadThreads, DataWithTheWrongMD5IsRefusedAndTheSavedCopyStandsIn) {
  world_.ExpectLog(LogType::Error, "LV_EventConfigAgent: LoadWithFinishCallback(): _DoVerifyMD5() failed!");
  server_.PutFile(EventPath(), Text(net_events_));
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  // The published text belongs to other bytes, so what the server sends cannot match it.
  StartUp(MD5Text(Zipped("{}")), "old");
  LoadOnce(runtime_->eventDataProxy());
  EXPECT_EQ(server_.RequestCount(EventPath()), 1);
  EXPECT_EQ(Ids(runtime_->eventDataProxy()->GetData()), (std::vector<std::string>{"saved"}));
  // Refused bytes must reach neither the copy nor the record. Had the record taken the new MD5,
  // later loads would skip the download and stay on the old events.
  EXPECT_EQ(FileHelper::LoadDynamicConfigData("Event").value_or(std::vector<uint8_t>{}), saved_events_);
  EXPECT_EQ(LocalRecord().eventConfigMD5.md5, "old");
}

TEST_F(RuntimeConfigLoadThreads, AFailedDownloadFallsBackToTheSavedCopy) {
  DeclareFailedDownloads();
  testsupport::LoopbackServer::Script missing;
  // The server answers, but with an error status, so there are no bytes to verify.
  missing.status = 404;
  server_.SetScript(EventPath(), missing);
  ExpectSavedCopyAfterABadDownload();
}

TEST_F(RuntimeConfigLoadThreads, AnUnreadableDownloadFallsBackToTheSavedCopy) {
  world_.ExpectLog(LogType::Warning, "");
  // An empty published MD5 accepts any bytes, so these reach the reader.
  server_.PutFile(EventPath(), "garbage");
  // This download fails one step later than a 404, when its bytes are unpacked, but it has to
  // leave the same state: saved events shown, record unchanged.
  ExpectSavedCopyAfterABadDownload();
}

TEST_F(RuntimeConfigLoadThreads, AnAcceptedDownloadOutlivesALaterFailedLoad) {
  DeclareFailedDownloads();
  server_.PutFile(EventPath(), Text(net_events_));
  StartUp(MD5Text(net_events_), "old");
  LV_EventConfigAgent* events = runtime_->eventDataProxy();
  LoadOnce(events);
  ASSERT_EQ(Ids(events->GetData()), (std::vector<std::string>{"net_b", "net_a"}));
  // Another copy on the device and a record that asks for a download again; the download then fails.
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  // The first load set the record to the published MD5, and equal texts would stop the second
  // download. The proxy hands out a writable pointer to the live record, so putting "old" back
  // makes the next load ask the server again.
  ConfigMD5Info* local = nullptr;
  const ConfigMD5Info* net = nullptr;
  DataManager::Instance()->configProxy()->GetConfigMD5Infos(local, net);
  local->eventConfigMD5.md5 = "old";
  testsupport::LoopbackServer::Script missing;
  missing.status = 404;
  server_.SetScript(EventPath(), missing);
  // The saved copy is a fallback for an agent that has no downloaded data yet. This one has, so it
  // keeps what it holds even though the newer load failed and the copy on the device is different.
  LoadOnce(events);
  EXPECT_GT(server_.RequestCount(EventPath()), 1);
  EXPECT_EQ(Ids(events->GetData()), (std::vector<std::string>{"net_b", "net_a"})) << "the saved copy is not read";
}

TEST_F(RuntimeConfigLoadThreads, ALoadRefusedDuringADownloadReportsBusyAtOnce) {
  server_.PutFile(EventPath(), Text(net_events_));
  // The script sets no body; once released, the request is still answered with the file put above,
  // as the events at the end show.
  testsupport::LoopbackServer::Script held;
  held.hold = true;
  server_.SetScript(EventPath(), held);
  StartUp(MD5Text(net_events_), "old");
  LV_EventConfigAgent* events = runtime_->eventDataProxy();
  int first = 0;
  events->LoadWithFinishCallback([&] { ++first; });
  // Wait until the request has reached the server, so the calls below meet a load that is really
  // under way.
  ASSERT_TRUE(world_.PumpRealtime([&] { return server_.RequestCount(EventPath()) > 0; }, 500));
  EXPECT_TRUE(events->isLoading());

  std::vector<LV_EventConfigAgent::ResultInfo> refused;
  // This form hands over a ResultInfo: busy, without data, and with needUpdate still set because
  // the download is still due.
  events->_DoLoadWithFinishCallback([&](const LV_EventConfigAgent::ResultInfo& r) { refused.push_back(r); });
  int plain = 0;
  // The plain callback carries no result, so its caller cannot tell a busy answer from a finished
  // load without asking the agent.
  events->LoadWithFinishCallback([&] { ++plain; });
  ASSERT_EQ(refused.size(), 1u) << "answered within the call";
  EXPECT_TRUE(refused[0].busy);
  EXPECT_TRUE(refused[0].needUpdate);
  EXPECT_FALSE(refused[0].hasData);
  EXPECT_EQ(plain, 1);
  EXPECT_TRUE(world_.HasLog(LogType::Warning, "is under way; this load reports busy"));

  // The refused calls have not replaced the first callback, which runs once when the held download
  // ends.
  server_.Release(EventPath());
  ASSERT_TRUE(world_.PumpRealtime([&] { return first == 1; }, 2000));
  EXPECT_EQ(server_.RequestCount(EventPath()), 1) << "the refused loads fetched nothing";
  EXPECT_EQ(Ids(events->GetData()), (std::vector<std::string>{"net_b", "net_a"}));
}

// The composition root's switch for one test, off again however the test ends.
struct EventListSwitchedOn {
  EventListSwitchedOn() { DynamicDataManager::withEventList = true; }
  // Sets false, not the value it found, so two of these must not be nested: the end of the inner
  // one would switch the list off for the outer one.
  ~EventListSwitchedOn() { DynamicDataManager::withEventList = false; }
};

TEST_F(RuntimeConfigLoadThreads, WithTheEventListSwitchedOnLoadsJoinTheRunningOneAndItsEndIsRaisedOnce) {
  server_.PutFile(EventPath(), Text(net_events_));
  testsupport::LoopbackServer::Script held;
  held.hold = true;
  server_.SetScript(EventPath(), held);
  StartUp(MD5Text(net_events_), "old");
  // Set after StartUp, so it governs just the loads started below.
  const EventListSwitchedOn eventList;
  int raised = 0;
  // Declared after the counter it writes to, so the connection is cut before the counter goes
  // away.
  engine::ScopedConnection c = GameResponse::Common::onFBEventDataLoadFinish.Connect(
      [&](const std::shared_ptr<FBEventDataLoadFinishArgs>&) { ++raised; });
  std::vector<std::string> calls;
  runtime_->LoadData([&] { calls.push_back("registry"); });
  ASSERT_TRUE(world_.PumpRealtime([&] { return server_.RequestCount(EventPath()) > 0; }, 500));
  // Both calls come while the first load is held at the server. With the switch off they would be
  // refused as busy; with it on they wait, and their callbacks run in the order in which they were
  // asked for.
  DynamicDataHelper::LoadEventData([&] { calls.push_back("list"); });
  DynamicDataHelper::LoadEventData([&] { calls.push_back("tab"); });
  EXPECT_TRUE(calls.empty()) << "the joined loads wait for the running one";
  EXPECT_FALSE(world_.HasLog(LogType::Warning, "this load reports busy"));
  server_.Release(EventPath());
  ASSERT_TRUE(world_.PumpRealtime([&] { return calls.size() == 3; }, 2000));
  EXPECT_EQ(calls, (std::vector<std::string>{"registry", "list", "tab"}));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(server_.RequestCount(EventPath()), 1);
  EXPECT_EQ(Ids(DynamicDataHelper::GetAllEventConfig()), (std::vector<std::string>{"net_b", "net_a"}));
  // A later load settles at once from the kept copy: the device's record now matches the network's.
  DynamicDataHelper::LoadEventData([&] { calls.push_back("again"); });
  // Read without pumping, so the callback ran within the call.
  EXPECT_EQ(calls.back(), "again");
}

TEST_F(RuntimeConfigLoadThreads, WithTheEventListSwitchedOnAFailedDownloadStillEndsTheLoadOnTheKeptCopy) {
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Event", saved_events_));
  testsupport::LoopbackServer::Script failing;
  // The server answers with an error, so the events can only come from the copy saved above.
  failing.status = 500;
  server_.SetScript(EventPath(), failing);
  DeclareFailedDownloads();
  StartUp(MD5Text(net_events_), "old");
  const EventListSwitchedOn eventList;
  int raised = 0;
  engine::ScopedConnection c = GameResponse::Common::onFBEventDataLoadFinish.Connect(
      [&](const std::shared_ptr<FBEventDataLoadFinishArgs>&) { ++raised; });
  bool done = false;
  runtime_->LoadData([&] { done = true; });
  ASSERT_TRUE(world_.PumpRealtime([&] { return done; }, 2000));
  // The event says that the load is over, not that it succeeded. It has to come after a failure
  // too, or its listeners would wait for good.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Ids(DynamicDataHelper::GetAllEventConfig()), (std::vector<std::string>{"saved"}));
}

TEST_F(RuntimeConfigLoadThreads, AutoReloadRetriesUntilALoadSucceedsAndReportsOnce) {
  DeclareFailedDownloads();
  testsupport::LoopbackServer::Script missing;
  missing.status = 404;
  server_.SetScript(EventPath(), missing);
  StartUp(MD5Text(net_events_), "old");
  LV_EventConfigAgent* events = runtime_->eventDataProxy();
  int first = 0, second = 0;
  events->LoadWithAutoReload([&] { ++first; });
  // Made while the first routine is running, so it starts none of its own. Its callback is
  // dropped, not queued, unlike the joined loads of the event list.
  events->LoadWithAutoReload([&] { ++second; });
  EXPECT_TRUE(events->isInLoadingProcess());
  // The first attempt is over when a request was seen and the agent is no longer loading. Its
  // request count is then the base line: a higher number can only come from another attempt.
  ASSERT_TRUE(world_.PumpRealtime([&] { return server_.RequestCount(EventPath()) > 0 && !events->isLoading(); }, 3000));
  const int first_attempt = server_.RequestCount(EventPath());
  ASSERT_TRUE(world_.PumpRealtime([&] { return server_.RequestCount(EventPath()) > first_attempt; }, 3000))
      << "a second attempt after the pause";
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(events->isLoadSuccess());

  // Without the script the file answers. Nobody calls the agent again: the routine still running
  // finds the file at its next try.
  server_.ClearScripts();
  server_.PutFile(EventPath(), Text(net_events_));
  ASSERT_TRUE(world_.PumpRealtime([&] { return first == 1; }, 3000));
  // The extra frames give a second report, or the dropped callback, time to show up.
  world_.StepFrames(400);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "the second call started nothing";
  EXPECT_TRUE(events->isLoadSuccess());
  EXPECT_FALSE(events->isInLoadingProcess());
  EXPECT_EQ(Ids(events->GetData()), (std::vector<std::string>{"net_b", "net_a"}));

  // Taken before the new routine, so the comparison below shows that it ended without asking the
  // server.
  const int requests = server_.RequestCount(EventPath());
  int later = 0;
  events->LoadWithAutoReload([&] { ++later; });
  ASSERT_TRUE(world_.PumpRealtime([&] { return later == 1; }, 10)) << "after a success a new routine ends at once";
  EXPECT_EQ(server_.RequestCount(EventPath()), requests);
  EXPECT_FALSE(events->isInLoadingProcess());
}

TEST_F(RuntimeConfigLoadThreads, LikeCountsAreAlwaysDownloadedAndNeverFallBelowTheSavedOnes) {
  server_.PutFile(LikePath(), Text(Gzipped("pic,count\na,5\nb,1\n")));
  // The saved counts cover each way of merging, where the larger count wins: a has 5 against 4 and
  // stays 5, b has 1 against 3 and becomes 3, and c is missing from the download and keeps its 2.
  const auto saved = SavedLikes(R"({"b": {"likeCount": 3}, "c": {"likeCount": 2}, "a": {"likeCount": 4}})");
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Like", saved));
  // Equal texts would spare an event or Christmas load the download; the likes do not ask the
  // check list.
  StartUp("same", "same");
  LV_DianzanConfigAgent* likes = runtime_->likeDataProxy();
  EXPECT_EQ(likes->GetPicLikeData("a"), nullptr) << "nothing before the agent is done";
  LoadOnce(likes);
  EXPECT_EQ(server_.RequestCount(LikePath()), 1) << "downloaded although no check list entry changed";
  const struct {
    const char* id;
    int count;
  } expected[] = {{"a", 5}, {"b", 3}, {"c", 2}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_NE(likes->GetPicLikeData(e.id), nullptr);
    EXPECT_EQ(likes->GetPicLikeData(e.id)->likeCount, e.count);
  }
  EXPECT_EQ(FileHelper::LoadDynamicConfigData("Like").value_or(std::vector<uint8_t>{}), saved)
      << "a download is not kept as the copy";

  std::vector<std::pair<std::string, int>> announced;
  auto connection = GameResponse::Data::onPicLikeCountChanged.Connect(
      [&](const std::shared_ptr<PicLikeCountChangedArgs>& a) { announced.emplace_back(a->picNameID, a->likeCount); });
  // An unknown picture starts at 1, a goes from 5 to 6, and c from 2 to 1. The empty id changes
  // and announces nothing, so three announcements follow from four calls.
  likes->AddLike("d", StatisticsHelper::LikeType::list);
  likes->AddLike("a", StatisticsHelper::LikeType::finish);
  likes->UnAddLike("c");
  likes->AddLike("", StatisticsHelper::LikeType::list);
  EXPECT_EQ(announced, (std::vector<std::pair<std::string, int>>{{"d", 1}, {"a", 6}, {"c", 1}}));

  // The full save writes the counts as the copy, which the next load merges.
  EXPECT_TRUE(DataSaver::Instance()->SaveData());
  // Reads the copy from the disk, not the counts in memory. It holds a, b, c and d, so the full
  // save also writes counts that nobody touched.
  auto copy = likes->LoadLocalData();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->at("a").likeCount, 6);
  EXPECT_EQ(copy->at("d").likeCount, 1);
  EXPECT_EQ(copy->size(), 4u);
}

TEST_F(RuntimeConfigLoadThreads, AFailedLikeDownloadTakesTheSavedCountsAsTheyAre) {
  DeclareFailedDownloads();
  testsupport::LoopbackServer::Script missing;
  missing.status = 404;
  server_.SetScript(LikePath(), missing);
  // Picture a is saved with 0 so that the lower limit can be tried below.
  EXPECT_TRUE(
      FileHelper::SaveDynamicConfigData("Like", SavedLikes(R"({"a": {"likeCount": 0}, "b": {"likeCount": 2}})")));
  StartUp("same", "same");
  LV_DianzanConfigAgent* likes = runtime_->likeDataProxy();
  LoadOnce(likes);
  ASSERT_NE(likes->GetPicLikeData("b"), nullptr);
  EXPECT_EQ(likes->GetPicLikeData("b")->likeCount, 2);
  int announced = 0;
  auto connection = GameResponse::Data::onPicLikeCountChanged.Connect(
      [&](const std::shared_ptr<PicLikeCountChangedArgs>&) { ++announced; });
  // Neither call changes a count, one already at 0 and the other for an unknown picture, so
  // nothing is announced. The step of b from 2 to 1 that follows shows that the listener does
  // work.
  likes->UnAddLike("a");
  likes->UnAddLike("unknown");
  EXPECT_EQ(likes->GetPicLikeData("a")->likeCount, 0) << "never below zero";
  EXPECT_EQ(announced, 0);
  likes->UnAddLike("b");
  EXPECT_EQ(likes->GetPicLikeData("b")->likeCount, 1);
  EXPECT_EQ(announced, 1);
}

TEST_F(RuntimeConfigLoadThreads, ADamagedLikeCopyIsIgnored) {
  world_.ExpectLog(LogType::Error, "JSON parse failed");
  server_.PutFile(LikePath(), Text(Gzipped("pic,count\na,5\n")));
  // The text breaks off after the key, so the parser rejects it and there is nothing to merge; the
  // downloaded 5 stands as it came.
  EXPECT_TRUE(FileHelper::SaveDynamicConfigData("Like", SavedLikes("{\"a\": ")));
  StartUp("same", "same");
  LV_DianzanConfigAgent* likes = runtime_->likeDataProxy();
  LoadOnce(likes);
  ASSERT_NE(likes->GetPicLikeData("a"), nullptr);
  EXPECT_EQ(likes->GetPicLikeData("a")->likeCount, 5);
}

}  // namespace
