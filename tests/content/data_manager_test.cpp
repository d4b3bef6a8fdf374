/*
 * Runs the start-up load of DataManager and checks which configuration document it ends up using:
 * the built-in one, the saved one, one fetched in the background by an earlier run, or the one on
 * the server. Each document carries its version in the text "hello", so ChosenText() tells the
 * copies apart. A test first puts its documents, check list and MD5 records in place, then calls
 * UseNetwork() if it wants the network, and last RunLoad(), because the load decides from what it
 * finds at that moment. The server runs on the loopback and counts requests, which shows whether a
 * document was really downloaded.
 */
#include "content/catalogue/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/configuration/LV_ConfigResolver.h"
#include "storage/MD5Text.h"
#include "content_startup.h"
#include "engine/core/time.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "framework/time/LV_ClockMgr.h"
#include "framework/hubs/LorviResponse.h"
#include "storage/FileHelper.h"
#include "storage/LV_UrlDef.h"
#include "storage/NetCheckData.h"
#include "storage/PathDefine.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

using engine::LogType;
namespace files = engine::files;

// Packs the text as the single entry of an archive. A failure gives an empty vector, so it shows
// up later as a wrong document and not as a crash here.
std::vector<uint8_t> Zip(const std::string& text, const char* name = "ConfigData.json") {
  auto zipped = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), name, 6);
  return zipped ? *zipped : std::vector<uint8_t>{};
}

// A document of a given version with one picture and one text, so that every copy can be told apart.
std::string Document(int version, const std::string& picture) {
  // The language table is a JSON document of its own, zipped and Base64-encoded into a string
  // field of the outer one, so it has to be built first.
  std::string language =
      R"({"Language": [{"c_id": "hello", "c_english": "Hello v)" + std::to_string(version) + R"("}]})";
  // The version stands in Global entry 0, which is what a saved and a built-in copy are compared
  // by, and again in the greeting that the tests read. Language must stay the last field, because
  // one test cuts the document off at that key.
  return R"({"Global": [{"c_id": 0, "c_data": ")" + std::to_string(version) + R"("}],
             "Picture": [{"c_name": ")" +
         picture + R"(", "c_class": "Animals"}],
             "Language": ")" +
         engine::Base64Encode(std::span<const uint8_t>(Zip(language, "l.json"))) + R"("})";
}

// Builds the gzipped list that tells the load which MD5 the document on the server has. The MD5 is
// that of the zipped bytes, not of the JSON text, so callers pass MD5Text() of the same vector
// they serve.
std::vector<uint8_t> CheckList(const std::string& config_md5) {
  NetCheckData check;
  check.version = 1;
  check.files.push_back({LV_UrlDef::GetConfigDataUrl().urlContent(), config_md5});
  std::string json = *engine::ToJson(check);
  return engine::Gzip(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()), 3);
}

// Copies byte by byte with the length kept, so zipped data with zero bytes in it reaches the
// server whole.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class DataManagerTest : public ::testing::Test {
 protected:
  // Every test starts offline and has to ask for the network. The clock is pointed at the loopback
  // server, so a time request does not leave the machine, and the folders are created here because
  // some tests save files before the load runs.
  void SetUp() override {
    package_ = content_startup::MakePackage(world_);
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    DataManager::CheckAndCreateFolder();
  }
  // The content hosts are static and would otherwise still point at this test's server in the next
  // test.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }

  void PutBuiltIn(const std::string& document) { content_startup::PutBuiltInDocument(package_, document); }
  void UseNetwork() {
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server_.Host()}));
  }
  // Stores the record of the document the player already has; the flag true selects this local
  // record, and false the one kept from the network.
  void SaveLocalMD5(const std::string& md5) {
    ConfigMD5Info local;
    local.totalConfigMD5.md5 = md5;
    EXPECT_TRUE(FileHelper::SaveMD5Info(&local, true));
  }
  // Server paths are taken from the same URL definitions the load uses, so a file put there is
  // found under the path that is requested.
  std::string ConfigPath() const { return LV_UrlDef::GetConfigDataUrl().urlContent(); }
  std::string CheckPath() const { return LV_UrlDef::GetMD5CheckJsonUrl().urlContent(); }

  // Runs the start-up load to its end and answers the progress reports.
  std::vector<float> RunLoad() {
    std::vector<float> progress;
    DataManager* registry = DataManager::Instance();
    registry->LoadData([&progress](float p) { progress.push_back(p); });
    // LoadData() does not finish the work by itself: the load goes on while the world is pumped,
    // so the list of steps is complete only once isDone() is true.
    world_.PumpRealtime([&] { return registry->isDone(); }, 3000);
    return progress;
  }
  // When the document has no such text the answer is the key itself, "hello", which is how the
  // empty document is recognised.
  std::string ChosenText() const { return DataManager::Instance()->languageProxy()->GetText("hello"); }

  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
  std::string package_;
};

TEST_F(DataManagerTest, StartUpReportsItsProgressStepsInOrderAndAnnouncesTheEnd) {
  PutBuiltIn(Document(1, "built_in_pic"));
  int ends = 0;
  auto connection = LorviResponse::OnDataManagerLoadEnd.Connect([&] { ++ends; });
  std::vector<float> progress = RunLoad();
  // The floats are compared exactly, so a changed step must be changed here with the same literal.
  // This is the offline sequence; taking a background copy adds a further step.
  EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.91f, 0.92f, 0.93f, 0.95f, 0.97f, 0.98f, 0.99f, 1.0f}));
  EXPECT_EQ(ends, 1);
  DataManager* registry = DataManager::Instance();
  EXPECT_EQ(registry->dailyDataProxy(), nullptr);
  EXPECT_EQ(ChosenText(), "Hello v1");
  ASSERT_NE(registry->globalDataProxy()->GetGlobalConfig(0), nullptr);
  EXPECT_EQ(registry->globalDataProxy()->GetGlobalConfig(0)->c_data, "1");
  EXPECT_TRUE(world_.HasLog(LogType::Log, "使用包内的游戏配置数据"));
  EXPECT_TRUE(files::DirExists(PathDefine::PlayerSaveFolderPath()));
  EXPECT_TRUE(files::DirExists(PathDefine::PicRawDataFolderPath()));
}

TEST_F(DataManagerTest, WithoutAProgressCallbackTheLoadRunsTheSame) {
  PutBuiltIn(Document(1, "p"));
  DataManager* registry = DataManager::Instance();
  // An empty callback must be skipped at every progress step, since calling an empty std::function
  // throws.
  registry->LoadData(nullptr);
  EXPECT_TRUE(PUMP_UNTIL(world_, registry->isDone(), 3000));
}

TEST_F(DataManagerTest, WithNoUsableDocumentTheAppRunsOnAnEmptyOne) {
  // No built-in document is put in place here, and both errors must be announced before the load
  // that logs them.
  world_.ExpectLog(LogType::Error, "built-in configuration is missing");
  world_.ExpectLog(LogType::Error, "running with an empty one");
  RunLoad();
  const TotalConfigData* config = DataManager::CurrentConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->picDatas.empty());
  EXPECT_EQ(ChosenText(), "hello");
}

// What the configuration agent chooses, against the loopback content network.
TEST_F(DataManagerTest, EqualMD5sDownloadNoDocument) {
  PutBuiltIn(Document(1, "built_in_pic"));
  std::vector<uint8_t> net = Zip(Document(2, "net_pic"));
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(net))));
  // The newer document is really there, so an unwanted download would succeed and be counted.
  server_.PutFile(ConfigPath(), Text(net));
  // The local record equals the check list, so the load sees no change, although no saved copy of
  // version 2 exists.
  SaveLocalMD5(MD5Text(net));
  UseNetwork();
  RunLoad();
  EXPECT_EQ(server_.RequestCount(ConfigPath()), 0);
  // Shows that the network was in use, so the zero above comes from the MD5 comparison and not
  // from being offline.
  EXPECT_GE(server_.RequestCount(CheckPath()), 1);
  EXPECT_TRUE(world_.HasLog(LogType::Log, "不需要更新 ConfigData.json"));
  EXPECT_EQ(ChosenText(), "Hello v1") << "no saved copy: the built-in one";
}

// No local record is stored, so the MD5 in the check list counts as changed and the document is
// fetched.
TEST_F(DataManagerTest, AChangedMD5DownloadsAndUsesTheNetworkCopy) {
  PutBuiltIn(Document(1, "built_in_pic"));
  const std::string net_text = Document(2, "net_pic");
  std::vector<uint8_t> net = Zip(net_text);
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(net))));
  server_.PutFile(ConfigPath(), Text(net));
  UseNetwork();
  RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v2");
  EXPECT_TRUE(world_.HasLog(LogType::Log, "使用服务器上的游戏配置数据"));
  // The saved copy is the unzipped JSON, while the MD5 record below belongs to the zipped bytes.
  EXPECT_EQ(FileHelper::LoadConfigDataStr().value_or(""), net_text) << "the text is saved for next time";
  const ConfigMD5Info *local = nullptr, *net_record = nullptr;
  DataManager::Instance()->configProxy()->GetConfigMD5Infos(local, net_record);
  ASSERT_TRUE(local && net_record);
  // The local record takes over the MD5 of the download, so the next start finds equal values and
  // downloads nothing.
  EXPECT_EQ(local->totalConfigMD5.md5, MD5Text(net));
  EXPECT_TRUE(FileHelper::LoadMD5Info(false)) << "the network record is stored";
}

TEST_F(DataManagerTest, AFailedDocumentDownloadFallsBackAndFetchesInTheBackground) {
  world_.ExpectLog(LogType::Error, "");
  world_.ExpectLog(LogType::Warning, "");
  PutBuiltIn(Document(1, "built_in_pic"));
  std::vector<uint8_t> net = Zip(Document(2, "net_pic"));
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(net))));
  // Only the document fails; the check list is fine, so the load knows that a newer version
  // exists.
  testsupport::LoopbackServer::Script missing;
  missing.status = 404;
  server_.SetScript(ConfigPath(), missing);
  UseNetwork();
  RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v1");
  // The background fetch retries every 13 s of game time until one download succeeds; its copy waits for the next
  // start.
  server_.ClearScripts();
  // The path now serves the document, so a later retry can succeed.
  server_.PutFile(ConfigPath(), Text(net));
  EXPECT_TRUE(world_.PumpRealtime([] { return FileHelper::LoadConfigDataRaw_BackgroundLoad().has_value(); }, 60 * 30));
  // The background copy is stored as the zipped bytes that arrived, so its MD5 can still be
  // checked against a check list at the next start.
  EXPECT_EQ(*FileHelper::LoadConfigDataRaw_BackgroundLoad(), net);
  EXPECT_EQ(ChosenText(), "Hello v1") << "the document in use never changes during the run";
}

TEST_F(DataManagerTest, ADocumentWithTheWrongMD5IsRefused) {
  world_.ExpectLog(LogType::Error, "ConfigProxy: ProcessNetConfigData(): totalConfigMD5.CompareMD5() failed!");
  PutBuiltIn(Document(1, "built_in_pic"));
  std::vector<uint8_t> net = Zip(Document(2, "net_pic"));
  // The check list names the MD5 of some other archive, so the download arrives complete and is
  // still turned down. The built-in copy is used and nothing is saved.
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(Zip("something else")))));
  server_.PutFile(ConfigPath(), Text(net));
  UseNetwork();
  RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v1");
  EXPECT_FALSE(FileHelper::LoadConfigDataStr().has_value());
}

TEST_F(DataManagerTest, ABackgroundCopyFromAnEarlierRunIsTakenWithoutADownload) {
  PutBuiltIn(Document(1, "built_in_pic"));
  std::vector<uint8_t> net = Zip(Document(3, "background_pic"));
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(net))));
  // The stored bytes have the MD5 that the check list names, which is why the load can take them
  // in place of a download.
  EXPECT_TRUE(FileHelper::SaveConfigDataRaw_BackgroundLoad(net));
  UseNetwork();
  std::vector<float> progress = RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v3");
  EXPECT_EQ(server_.RequestCount(ConfigPath()), 0);
  EXPECT_FALSE(FileHelper::LoadConfigDataRaw_BackgroundLoad().has_value()) << "the background copy is used up";
  // Written as the same product the load reports, because std::find compares floats exactly and
  // the literal 0.81f might round differently.
  EXPECT_TRUE(std::find(progress.begin(), progress.end(), 0.9f * 0.9f) != progress.end());
}

// The built-in document has version 1. A saved version 0 is older and loses, version 1 is a tie
// that the saved copy wins, and version 5 is newer and wins. The word "saved" in the greeting
// separates the two copies in the tie.
TEST_F(DataManagerTest, ASavedCopyIsUsedOnlyWhenItIsNotOlderThanTheBuiltInOne) {
  const struct {
    int saved_version;
    const char* expected;
  } cases[] = {{0, "Hello v1"}, {1, "Hello v1 saved"}, {5, "Hello v5 saved"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved_version);
    // A new world gives each case a new registry, so the package root, the offline state and the
    // folders that SetUp() prepared are set again for it.
    testing_support::TestWorld world;
    engine::Roots::SetPackage(package_);
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    DataManager::CheckAndCreateFolder();
    PutBuiltIn(Document(1, "built_in_pic"));
    std::string saved = Document(c.saved_version, "saved_pic");
    std::string marker = "Hello v" + std::to_string(c.saved_version);
    // Replaces everything from the Language key to the end of the text, then closes the string and
    // the object again. For version 5 the greeting becomes "Hello v5 saved".
    saved.replace(saved.find("\"Language\""), std::string::npos,
                  "\"Language\": \"" +
                      engine::Base64Encode(std::span<const uint8_t>(Zip(
                          R"({"Language": [{"c_id": "hello", "c_english": ")" + marker + R"( saved"}]})", "l.json"))) +
                      "\"}");
    EXPECT_TRUE(FileHelper::SaveConfigDataStr(saved));
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    ASSERT_TRUE(PUMP_UNTIL(world, registry->isDone(), 3000));
    EXPECT_EQ(registry->languageProxy()->GetText("hello"), c.expected);
  }
}

TEST_F(DataManagerTest, WithoutNetworkAChangedSavedRecordStillTriesTheDocumentAndFallsBack) {
  world_.ExpectLog(LogType::Error, "");
  world_.ExpectLog(LogType::Warning, "");
  PutBuiltIn(Document(1, "built_in_pic"));
  // Only the network record is stored and there is no local one, so the two differ and the load
  // goes for the document even though it is offline.
  ConfigMD5Info net_record;
  net_record.totalConfigMD5.md5 = "changed";
  EXPECT_TRUE(FileHelper::SaveMD5Info(&net_record, false));
  RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v1");
  EXPECT_EQ(server_.RequestCount(ConfigPath()), 0) << "nothing leaves without a network";
}

// A check list that cannot be had is said so, with the reason, and which copy the run uses instead.
struct FailedDownloadCase {
  const char* name;
  bool document;  // the document fails (after a good check list) rather than the check list
  // What the server does on the path that is to fail; the other path answers normally.
  testsupport::LoopbackServer::Script script;
  bool refused_host;  // the content host refuses the connection
  // Must match the text in the brackets of the log line exactly.
  const char* reason;
};

// GoogleTest finds this function by the type of its argument and prints the case name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const FailedDownloadCase& c, std::ostream* os) { *os << c.name; }

testsupport::LoopbackServer::Script Status(int status) {
  testsupport::LoopbackServer::Script s;
  s.status = status;
  return s;
}

// Announces a body of 4096 bytes and drops the connection after 16, so the transfer starts well
// and ends early.
testsupport::LoopbackServer::Script Closes() {
  testsupport::LoopbackServer::Script s;
  s.body = std::string(4096, 'x');
  s.drop_after = 16;
  return s;
}

// The request stays open without an answer until Release() is called on its path.
testsupport::LoopbackServer::Script Holds() {
  testsupport::LoopbackServer::Script s;
  s.hold = true;
  return s;
}

// Adds the table parameter to the same fixture, so every case gets a fresh world and server.
class FailedDownload : public DataManagerTest, public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(FailedDownload, IsLoggedWithItsReasonAndTheCopyUsed) {
  const FailedDownloadCase& c = GetParam();
  PutBuiltIn(Document(1, "built_in_pic"));
  std::vector<uint8_t> net = Zip(Document(2, "net_pic"));
  server_.PutFile(CheckPath(), Text(CheckList(MD5Text(net))));
  server_.PutFile(ConfigPath(), Text(net));
  // The good files are put in place first and one path is then overridden, so the scripted failure
  // is the only thing that goes wrong.
  server_.SetScript(c.document ? ConfigPath() : CheckPath(), c.script);
  UseNetwork();
  // Must come after UseNetwork(), which sets the content host itself and would undo this one.
  if (c.refused_host) {
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({"127.0.0.1:1"}));
  }
  RunLoad();
  EXPECT_EQ(ChosenText(), "Hello v1");
  const std::string what = c.document ? "the configuration document" : "the check list";
  EXPECT_TRUE(world_.HasLog(LogType::Warning, "LV_ConfigAgentImp: " + what + " download failed (" + c.reason +
                                                  "); using the built-in configuration"))
      << c.reason;
  // HasLog() alone would also accept repeated lines; the count makes sure that one failure is
  // reported once.
  EXPECT_EQ(world_.CountLogs(LogType::Warning, "download failed"), 1) << "one line per failed download";
  // Lets the held request go once the checks are done.
  if (c.script.hold) server_.Release(c.document ? ConfigPath() : CheckPath());
}

// The two flags in a row are document and refused_host. The case name becomes part of the test
// name, so it has to be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedDownload,
    ::testing::Values(
        FailedDownloadCase{"CheckListServerError", false, Status(500), false, "HTTP/1.1 500 Internal Server Error"},
        FailedDownloadCase{"CheckListClosedMidway", false, Closes(), false, "Transfer interrupted"},
        FailedDownloadCase{"CheckListTimedOut", false, Holds(), false, "timed out"},
        FailedDownloadCase{"CheckListRefused", false, {}, true, "Cannot connect to destination host"},
        FailedDownloadCase{"DocumentServerError", true, Status(500), false, "HTTP/1.1 500 Internal Server Error"},
        FailedDownloadCase{"DocumentClosedMidway", true, Closes(), false, "Transfer interrupted"}),
    [](const ::testing::TestParamInfo<FailedDownloadCase>& info) { return std::string(info.param.name); });

// Names in a downloaded check list are logged in their printable form: a NUL or a line break cannot cut the log
// line or forge a new one.
TEST_F(DataManagerTest, ACheckListNameWithControlCharactersIsLoggedPrintably) {
  world_.ExpectLog(LogType::Error, "没有对应的MD5数据匹配");
  PutBuiltIn(Document(1, "built_in_pic"));
  // The same document and MD5 are used on both sides, so no document is downloaded and the check
  // list is the only thing under test.
  std::vector<uint8_t> net = Zip(Document(1, "built_in_pic"));
  NetCheckData check;
  check.version = 1;
  check.files.push_back({LV_UrlDef::GetConfigDataUrl().urlContent(), MD5Text(net)});
  // The length is given because a plain literal would end at the NUL and leave just "bad". It
  // counts 3 letters, the NUL, 4 letters, the line break and the 18 characters after it, 27 in
  // all; changing the name means counting again.
  check.files.push_back({std::string("bad\0name\n[error] forged.xyz", 27), "0123"});
  const std::string json = *engine::ToJson(check);
  server_.PutFile(CheckPath(),
                  Text(engine::Gzip(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()), 3)));
  SaveLocalMD5(MD5Text(net));
  UseNetwork();
  RunLoad();
  // Each control character appears as four visible characters, \x00 for the NUL and \x0A for the
  // line break, and the rest of the name is unchanged.
  EXPECT_TRUE(world_.HasLog(LogType::Error, "没有对应的MD5数据匹配bad\\x00name\\x0A[error] forged.xyz"));
  for (const auto& line : world_.Logs()) {
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\0'), std::string::npos) << line.text;
  }
  // The log file is read as well as the captured lines, because a raw line break would only split
  // the entry there. rfind() with position 0 tests the start of the line, so the harmless text in
  // the middle of an entry does not count.
  std::ifstream file(world_.DataDir() + "/logs/brimvale.log");
  std::string fileLine;
  while (std::getline(file, fileLine)) EXPECT_NE(fileLine.rfind("[error] forged", 0), 0u) << "a forged line";
}

}  // namespace
