/*
 * Exercises the recommendation bridge without a network or a phone: web requests get scripted
 * answers, and the host plug-in object keeps a list of the calls made on it. Coroutines started by
 * a test advance while the test steps world frames, so results are checked after StepFrames. They
 * are read from the bridge's static state, the handlers' arguments, the event recorder and the
 * log. Because the bridge's settings are static, tests set them through Configure and TearDown
 * puts the defaults back.
 */
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/VelmoPluginAndroid.h"
#include "ads_analytics/VelmoSettingsFile.h"
#include "analytics_fixture.h"
#include "engine/net/scripted_transport.h"
#include "engine/net/transport.h"
#include "engine/net/web_request.h"
#include "framework/CoroutineCtr.h"
#include "framework/hubs/LorviResponse.h"
#include "platform/host_plugin.h"
#include "support/test_world.h"

namespace {

using VP = VelmoPluginAndroid;
using engine::net::ScriptedTransport;

class VelmoPluginTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    // The world is made before the base SetUp and released after the base TearDown, so it is there
    // for both.
    world_ = std::make_unique<testing_support::TestWorld>();
    AnalyticsTest::SetUp();
    auto transport = std::make_unique<ScriptedTransport>();
    // The raw pointer is taken before ownership moves to the net layer. It stays usable until
    // TearDown replaces the transport, and tests use it to script answers and count requests.
    transport_ = transport.get();
    engine::net::SetTransport(std::move(transport));
  }
  void TearDown() override {
    VP::Configure({});
    engine::net::SetTransport(nullptr);
    AnalyticsTest::TearDown();
    world_.reset();
  }
  static ScriptedTransport::Answer Ok(std::string body) {
    ScriptedTransport::Answer a;
    a.chunks = {std::move(body)};
    return a;
  }
  static ScriptedTransport::Answer Fails() {
    ScriptedTransport::Answer a;
    // An answer with an error and no body chunks stands for a request that never got through.
    a.error_at = std::pair<int, std::string>{1, "Cannot resolve destination host"};
    return a;
  }
  std::unique_ptr<testing_support::TestWorld> world_;
  ScriptedTransport* transport_ = nullptr;
};

// A callback that counts what reaches it.
struct CountingCallBack : ZuruzodBannerCallBack {
  // Keeps the calls in order with their arguments as text, so one comparison catches a missing,
  // extra or misplaced call.
  std::vector<std::string> calls;
  void OnInit() override { calls.push_back("OnInit"); }
  void OnBannerLoaded() override { calls.push_back("OnBannerLoaded"); }
  void OnBannerError(int code, const std::string& msg) override {
    calls.push_back("OnBannerError " + std::to_string(code) + " " + msg);
  }
  void OnBannerClicked() override { calls.push_back("OnBannerClicked"); }
  void OnBannerShow() override { calls.push_back("OnBannerShow"); }
};

TEST_F(VelmoPluginTest, TheLiveOperationsGiveTheirFixedAnswers) {
  int calls = 0;
  // The starting values are the opposite of what is expected, so a handler that never runs cannot
  // pass.
  bool answer = true;
  size_t listSize = 99;
  VP::GetRecommendPicture(16, [&](bool ok, const std::vector<std::string>& ids) {
    ++calls;
    answer = ok;
    listSize = ids.size();
  });
  EXPECT_EQ(calls, 1) << "called once, before the call returns";
  EXPECT_FALSE(answer);
  EXPECT_EQ(listSize, 0u);
  VP::GetRecommendPicture(16, nullptr);  // no handler: nothing happens

  VP::InitRecommenderSDK(std::make_shared<VelmoPluginCallBack>());
  EXPECT_TRUE(platform::HostPlugin::Obtain(VP::CLASS_NAME)->Calls().empty());
  EXPECT_EQ(VP::state().m_androidJavaObject, nullptr) << "the plug-in object is not obtained";

  // The event ends up in the recorder's not-sent list under a recommender: prefix, and the host
  // sees no call. An empty last argument is still kept as parameter2.
  VP::SendEventToRecommender("s_pic_share", "p1", "finish", "");
  const auto notes = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].name, "recommender:s_pic_share");
  EXPECT_EQ(notes[0].params.dump(), R"({"filename":"p1","parameter":"finish","parameter2":""})");
  EXPECT_TRUE(platform::HostPlugin::Obtain(VP::CLASS_NAME)->Calls().empty());
}

TEST_F(VelmoPluginTest, HS256AndTheSignature) {
  // The keys are named variables because the cases hold pointers to them; a null pointer is how a
  // caller passes no key.
  const std::string jefe = "Jefe", empty;
  struct Case {
    std::string raw;
    const std::string* key;
    const char* base64;
  } cases[] = {
      {"what do ya want for nothing?", &jefe, "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},  // RFC 4231 case 2
      {"what do ya want for nothing?", &empty, "dtnnGU59vDqgC76P+59vy1qTIXD5cflIuyq2FgfSudY="},
      {"what do ya want for nothing?", nullptr, "dtnnGU59vDqgC76P+59vy1qTIXD5cflIuyq2FgfSudY="},  // none = empty
  };
  // The digest is 32 bytes, which is 44 characters in base64: ten full groups of three bytes give
  // 40, and the last two bytes give three more and one equals sign.
  for (const Case& c : cases) EXPECT_EQ(VP::HS256(c.raw, c.key), c.base64) << (c.key ? *c.key : "(none)");

  // The access key, the application id and the time, joined by commas in that order, keyed with the secret.
  VP::Settings settings;
  // By that rule the signed text here is AK20,app16,1700000000.
  settings.AK = "AK20";
  settings.SK = "secret40";
  settings.appId = "app16";
  VP::Configure(settings);
  EXPECT_EQ(VP::String2Sign("1700000000"), "t1tKuBDeXdOAWwOfUyIr3dzDDbBLoBKBdvceoLwP2PA=");
  // Clearing the secret does not switch signing off: the text is still signed, now with an empty
  // key, so the result changes.
  settings.SK.clear();
  VP::Configure(settings);
  EXPECT_EQ(VP::String2Sign("1700000000"), "+UGZextz0/zTevl5kzlKd80G1Xu+HnXvtOpPQwoL5ZI=");
}

TEST_F(VelmoPluginTest, TheSettingsFileNamesWhatIsSetButNoValue) {
  const std::string secret = "s3cr3t-value-0123456789abcdefghijklmnopq";
  // The secret is spliced in between two raw strings, so the text searched for in the log is
  // exactly the one that was parsed.
  VP::Settings s = ParseVelmoSettings(
      R"({"accessKey": "AK", "secretKey": ")" + secret + R"(", "appId": "0123456789abcdef", "geoUrl": 5})", "fixture");
  EXPECT_EQ(s.AK, "AK");
  EXPECT_EQ(s.SK, secret);
  EXPECT_EQ(s.appId, "0123456789abcdef");
  EXPECT_TRUE(s.geoURL.empty()) << "a value that is no text counts as unset";
  for (const auto& line : world_->Logs()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  // The log may say that a secret is set, just not which one.
  EXPECT_TRUE(world_->HasLog(engine::LogType::Log, "secret yes"));
  // This is valid JSON but not an object, and it gives empty settings instead of an error.
  EXPECT_TRUE(ParseVelmoSettings("[1, 2]", "fixture").SK.empty());
}

TEST_F(VelmoPluginTest, TheRecordedHostCallsAndTheListener) {
  VP::setListener();  // no plug-in object: nothing reaches the host
  VP::logEvent("e", {{"k", "v"}});
  platform::HostPlugin* plugin = platform::HostPlugin::Obtain(VP::CLASS_NAME);
  ASSERT_NE(plugin, nullptr);
  EXPECT_TRUE(plugin->Calls().empty());
  // Only a known class name yields a plug-in object; another name gives null.
  EXPECT_EQ(platform::HostPlugin::Obtain("com.example.Other"), nullptr);

  ASSERT_TRUE(VP::ObtainPluginObject());
  auto callback = std::make_shared<CountingCallBack>();
  // The listener has to exist before setListener, which hands it to the host.
  VP::CreateListener(callback);
  VP::setListener();
  VP::logEvent("pic_open", {{"name", "p1"}, {"from", "gallery"}});
  const auto calls = plugin->Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "setListener");
  EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), VelmoListener::kInterfaceName);
  EXPECT_EQ(calls[1].method, "CustumEvent");
  EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "pic_open");
  // The pairs arrive sorted by key: name was passed first, yet from is recorded first.
  EXPECT_EQ(calls[1].map, (std::vector<std::pair<std::string, std::string>>{{"from", "gallery"}, {"name", "p1"}}));

  // The bridge logs a finished initialisation at error level even when it succeeded, so the line
  // is announced to the world beforehand.
  world_->ExpectLog(engine::LogType::Error, "onIint True, ready");
  ASSERT_TRUE(plugin->CallListener("onInit", {true, std::string("ready")}));
  plugin->CallListener("OnBannerLoaded");
  plugin->CallListener("OnBannerError", {int32_t{3}, std::string("no fill")});
  plugin->CallListener("OnBannerClicked");
  plugin->CallListener("OnBannerShow");
  // OnBannerError takes a code and a message. A single string does not match, so the callback is
  // not reached and a warning is logged instead.
  plugin->CallListener("OnBannerError", {std::string("wrong")});  // not a call the listener takes
  EXPECT_EQ(callback->calls,
            (std::vector<std::string>{"OnInit", "OnBannerLoaded", "OnBannerError 3 no fill", "OnBannerShow"}))
      << "a click is only logged";
  for (const char* line : {"OnBannerLoaded", "OnBannerError 3 no fill", "OnBannerClicked", "OnBannerShow"})
    EXPECT_TRUE(world_->HasLog(engine::LogType::Log, line)) << line;
  EXPECT_TRUE(world_->HasLog(engine::LogType::Warning, "VelmoListener: no method OnBannerError"));
}

TEST_F(VelmoPluginTest, TheAccountIdWaitsForTheDataLoad) {
  VP::OnUserIDAttributeFetch("user-1");
  world_->StepFrames(3);
  // Until the load, the id sits in a temporary field while a coroutine waits for the flag.
  EXPECT_EQ(VP::state()._tempAccountID, "user-1");
  EXPECT_TRUE(VP::state().accountId.empty()) << "held until the data has loaded";
  // Setting the flag by hand replaces a real load; the waiting coroutine notices it within the
  // next frames.
  VP::state().isDataLoaded = true;
  world_->StepFrames(2);
  EXPECT_EQ(VP::state().accountId, "user-1");
  EXPECT_TRUE(world_->HasLog(engine::LogType::Log, "设置成功_tempAccountID accountID=user-1"));
  VP::OnUserIDAttributeFetch("user-2");
  EXPECT_EQ(VP::state().accountId, "user-2") << "after the load it is written at once";
  EXPECT_TRUE(world_->HasLog(engine::LogType::Log, "设置成功accountID=user-2"));
}

TEST_F(VelmoPluginTest, TheCountryLookupTakesOnlyAnAddressAndAReadableAnswer) {
  // These addresses are not contacted, since the scripted transport answers for them.
  const std::string echo = "http://127.0.0.1:9/echo", geo = "http://127.0.0.1:9/geo";
  struct Case {
    const char* what;
    std::optional<ScriptedTransport::Answer> echoAnswer;
    std::string geoUrl;  // the request the echo should lead to (empty: none)
    std::optional<ScriptedTransport::Answer> geoAnswer;
    std::string country;
    // Several cases leave the country empty, so the log level and text are what show which path
    // was taken. A readable answer without a country name logs the raw answer in place of the
    // name.
    std::pair<engine::LogType, const char*> line;
  } cases[] = {
      {"success",
       Ok(" 203.0.113.7\n"),
       geo + "/json.gp?ip=203.0.113.7",
       Ok(R"({"geoplugin_status": 200, "geoplugin_countryName": "Iceland"})"),
       "Iceland",
       {engine::LogType::Log, "获取到国家Iceland"}},
      {"an IPv6 echo is escaped",
       Ok("2001:db8::1"),
       geo + "/json.gp?ip=2001%3Adb8%3A%3A1",
       Ok(R"({"geoplugin_countryName": "Chile"})"),
       "Chile",
       {engine::LogType::Log, "获取到国家Chile"}},
      {"the echo fails", Fails(), "", std::nullopt, "", {engine::LogType::Error, "error is login:"}},
      {"the echo is no address",
       Ok("1.2.3.4&ip=5.6.7.8"),
       "",
       std::nullopt,
       "",
       {engine::LogType::Warning, "the IP-echo answer is no address"}},
      {"the geolocation fails",
       Ok("198.51.100.2"),
       geo + "/json.gp?ip=198.51.100.2",
       Fails(),
       "",
       {engine::LogType::Error, "error is login:"}},
      {"an unreadable answer",
       Ok("198.51.100.3"),
       geo + "/json.gp?ip=198.51.100.3",
       Ok("<html>"),
       "",
       {engine::LogType::Warning, "解析国家错误"}},
      {"an empty answer",
       Ok("198.51.100.4"),
       geo + "/json.gp?ip=198.51.100.4",
       Ok("{}"),
       "",
       {engine::LogType::Log, "获取到国家{}"}},
      {"no country in it",
       Ok("198.51.100.5"),
       geo + "/json.gp?ip=198.51.100.5",
       Ok(R"({"geoplugin_city": "Oslo"})"),
       "",
       {engine::LogType::Log, "获取到国家{\"geoplugin_city\""}},
  };
  VP::Settings settings;
  settings.ipEchoURL = echo;
  settings.geoURL = geo + "/";  // a trailing slash is not doubled
  VP::Configure(settings);
  // Two cases fail a request, one at the echo and one at the geolocation, and both log this error.
  world_->ExpectLog(engine::LogType::Error, "error is login:");
  for (const Case& c : cases) {
    // The state and the log are emptied for each case, so that a country or line left by the
    // previous one cannot satisfy the checks.
    VP::Reset();
    world_->ClearLogs();
    // The echo address is scripted anew for each case. The geolocation addresses all differ, which
    // is why each can be expected to have been requested exactly once although the counts are not
    // reset.
    transport_->Script(echo, *c.echoAnswer);
    if (!c.geoUrl.empty()) {
      transport_->Script(c.geoUrl, c.geoAnswer ? *c.geoAnswer : Ok(""));
    }
    CoroutineCtr::DoCoroutine(VP::IpDemand());
    world_->StepFrames(10);
    EXPECT_EQ(VP::state().country, c.country) << c.what;
    if (!c.geoUrl.empty()) {
      EXPECT_EQ(transport_->RequestCount(c.geoUrl), 1) << c.what;
    }
    EXPECT_TRUE(world_->HasLog(c.line.first, c.line.second)) << c.what;
  }
  // This is the address that would have been requested if the echoed text had been pasted into the
  // query unchecked, adding a second ip parameter.
  EXPECT_EQ(transport_->RequestCount(geo + "/json.gp?ip=1.2.3.4&ip=5.6.7.8"), 0);

  // No addresses set: no request at all.
  VP::Configure({});
  // The count keeps growing over the whole test, so only the difference tells whether a new
  // request was made.
  const int before = transport_->RequestCount(echo);
  CoroutineCtr::DoCoroutine(VP::IpDemand());
  world_->StepFrames(3);
  EXPECT_EQ(transport_->RequestCount(echo), before);
  EXPECT_TRUE(world_->HasLog(engine::LogType::Log, "no IP-echo or geolocation address set"));
}

TEST_F(VelmoPluginTest, TheAnswerReaderGivesTheListAsSent) {
  const std::string url = "http://127.0.0.1:9/recommend";
  struct Case {
    const char* what;
    ScriptedTransport::Answer answer;
    // The flag separates an answer without a list, which is a success with no ids, from an
    // unreadable one or a failed request, which also give no ids.
    bool ok;
    std::vector<std::string> ids;
  } cases[] = {
      {"three ids", Ok(R"({"code": "0", "msg": "ok", "data": ["a", "b", "c"]})"), true, {"a", "b", "c"}},
      {"no list", Ok(R"({"code": "0", "msg": "ok"})"), true, {}},
      {"unreadable", Ok("not json"), false, {}},
      {"request error", Fails(), false, {}},
  };
  for (const Case& c : cases) {
    platform::EventRecorder::Get().Clear();
    transport_->Script(url, c.answer);
    int calls = 0;
    // Both results start with values the case does not expect, so a handler that is never called
    // fails the checks.
    bool ok = !c.ok;
    std::vector<std::string> ids = {"untouched"};
    std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::Get(url);
    CoroutineCtr::DoCoroutine(VP::CheckRecommendResult(request, [&](bool success, const std::vector<std::string>& l) {
      ++calls;
      ok = success;
      ids = l;
    }));
    world_->StepFrames(6);
    // The handler runs exactly once on failure too, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(ids, c.ids) << c.what << ": the handler sees the list unpadded";
  }
  // The log is not cleared between the cases, so the line from the unreadable answer can still be
  // found here.
  EXPECT_TRUE(world_->HasLog(engine::LogType::Warning, "推荐图片解析错误"));
}

}  // namespace
