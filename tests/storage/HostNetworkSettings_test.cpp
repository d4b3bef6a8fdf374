/*
 * Feeds command-line options to the network settings and checks what they parse to and what
 * applying them changes. Parse plays the part of a program's argument loop: it offers each
 * position to TakeOption, collects what is not taken, and stops at the first error. Apply then
 * carries the settings into process-wide state, namely the content hosts, the reachability and the
 * clock endpoints, which the test has to put back.
 */
#include "storage/HostNetworkSettings.h"

#include <gtest/gtest.h>

#include "framework/time/LV_ClockMgr.h"
#include "storage/LV_UrlDef.h"

namespace {

using engine::net::NetworkReachability;

struct Parsed {
  HostNetworkSettings settings;
  std::string error;
  std::vector<std::string> rest;
};

// The arguments are taken by value because argv holds pointers into these strings, which must stay
// alive and unchanged during the loop.
Parsed Parse(std::vector<std::string> args) {
  std::vector<char*> argv = {const_cast<char*>("brimvale")};
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  for (int i = 1; i < static_cast<int>(argv.size()); ++i) {
    // TakeOption receives the loop index itself and moves it past an option's value. For
    // "--version --clock-url U", position 1 goes to rest, position 2 takes U at 3, and the loop
    // goes on at 4.
    if (!p.settings.TakeOption(static_cast<int>(argv.size()), argv.data(), i, p.error)) p.rest.push_back(argv[i]);
    if (!p.error.empty()) break;
  }
  return p;
}

TEST(HostNetworkSettings, ReadsTheThreeOptionsAndRefusesBadValues) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    NetworkReachability reach;
  };
  // Without a host the effective reachability is NotReachable even with "--net lan"; with a host
  // and no --net it is the local network. The reach column is not checked in rows that expect an
  // error.
  const Case cases[] = {
      {{}, true, NetworkReachability::NotReachable},  // no host: the built-in package only
      {{"--cdn-host", "127.0.0.1:8080"}, true, NetworkReachability::ViaLocalArea},
      {{"--cdn-host", "cdn.example", "--net", "carrier"}, true, NetworkReachability::ViaCarrier},
      {{"--cdn-host", "cdn.example", "--net", "off"}, true, NetworkReachability::NotReachable},
      {{"--net", "lan"}, true, NetworkReachability::NotReachable},
      {{"--cdn-host", "bad host/path"}, false, NetworkReachability::NotReachable},
      {{"--cdn-host"}, false, NetworkReachability::NotReachable},
      {{"--net", "wifi"}, false, NetworkReachability::NotReachable},
      {{"--clock-url", "ftp://time.example/"}, false, NetworkReachability::NotReachable},
      {{"--clock-url", "http://a b/"}, false, NetworkReachability::NotReachable},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.error.empty(), c.ok) << p.error;
    if (c.ok) {
      EXPECT_EQ(p.settings.EffectiveReachability(), c.reach);
    }
  }
  // A repeated --clock-url adds an endpoint instead of replacing the earlier one, and an unknown
  // option is passed on without an error.
  Parsed other = Parse({"--version", "--clock-url", "https://a.example/", "--clock-url", "http://127.0.0.1:9/"});
  EXPECT_EQ(other.rest, std::vector<std::string>{"--version"});
  EXPECT_EQ(other.settings.clockUrls.size(), 2u);
}

TEST(HostNetworkSettings, ApplySetsTheHostReachabilityAndClockEndpoints) {
  Parsed p = Parse({"--cdn-host", "127.0.0.1:4321", "--net", "carrier", "--clock-url", "http://127.0.0.1:9/t"});
  ASSERT_TRUE(p.error.empty());
  p.settings.Apply();
  EXPECT_EQ(LV_UrlDef::kCDNUrlPrefixs(), std::vector<std::string>{"127.0.0.1:4321"});
  EXPECT_EQ(engine::net::Reachability(), NetworkReachability::ViaCarrier);
  EXPECT_EQ(LV_ClockMgr::ConfiguredURLs(), std::vector<std::string>{"http://127.0.0.1:9/t"});
  // Apply changed state that outlives this test, so all three settings are restored. An empty URL
  // list selects the default clock endpoints, as the last check confirms.
  LV_UrlDef::ResetContentHosts();
  engine::net::SetReachability(NetworkReachability::ViaLocalArea);
  LV_ClockMgr::SetConfiguredURLs({});
  EXPECT_EQ(LV_ClockMgr::ConfiguredURLs(), LV_ClockMgr::DefaultURLs());
}

}  // namespace
