/*
 * Checks stored game settings from two sides: through the accessors of GlobalData and
 * JudgementClass, and through the raw preference entries behind them. This pins key names and
 * stored formats, on which reading back a player's existing values depends. The tests start from
 * an empty preference store, and the fixture also undoes the override hooks and the extra
 * configuration, which outlive a single test. A switch takes the player's stored choice first and
 * falls back to a default, which a remote source may supply.
 */
#include <functional>

#include "ads_analytics/ExtraConfigManager.h"
#include "framework/GlobalData.h"
#include "app_shell/JudgementClass.h"
#include "framework/StaticConfig.h"
#include "prefs_fixture.h"
#include "framework/GamePrefs.h"

namespace {

class GlobalValues : public PrefsTest {
 protected:
  // The base call comes last because it destroys the test world, so the resets before it still run
  // inside a live one. Resetting the sources also drops hooks that captured a test body's local
  // variables by reference.
  void TearDown() override {
    JudgementClass::Sources::Reset();
    ExtraConfigManager::ResetForTests();
    PrefsTest::TearDown();
  }
};

// Rows go through four steps: read the default from an empty store, write its opposite, look at
// the raw number, read it back. Writing the default itself would prove nothing, since the getter
// would return it even if the setter stored nothing.
TEST_F(GlobalValues, SwitchesReadTheirDefaultsAndStoreOneOrZero) {
  struct Case {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool fallback;
  } cases[] = {
      {"ShakeSwitchStatus", JudgementClass::GetShakeSwitch, JudgementClass::SetShakeSwitch, true},
      {"PlaySoundStatus", JudgementClass::GetSoundSwitch, JudgementClass::SetSoundSwitch, true},
      {"IsHideFinishedColorBlock", JudgementClass::GetIsHideFinishedColorBlockSwitch,
       JudgementClass::SetIsHideFinishedColorBlockSwitch, true},
      {"Switched", JudgementClass::GetAutoSwitchStatus, JudgementClass::SetAutoSwitchStatus, true},
      {"IsShowMiniMap", JudgementClass::GetMiniMapSwitch, JudgementClass::SetMiniMapSwitch, true},
      {"Filled", JudgementClass::GetHideColoredSwitch, JudgementClass::SetHideColoredSwitch, false},
      {"IsHideEventMsg", JudgementClass::GetHideEventMsgSwitch, JudgementClass::SetHideEventMsgSwitch, false},
      {"hide_debug_flag", GlobalData::HideDebugFlag, GlobalData::setHideDebugFlag, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(), c.fallback) << c.key;
    c.set(!c.fallback);
    // The fallback 7 is neither 0 nor 1, so a setter that wrote under a different key shows up
    // here. For ShakeSwitchStatus the default true is flipped to false and 0 is stored; for
    // Filled, false becomes true and 1 is stored.
    EXPECT_EQ(GamePrefs::GetInt(c.key, 7), c.fallback ? 0 : 1) << c.key;
    EXPECT_EQ(c.get(), !c.fallback) << c.key;
  }
}

TEST_F(GlobalValues, StoredValuesUnderTheirKeys) {
  // Only the date is kept, so 17:30 is lost and the value reads back as midnight of 5 March.
  GlobalData::setLastCollectRewardTime(engine::DateTime::Of(2024, 3, 5, 17, 30));
  EXPECT_EQ(GamePrefs::GetString("last_openReward_time"), "2024-3-5");
  EXPECT_EQ(GlobalData::lastCollectRewardTime(), engine::DateTime::Of(2024, 3, 5));
  // Text that is no date reads as 1 January 1980, and the damage stays with this key: the reward
  // time is still intact two lines below.
  GamePrefs::SetString("last_login_time", "not a date");
  EXPECT_EQ(GlobalData::lastLoginDateTime(), engine::DateTime::Of(1980, 1, 1));
  EXPECT_EQ(GlobalData::lastCollectRewardTime(), engine::DateTime::Of(2024, 3, 5));

  GlobalData::setActiveDayCount(4);
  GlobalData::setActiveDateCount(9);
  GlobalData::setLastLoginGameVersion("1.2.0");
  GlobalData::setHasInitOldCoin_NewUser(true);
  GlobalData::setHasInitBucket_NewUser(true);
  GlobalData::setPaintHighlightTextureName("star");
  GlobalData::setChoosingGameMusicName("rain");
  // A dash means that the key must not exist. It shows that setting the coin and bucket flags
  // leaves the similarly named token and hint flags untouched.
  struct Stored {
    const char* key;
    std::string text;
  } stored[] = {{"active_day_count", "4"},        {"active_date_count", "9"},
                {"hasInitOldCoin_NewUser", "1"},  {"_hasInitBucket_NewUser", "1"},
                {"_hasInitAdToken_NewUser", "-"}, {"_hasAlreadyGetHintAward_NewUser", "-"}};
  for (const auto& s : stored) {
    // HasKey is asked first because the number from GetInt alone could not tell a missing key from
    // a stored value.
    std::string got = GamePrefs::HasKey(s.key) ? std::to_string(GamePrefs::GetInt(s.key)) : "-";
    EXPECT_EQ(got, s.text) << s.key;
  }
  EXPECT_EQ(GamePrefs::GetString("last_Login_GameVersion"), "1.2.0");
  EXPECT_EQ(GamePrefs::GetString("_PaintHighlightTextureName"), "star");
  EXPECT_EQ(GamePrefs::GetString("_ChoosingGameMusicName"), "rain");
  EXPECT_FALSE(GlobalData::hasInitAdToken_NewUser());
  GamePrefs::SetInt("_hasInitAdToken_NewUser", 2);  // only 1 counts as set
  EXPECT_FALSE(GlobalData::hasInitAdToken_NewUser());
}

TEST_F(GlobalValues, UnfinishedPictureNoneRoundTripsAsNone) {
  GlobalData::setLastPaintingPicNameID_OnQuit(std::string("p7"));
  EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), "p7");
  GlobalData::setLastPaintingPicNameID_OnQuit(std::nullopt);
  // The fallback x would come back if the setter had removed the key. So none is stored as a value
  // of its own, which the getter turns back into nullopt.
  EXPECT_EQ(GamePrefs::GetString("_lastPaintingPicNameID_OnQuit", "x"), "");
  EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::nullopt);
}

TEST_F(GlobalValues, HighlightColourNeverChosenIsOpaqueWhite) {
  EXPECT_EQ(GlobalData::paintHighlightColor(), engine::Color::White());
  GlobalData::setPaintHighlightColor(engine::Color(1, 0, 0, 1));
  // The text is two hex digits per channel with alpha last. Opaque red would read FFFF0000 if
  // alpha came first.
  EXPECT_EQ(GamePrefs::GetString("_PaintHighlightColor"), "FF0000FF");
  EXPECT_EQ(GlobalData::paintHighlightColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(GlobalValues, RegistrationDate) {
  // The clock is 15 June 2024, 12:00 UTC, and the zone has no offset, so a read without a usable
  // stored date must return false and still fill the output with that moment.
  LocalTime::SetClock([] { return int64_t{1718452800000}; });
  LocalTime::SetZone(LocalTime::FixedZone(0));
  engine::DateTime got;
  EXPECT_FALSE(GlobalData::TryGetRegisterDateTime(got));
  EXPECT_EQ(got, engine::DateTime::Of(2024, 6, 15, 12));
  GamePrefs::SetString("user_register_date", "");
  EXPECT_FALSE(GlobalData::TryGetRegisterDateTime(got));
  // Leading digits are not enough: the whole text has to be a number.
  GamePrefs::SetString("user_register_date", "12ab");
  EXPECT_FALSE(GlobalData::TryGetRegisterDateTime(got));
  GlobalData::SetRegisterDateTime(engine::DateTime::Of(2024, 3, 5, 8));
  // The date is stored as a decimal tick count, so the hour survives, unlike in the reward time,
  // which is cut to its day.
  EXPECT_EQ(GamePrefs::GetString("user_register_date"), std::to_string(engine::DateTime::Of(2024, 3, 5, 8).Ticks()));
  EXPECT_TRUE(GlobalData::TryGetRegisterDateTime(got));
  EXPECT_EQ(got, engine::DateTime::Of(2024, 3, 5, 8));
  // The fixture's own TearDown does not reset LocalTime. The checks above are non-fatal, so this
  // line is reached even when one of them fails.
  LocalTime::Reset();
}

TEST_F(GlobalValues, RemoteDefaultOnlyWhileThePlayerNeverSetTheSwitch) {
  bool remoteMinimap = true;
  // The hook captures the flag by reference, so changing the flag changes the next answer without
  // installing the hook again. The second read also shows that the first stored nothing, or it
  // would still be true.
  JudgementClass::Sources::Get().remoteSwitch = [&](const std::string& key) {
    return key == "minimap" && remoteMinimap;
  };
  EXPECT_TRUE(JudgementClass::GetMiniMapSwitch());
  remoteMinimap = false;
  EXPECT_FALSE(JudgementClass::GetMiniMapSwitch());  // follows the remote switch
  JudgementClass::SetMiniMapSwitch(false);
  remoteMinimap = true;
  EXPECT_FALSE(JudgementClass::GetMiniMapSwitch());  // the player's choice wins
}

TEST_F(GlobalValues, RemoteSwitchDefaultsReadTheExtraConfiguration) {
  ExtraConfigManager::Instance().Init();
  EXPECT_TRUE(JudgementClass::GetAutoSwitchStatus());
  // Server values arrive as text. The switch was true after Init alone, so the false below comes
  // from this map; no switch was stored, which would have taken precedence.
  SDK::ServerConfigMap server{{"auto_switch", "0"}, {"number_switch", "1"}};
  ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&server);
  EXPECT_FALSE(JudgementClass::GetAutoSwitchStatus());
  EXPECT_TRUE(JudgementClass::GetIsHideFinishedColorBlockSwitch());
}

TEST_F(GlobalValues, DerivedChecks) {
  EXPECT_FALSE(JudgementClass::ChargeIsShowRemoveMarkNotice());
  GamePrefs::SetBool("IsHideWatchAdRemoveMark", true);
  EXPECT_TRUE(JudgementClass::ChargeIsShowRemoveMarkNotice());
  GlobalData::setLastPaintingPicNameID_OnQuit(std::string("p1"));
  // An unfinished picture alone does not allow recovery; the resume switch must be on as well.
  EXPECT_FALSE(JudgementClass::IsCanRecovery());
  JudgementClass::Sources::Get().resumeSwitch = [] { return true; };
  EXPECT_TRUE(JudgementClass::IsCanRecovery());
  // The true result does not mean that something was stored: for a char no key appears.
  EXPECT_TRUE(JudgementClass::AddDataInGamePrefs("k", 'x'));
  EXPECT_FALSE(GamePrefs::HasKey("k"));
}

TEST(StaticConfigValues, EconomyNumbers) {
  EXPECT_EQ(StaticConfig::bucketCoin, 150);
  EXPECT_EQ(StaticConfig::beginToken, 3);
  EXPECT_EQ(StaticConfig::WatchAdCoinGift, 80);
  EXPECT_FLOAT_EQ(StaticConfig::HintTipCD, 4.0f);
  EXPECT_FLOAT_EQ(StaticConfig::HintPintedTime, 10.0f);
}

}  // namespace
