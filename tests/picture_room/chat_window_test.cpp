#include "picture_room/chat/Panel_Chat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app_shell/RedPointMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/engine.h"
#include "picture_room/chat/Panel_ChatMessage.h"
#include "platform/event_recorder.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"
#include "ui/shared/NoticeHelper.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

constexpr const char* kPicture = "animal_pig_3";

LV_PlayerConfigAgent* Player() { return DataManager::Instance()->playerDataProxy(); }

int Sent(const std::string& name) {
  int n = 0;
  for (const auto& e : platform::EventRecorder::Get().Events())
    n += e.service == platform::EventRecorder::kAnalytics && e.name == name;
  return n;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

bool Shown(const engine::Handle<LV_BtnScale>& b) { return b.Get() && b->sceneObject()->ActiveSelf(); }

class ChatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
  }
  // Shows the window as the panels' comment buttons do; the picture's bag may be left out.
  Panel_Chat* Open(std::optional<std::string> picName = kPicture) {
    auto bag = std::make_shared<LV_WindowParam>();
    if (picName) bag->Set(LV_WindowParam::KeyPicName, *picName);
    auto* chat = dynamic_cast<Panel_Chat*>(UIManager::Instance()->ShowWindow("Panel_Chat", false, bag));
    run.PumpUntil([] { return false; }, 3);
    return chat;
  }
  static std::string SavedText(const std::string& pic) {
    const MyTalkTextInfo* info = DynamicDataHelper::GetSharePicTalkTex(pic);
    return info ? SaveTextOf(info->talktext) : std::string("<none>");
  }
  AppRun run{"ChatWindowTest"};
};

// Sharing, by what the player had before (a saved comment, the first comment already shared, the coins) and what
// they type: the record, the balance, the toast, the free-coin page and the buttons after it.
TEST_F(ChatWindowTest, SharingStoresPaysAndLocksByTheTable) {
  const std::string hundred(100, 'x');
  struct Case {
    const char* name;
    bool firstDone;
    int coins;
    std::string typed;
    std::string stored;  // "<none>" when nothing is stored
    int coinsAfter;
    const char* toast;  // "" when none
    bool freeCoinPage;
    bool locked;  // share gone, go-to-square shown, the input read-only
  };
  const std::vector<Case> cases = {
      {"the first comment is free", false, 0, "  so pink  ", "so pink", 0, "Succeed", false, true},
      {"a blank comment is refused", false, 100, "   ", "<none>", 100, "Failed", false, false},
      {"an empty comment is refused", true, 100, "", "<none>", 100, "Failed", false, false},
      {"over 80 characters keeps the first 80", false, 0, hundred, std::string(80, 'x'), 0, "Succeed", false, true},
      {"Unicode is cut by characters", false, 0, Repeat("é", 85), Repeat("é", 80), 0, "Succeed", false, true},
      {"markup stays text", false, 0, "<size=300>hi", "<size=300>hi", 0, "Succeed", false, true},
      {"a later comment below the price", true, 49, "again", "<none>", 49, "", true, false},
      {"a later comment at the price", true, 50, "again", "again", 0, "Succeed", false, true},
      {"a later comment above the price", true, 120, "again", "again", 70, "Succeed", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicDataHelper::UnAddSharePicTalkText(kPicture);
    DataHelper::SetEditChatStatus(c.firstDone);
    Player()->AdToken(c.coins);
    UIManager::Instance()->HideWindow("Panel_DailyCoin", false);
    Panel_Chat* chat = Open();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(DynamicDataHelper::GetEditingTalkText(), kPicture);
    ASSERT_TRUE(chat->m_targetText.Get());
    chat->m_targetText->set_text(c.typed);
    const int firstEvents = Sent("s_first_talk_share");
    const std::string toastBefore = NoticeHelper::LastShown();
    chat->btn_share->on_click.Raise();
    run.PumpUntil([] { return false; }, 2);
    EXPECT_EQ(SavedText(kPicture), c.stored);
    EXPECT_EQ(Player()->AdToken(), c.coinsAfter);
    if (*c.toast) {
      EXPECT_EQ(NoticeHelper::LastShown(), c.toast);
    } else {
      EXPECT_EQ(NoticeHelper::LastShown(), toastBefore) << "no toast";
    }
    EXPECT_EQ(UIManager::Instance()->IsShown("Panel_DailyCoin"), c.freeCoinPage);
    EXPECT_EQ(Shown(chat->btn_share), !c.locked);
    EXPECT_EQ(Shown(chat->btn_gotosquare), c.locked);
    EXPECT_EQ(chat->m_targetText->read_only, c.locked);
    const bool freeShare = !c.firstDone && c.stored != "<none>";
    EXPECT_EQ(Sent("s_first_talk_share") - firstEvents, freeShare ? 1 : 0);
    if (c.stored != "<none>") {
      EXPECT_TRUE(DataHelper::GetIsEditChatStatus()) << "the first share sets the flag";
    }
    UIManager::Instance()->HideWindow("Panel_Chat", false);
    run.PumpUntil([] { return false; }, 2);
    EXPECT_EQ(DynamicDataHelper::GetEditingTalkText(), "") << "only while shown";
  }
}

// Before it shows: a saved comment is shown locked, with go-to-square; the coin badge and the share label's place
// follow the first-comment flag. Deleting brings the empty, editable field and Share back, and gives no coins.
TEST_F(ChatWindowTest, ASavedCommentShowsLockedAndDeletingUnlocksIt) {
  struct Case {
    bool saved, firstDone;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.saved) + std::to_string(c.firstDone));
    DynamicDataHelper::UnAddSharePicTalkText(kPicture);
    if (c.saved) DynamicDataHelper::AddSharePicTalkTex(kPicture, "kept");
    DataHelper::SetEditChatStatus(c.firstDone);
    Player()->AdToken(7);
    Panel_Chat* chat = Open();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->m_targetText->text(), c.saved ? "kept" : "");
    EXPECT_EQ(chat->m_showTargetText->text(), c.saved ? "kept" : "");
    EXPECT_EQ(Shown(chat->btn_share), !c.saved);
    EXPECT_EQ(Shown(chat->btn_gotosquare), c.saved);
    EXPECT_EQ(chat->m_targetText->read_only, c.saved);
    EXPECT_EQ(chat->editCoint->ActiveSelf(), c.firstDone);
    EXPECT_FLOAT_EQ(chat->shareInComicSquareText->anchored_position().x, c.firstDone ? 10.f : 61.f);
    chat->btn_del->on_click.Raise();
    EXPECT_EQ(SavedText(kPicture), "<none>");
    EXPECT_EQ(chat->m_targetText->text(), "");
    EXPECT_TRUE(Shown(chat->btn_share));
    EXPECT_FALSE(chat->m_targetText->read_only);
    EXPECT_EQ(NoticeHelper::LastShown(), "Succeed");
    EXPECT_EQ(Player()->AdToken(), 7) << "deleting gives no coins back";
    EXPECT_EQ(DataHelper::GetIsEditChatStatus(), c.firstDone) << "and makes no later one free";
    UIManager::Instance()->HideWindow("Panel_Chat", false);
  }
}

// Without a picture nothing is stored: Share says "Failed" and no record is made under an empty id.
TEST_F(ChatWindowTest, ShownWithoutAPictureItStoresNothing) {
  DataHelper::SetEditChatStatus(false);
  run.ClearLines();
  Panel_Chat* chat = Open(std::nullopt);
  ASSERT_NE(chat, nullptr);
  chat->m_targetText->set_text("hello");
  chat->btn_share->on_click.Raise();
  EXPECT_EQ(NoticeHelper::LastShown(), "Failed");
  EXPECT_EQ(SavedText(""), "<none>");
  EXPECT_FALSE(DataHelper::GetIsEditChatStatus());
  EXPECT_EQ(run.CountLines("Panel_Chat: shown without a picture"), 1);
}

// Close by its button and by a tap on the mask beside the card; go-to-square hides the window and the detail panel
// it was opened over.
TEST_F(ChatWindowTest, ClosingAndGoingToTheSquare) {
  const auto hidden = [this](const char* window) {
    return run.PumpUntil([window] { return !UIManager::Instance()->IsShown(window); }, 120);
  };
  Panel_Chat* chat = Open();
  ASSERT_NE(chat, nullptr);
  chat->btn_close->on_click.Raise();
  EXPECT_TRUE(hidden("Panel_Chat")) << "by the close button";
  ASSERT_NE(Open(), nullptr);
  run.PumpUntil([] { return false; }, 60);  // popped in
  UiDriver driver([] {
    engine::Engine::StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(driver.TapAt({40, 40}).ok);
  EXPECT_TRUE(hidden("Panel_Chat")) << "by the mask";

  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, std::string(kPicture));
  ASSERT_NE(UIManager::Instance()->ShowWindow("Panel_PaintDetail", false, bag), nullptr);
  DynamicDataHelper::AddSharePicTalkTex(kPicture, "kept");
  chat = Open();
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(Shown(chat->btn_gotosquare));
  chat->btn_gotosquare->on_click.Raise();
  EXPECT_TRUE(hidden("Panel_Chat"));
  EXPECT_TRUE(hidden("Panel_PaintDetail")) << "it leaves the panel it was opened over";
  EXPECT_EQ(SavedText(kPicture), "kept") << "the comment stays";
}

// The layout of a picture: a record in the configuration is used as it is; a picture without one gets the default,
// added to the configuration in memory once and found there on the next open. (The document reader leaves the
// layouts out, so the configured record is put into the configuration in memory as the chat screens would.)
TEST_F(ChatWindowTest, TheBubbleTakesTheConfiguredOrTheDefaultLayout) {
  const TotalConfigData* config = DataManager::CurrentConfig();
  ASSERT_NE(config, nullptr);
  TalkTextPosData configured;
  configured.pic = "animal_lion_2";
  configured.kuang_x = 40;
  configured.kuang_y = -60;
  configured.gou_x = 12;
  configured.gou_y = 140;
  configured.gou_scale_x = -1;
  configured.gou_scale_y = -1;
  const_cast<TotalConfigData*>(config)->talkTextDataPosDict["animal_lion_2"] = configured;
  Panel_Chat* chat = Open("animal_lion_2");
  ASSERT_NE(chat, nullptr);
  ChatContentEditor* editor = chat->m_ChatContentEditor.Get();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->m_talkTextPosData.pic, "animal_lion_2");
  EXPECT_EQ(editor->框框->anchored_position(), (engine::Vector2{40, -60})) << "the configured record";
  EXPECT_EQ(editor->框框->anchored_position(),
            (engine::Vector2{editor->m_talkTextPosData.kuang_x, editor->m_talkTextPosData.kuang_y}));
  EXPECT_EQ(editor->勾勾->anchored_position(), (engine::Vector2{12, 140}));
  EXPECT_EQ(editor->勾勾->transform()->localScale(), (engine::Vector3{-1, -1, 0}));
  UIManager::Instance()->HideWindow("Panel_Chat", false);
  const std::string fresh = "no_layout_picture";
  ASSERT_EQ(config->talkTextDataPosDict.count(fresh), 0u);
  ASSERT_NE(Open(fresh), nullptr);
  EXPECT_EQ(editor->m_talkTextPosData.gou_y, 144.f) << "the default layout";
  EXPECT_EQ(editor->勾勾->anchored_position(), (engine::Vector2{5, 144}));
  EXPECT_EQ(editor->勾勾->transform()->localScale().y, -1.f);
  ASSERT_EQ(config->talkTextDataPosDict.count(fresh), 1u);
  const std::size_t afterFirst = config->talkTextDataPos.size();
  UIManager::Instance()->HideWindow("Panel_Chat", false);
  ASSERT_NE(Open(fresh), nullptr);
  EXPECT_EQ(config->talkTextDataPos.size(), afterFirst) << "added once";
}

// The like message: the label tells the invented likes and the count is read.
TEST_F(ChatWindowTest, TheLikeMessageTellsTheLikesAndResetsTheCount) {
  for (const int likes : {0, 1, 12}) {
    SCOPED_TRACE(likes);
    RedPointMgr::Instance()->totalFakeLike = likes;
    auto* message = dynamic_cast<Panel_ChatMessage*>(UIManager::Instance()->ShowWindow("Panel_ChatMessage", false));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->m_text2.Get());
    ASSERT_TRUE(message->m_text2->label());
    EXPECT_EQ(message->m_text2->label()->text(), std::to_string(likes) + " new likes on your comments");
    EXPECT_EQ(RedPointMgr::Instance()->GetTotalFakeLike(), 0);
    message->m_closeBtn->on_click.Raise();
    EXPECT_TRUE(run.PumpUntil([] { return !UIManager::Instance()->IsShown("Panel_ChatMessage"); }, 120));
    run.PumpUntil([] { return false; }, 60);  // its closing pop ends
  }
}

}  // namespace
