#include "picture_room/chat/ChatItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_shell/ThirdSaveMgr.h"
#include "app_shell/UILogicController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/destroy.h"
#include "engine/canvas/image.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/io/templates.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "platform/event_recorder.h"
#include "platform/photo_album.h"
#include "platform/share_sheet.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/UiPalette.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

constexpr engine::Color32 kPaint{40, 120, 200, 255};

LV_PlayerConfigAgent* Player() { return DataManager::Instance()->playerDataProxy(); }

int Sent(const std::string& name) {
  int n = 0;
  for (const auto& e : platform::EventRecorder::Get().Events())
    n += e.service == platform::EventRecorder::kAnalytics && e.name == name;
  return n;
}

bool Active(engine::SceneObject* o) { return o && o->ActiveSelf(); }
bool Active(const engine::Handle<engine::SceneObject>& h) { return Active(h.Get()); }
template <class T>
bool Active(const engine::Handle<T>& h) {
  return h.Get() && h->sceneObject()->ActiveSelf();
}

// A painted picture of one flat colour, as the painting leaves its high-resolution file.
void PaintFlat(const std::string& id, int side) {
  std::vector<uint8_t> argb;
  for (int i = 0; i < side * side; ++i) argb.insert(argb.end(), {kPaint.a, kPaint.r, kPaint.g, kPaint.b});
  const auto png = engine::EncodePng(engine::TextureFormat::ARGB32, argb.data(), side, side, 1).bytes;
  const std::string painted = PathDefine::GetPicTexturePath(id, PicTextureType::Paint_High, false);
  fs::create_directories(fs::path(painted).parent_path());
  std::ofstream(painted, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

void RecordPicture(const std::string& id, bool finished, bool watermarkRemoved = false) {
  if (MyPictureInfo* known = Player()->GetSaveData()->GetPic(id)) {
    known->isFinished = finished;
    known->paintProgress = finished ? 1.f : 0.5f;
    known->isRemoveWatermark = watermarkRemoved;
    return;
  }
  Player()->GetSaveData()->AddPic(std::make_shared<MyPictureInfo>(
      MyPictureInfo{id, "Animals", finished ? 1.f : 0.5f, finished, 0, watermarkRemoved, "1700000000", 0}));
}

engine::Texture2DPtr Decoded(const std::string& file) {
  const auto bytes = engine::files::ReadAllBytes(file);
  if (!bytes) return nullptr;
  auto tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false);
  return tex->LoadImage(*bytes) ? tex : nullptr;
}

class ChatItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    UILogicController::Instance();  // the flow controller carries out the detail-button messages
    platform::ShareSheet::Get().Reset();
    connections.push_back(UIBridge::onPictureItemClick.Connect([this](auto a) { clicks.push_back(*a); }));
    connections.push_back(UIBridge::onDetailViewBtnClick.Connect([this](auto a) { messages.push_back(*a); }));
  }
  void TearDown() override { connections.clear(); }
  // One item from its template on the screen's canvas, as a feed would make it.
  ChatItem* Make() {
    UIManager* windows = UIManager::Instance();
    engine::SceneObject* o = engine::Templates::Instantiate(ChatItem::kTemplate, windows->Root()->transform());
    return o ? o->GetComponent<ChatItem>() : nullptr;
  }
  // Filled and its texture come (the bound keeps a missing texture from hanging the test).
  ChatItem* Filled(const TalkTextData& data, bool isMyShare = false) {
    ChatItem* item = Make();
    if (!item) return nullptr;
    item->SetItem(0, &data, isMyShare);
    run.PumpUntil([item] { return item->valid; }, 600);
    return item;
  }
  AppRun run{"ChatItemTest"};
  std::vector<engine::ScopedConnection> connections;
  std::vector<PictureItemClickArgs> clicks;
  std::vector<DetailViewBtnClickArgs> messages;
};

// What an item shows by its entry and the player's save: the liked mark and count, the save and share buttons, the
// watermark badge and the video-lock icon.
TEST_F(ChatItemTest, AnItemShowsItsEntryByTheTable) {
  struct Case {
    const char* name;
    TalkTextData data;
    bool isMyShare;
    bool ownRecordLiked;  // the player's saved comment on the picture (when own) is liked
    bool presetLiked;     // the preset comment is among the player's likes
    bool finished, watermarkRemoved, videoLocked, videoWatched;
    bool likedMark;
    const char* count;
    bool saveShare, badge, lockIcon;
  };
  const std::vector<Case> cases = {
      {"a preset, unfinished",
       {1, "animal_lion_2", "Look", 12, "english"},
       false,
       false,
       false,
       false,
       false,
       false,
       false,
       false,
       "12",
       false,
       false,
       false},
      {"a preset the player liked",
       {1, "animal_lion_2", "Look", 12, "english"},
       false,
       false,
       true,
       true,
       false,
       false,
       false,
       true,
       "13",
       true,
       true,
       false},
      {"own by id though called a preset",
       {-1, "animal_lion_2", "mine", 0, ""},
       false,
       true,
       true,
       true,
       false,
       false,
       false,
       true,
       "1",
       true,
       true,
       false},
      {"own by flag, not liked",
       {7, "animal_lion_2", "mine", 4, ""},
       true,
       false,
       true,
       true,
       false,
       false,
       false,
       false,
       "4",
       true,
       true,
       false},
      {"watermark removed",
       {3, "food_cake_3", "cake", 8, "english"},
       false,
       false,
       false,
       true,
       true,
       false,
       false,
       false,
       "8",
       true,
       false,
       false},
      {"video-locked",
       {5, "animal_tiger_2", "x", 2, ""},
       false,
       false,
       false,
       true,
       false,
       true,
       false,
       false,
       "2",
       true,
       true,
       true},
      {"video-locked but watched",
       {5, "animal_tiger_2", "x", 2, ""},
       false,
       false,
       false,
       true,
       false,
       true,
       true,
       false,
       "2",
       true,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& pic = c.data.pic;
    RecordPicture(pic, c.finished, c.watermarkRemoved);
    DynamicDataHelper::UnAddSharePicTalkText(pic);
    DynamicDataHelper::AddSharePicTalkTex(pic, "mine");
    DynamicDataHelper::UpdateMyLikeToPicTalkTex(pic, c.ownRecordLiked);
    if (c.presetLiked) DynamicDataHelper::AddTalkTexLike(c.data.c_id);
    else DynamicDataHelper::UnAddLikeTalkTex(c.data.c_id);
    PictureData* record = DataHelper::GetPicData(pic);
    ASSERT_NE(record, nullptr);
    record->unlockType = c.videoLocked ? PicUnlockType::Video : PicUnlockType::None;
    if (c.videoWatched) Player()->AddWatchUnlockVideoPic(pic);
    ChatItem* item = Filled(c.data, c.isMyShare);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->valid) << "the texture came";
    EXPECT_EQ(Active(item->like_red), c.likedMark);
    EXPECT_EQ(item->like_number->text(), c.count);
    EXPECT_EQ(Active(item->btn_save), c.saveShare);
    EXPECT_EQ(Active(item->btn_share), c.saveShare);
    EXPECT_FALSE(Active(item->loading));
    EXPECT_TRUE(Active(item->框框));
    EXPECT_EQ(item->文字内容->text(), c.data.talk);
    ASSERT_NE(item->m_waterMarkPanel.Get(), nullptr) << "the badge is made when the item wakes";
    EXPECT_EQ(item->m_waterMarkPanel->isShown(), c.badge);
    EXPECT_EQ(Active(item->adIcon.Get()), c.lockIcon);
    EXPECT_EQ(item->isNeedWatchAd, c.lockIcon);
    record->unlockType = PicUnlockType::None;
    engine::Destroy(item->sceneObject());
  }
}

// The frame and tail take the picture's layout: a configured one, or the default one added once.
TEST_F(ChatItemTest, TheBubbleTakesThePicturesLayout) {
  const TalkTextPosData configured = DataHelper::GetTalkTextPosData("animal_lion_2");
  ASSERT_EQ(configured.pic, "animal_lion_2");
  ChatItem* item = Filled({1, "animal_lion_2", "Look", 12, "english"});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->框框->anchored_position().x, configured.kuang_x);
  EXPECT_EQ(item->框框->anchored_position().y, configured.kuang_y);
  PaintFlat("chat_item_default", 64);
  ChatItem* other = Filled({9, "chat_item_default", "<size=300>hi", 0, ""});
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(other->valid);
  EXPECT_EQ(other->m_talkTextPosData.pic, "chat_item_default") << "a default layout was added";
  EXPECT_EQ(other->勾勾->anchored_position().y, 144.f);
  EXPECT_EQ(other->勾勾->transform()->localScale().y, -1.f);
  EXPECT_FALSE(other->文字内容->rich_text()) << "the comment is shown as typed";
  EXPECT_EQ(other->文字内容->text(), "<size=300>hi");
  EXPECT_EQ(DataHelper::GetTalkTextPosData("chat_item_default").pic, "chat_item_default") << "kept in memory";
}

// Like then unlike gives the count and the save back and sends one like event, for a preset and for the player's
// own comment; the own comment's like lives on its record, never under the own-comment id.
TEST_F(ChatItemTest, LikeThenUnlikeReturnsToTheStart) {
  RecordPicture("animal_lion_2", true);
  DynamicDataHelper::UnAddSharePicTalkText("animal_lion_2");
  DynamicDataHelper::AddSharePicTalkTex("animal_lion_2", "mine");
  DynamicDataHelper::UnAddLikeTalkTex(1);
  struct Case {
    const char* name;
    TalkTextData data;
    std::function<bool()> stored;
  };
  const std::vector<Case> cases = {
      {"a preset", {1, "animal_lion_2", "Look", 12, "english"}, [] { return DataHelper::IsTalkTexMyLike(1); }},
      {"the own comment",
       {-1, "animal_lion_2", "mine", 5, ""},
       [] { return DynamicDataHelper::GetSharePicTalkTex("animal_lion_2")->isLike; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatItem* item = Filled(c.data);
    ASSERT_NE(item, nullptr);
    const int events = Sent("s_talk_like");
    const std::string start = item->like_number->text();
    item->btn_like->on_click.Raise();
    EXPECT_TRUE(Active(item->like_red));
    EXPECT_EQ(item->like_number->text(), std::to_string(c.data.likenum + 1));
    EXPECT_TRUE(c.stored());
    item->btn_like->on_click.Raise();
    EXPECT_FALSE(Active(item->like_red));
    EXPECT_EQ(item->like_number->text(), start);
    EXPECT_FALSE(c.stored());
    EXPECT_EQ(Sent("s_talk_like") - events, 1);
    EXPECT_FALSE(DataHelper::IsTalkTexMyLike(ChatItem::kMyShareId));
  }
}

// Until the picture's texture has come, every button is inert: no like, no message, no click, no window.
TEST_F(ChatItemTest, EveryButtonIsInertBeforeTheTexture) {
  RecordPicture("chat_item_no_file", true);  // finished, but no texture of it ever comes
  Player()->AdToken(0);
  ChatItem* item = Make();
  ASSERT_NE(item, nullptr);
  const TalkTextData data{1, "chat_item_no_file", "Look", 12, "english"};
  item->SetItem(0, &data, false);
  run.PumpUntil([] { return false; }, 30);
  ASSERT_FALSE(item->valid);
  EXPECT_TRUE(Active(item->loading));
  const int likes = Sent("s_talk_like"), shares = Sent("s_pic_share"), starts = Sent("s_image_start");
  for (LV_BtnScale* b : {item->btn_like.Get(), item->btn_paint.Get(), item->btn_paintBig.Get(), item->btn_save.Get(),
                         item->btn_share.Get()}) {
    ASSERT_NE(b, nullptr);
    b->on_click.Raise();
  }
  EXPECT_FALSE(Active(item->like_red));
  EXPECT_EQ(item->like_number->text(), "12");
  EXPECT_EQ(Sent("s_talk_like"), likes);
  EXPECT_EQ(Sent("s_pic_share"), shares);
  EXPECT_EQ(Sent("s_image_start"), starts);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(UIManager::Instance()->IsShown("Panel_DailyCoin"));
  // Null data hides the item.
  item->SetItem(1, nullptr, false);
  EXPECT_FALSE(item->sceneObject()->ActiveSelf());
  EXPECT_EQ(item->m_index, 1);
}

// Paint asks the flow to open the picture from the gallery, with the video flag; the badge and share send their
// detail-button messages with the bubble.
TEST_F(ChatItemTest, PaintShareAndBadgeSendTheirMessages) {
  RecordPicture("animal_tiger_2", true);
  PictureData* record = DataHelper::GetPicData("animal_tiger_2");
  ASSERT_NE(record, nullptr);
  record->unlockType = PicUnlockType::Video;
  ChatItem* item = Filled({5, "animal_tiger_2", "x", 2, ""});
  record->unlockType = PicUnlockType::None;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->valid);
  const int starts = Sent("s_image_start"), shares = Sent("s_pic_share");
  item->btn_paint->on_click.Raise();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].picName, "animal_tiger_2");
  EXPECT_EQ(clicks[0].viewType, PicViewType::Gallery);
  EXPECT_TRUE(clicks[0].isNeedWatchVideoToUnlockPic);
  EXPECT_EQ(clicks[0].iPicItem, nullptr);
  EXPECT_EQ(Sent("s_image_start") - starts, 1);
  struct Case {
    const char* name;
    std::function<void()> tap;
    DetailBtnType type;
  };
  const std::vector<Case> cases = {
      {"share", [item] { item->btn_share->on_click.Raise(); }, DetailBtnType::SharePhoto},
      {"badge", [item] { item->__OnWaterMarkClick(); }, DetailBtnType::WaterMark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    c.tap();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].btnType, c.type);
    EXPECT_EQ(messages[0].viewType, DetailViewType::Detail);
    EXPECT_EQ(messages[0].picName, "animal_tiger_2");
    EXPECT_TRUE(messages[0].useChatWaterMark);
    EXPECT_FALSE(messages[0].onFinish);
  }
  EXPECT_EQ(Sent("s_pic_share") - shares, 1);
  // The removal of this picture's watermark hides the badge; another picture's leaves it.
  ASSERT_TRUE(item->m_waterMarkPanel->isShown());
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved, [](PicWatermarkRemovedArgs& a) { a.picNameID = "other"; });
  EXPECT_TRUE(item->m_waterMarkPanel->isShown());
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved,
             [](PicWatermarkRemovedArgs& a) { a.picNameID = "animal_tiger_2"; });
  run.PumpUntil([] { return false; }, 30);
  EXPECT_FALSE(item->m_waterMarkPanel->isShown());
}

// Reduced to its picture and badge, an item hides its button bar and outer frame and turns its background off; a
// destroyed item leaves no handler of the watermark removal behind.
TEST_F(ChatItemTest, OnlyTheWatermarkAndNoHandlerLeftWhenDestroyed) {
  RecordPicture("animal_lion_2", true);
  const std::size_t handlers = GameResponse::Data::onPicWatermarkRemoved.Count();
  ChatItem* item = Filled({1, "animal_lion_2", "Look", 12, "english"});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(GameResponse::Data::onPicWatermarkRemoved.Count(), handlers + 1);
  item->OnlyShowWaterMark();
  EXPECT_FALSE(item->btn_like->transform()->parent()->sceneObject()->ActiveSelf());
  EXPECT_FALSE(Active(item->外框));
  EXPECT_FALSE(item->sceneObject()->GetComponent<engine::Image>()->IsEnabled());
  EXPECT_TRUE(item->m_rawImg->IsEnabled());
  EXPECT_TRUE(item->m_waterMarkPanel->isShown());
  engine::Destroy(item->sceneObject());
  run.PumpUntil([] { return false; }, 2);
  EXPECT_EQ(GameResponse::Data::onPicWatermarkRemoved.Count(), handlers);
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved,
             [](PicWatermarkRemovedArgs& a) { a.picNameID = "animal_lion_2"; });  // reaches no freed item
}

// The bubble's rectangle in a picture of the item's default layout: the frame's lower left at the item's centre,
// 360 x 150 of the 800-unit item, its tail reaching 204 above the frame's foot. As fractions of the picture's side.
constexpr double kBubbleX0 = 0.5, kBubbleX1 = 0.5 + 360.0 / 800, kBubbleY0 = 0.5, kBubbleY1 = 0.5 + 204.0 / 800;

bool InBubble(int x, int y, int side) {
  const double e = 2.0 / side;
  const double fx = static_cast<double>(x) / side, fy = static_cast<double>(y) / side;
  return fx >= kBubbleX0 - e && fx < kBubbleX1 + e && fy >= kBubbleY0 - e && fy < kBubbleY1 + e;
}

// An item's share puts "{id}_chat.png" into the share outbox with the bubble inside its rectangle and the paint
// everywhere else.
TEST_F(ChatItemTest, ASharedItemCarriesTheBubbleInsideItsRectangleOnly) {
  constexpr int kSide = 512;
  const std::string id = "chat_item_share";
  PaintFlat(id, kSide);
  RecordPicture(id, true, true);
  ChatItem* item = Filled({9, id, "hello there", 0, ""});
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->valid);
  item->btn_share->on_click.Raise();
  ASSERT_TRUE(run.PumpUntil([] { return !platform::ShareSheet::Get().LastShared().empty(); }, 20000));
  const std::string last = platform::ShareSheet::Get().LastShared();
  EXPECT_TRUE(last.ends_with(id + "_chat.png")) << last;
  const engine::Texture2DPtr shared = Decoded(last);
  ASSERT_TRUE(shared);
  ASSERT_EQ(shared->width(), kSide);
  int outside = 0, inside = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool changed = shared->GetPixel32(x, y) != kPaint;
      if (InBubble(x, y, kSide)) inside += changed;
      else outside += changed;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, kSide * kSide / 20) << "the frame covers a good part of its rectangle";
}

// Saving needs the save price but spends nothing: below it the free-coin page opens and nothing is saved; at it the
// album picture carries the bubble, and the watermark unless the player removed it.
TEST_F(ChatItemTest, SavingIsGatedByCoinsAndWritesTheBubble) {
  constexpr int kSide = 512;
  const std::string album = platform::PhotoAlbum::Get().Root() + "/" + ThirdSaveMgr::kAlbumName;
  struct Case {
    const char* id;
    int coins;
    bool watermarkRemoved;
    bool saved;
  };
  const Case cases[] = {
      {"chat_item_poor", 49, false, false}, {"chat_item_save", 50, false, true}, {"chat_item_clean", 120, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PaintFlat(c.id, kSide);
    RecordPicture(c.id, true, c.watermarkRemoved);
    Player()->AdToken(c.coins);
    UIManager::Instance()->HideWindow("Panel_DailyCoin", false);
    ChatItem* item = Filled({9, c.id, "saved words", 0, ""});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->valid);
    item->btn_save->on_click.Raise();
    const std::string file = album + "/" + c.id + ".png";
    // The album writes durably on a worker thread: the bound is wide for a loaded machine.
    run.PumpUntil([&] { return !c.saved || fs::exists(file); }, 20000);
    EXPECT_EQ(Player()->AdToken(), c.coins) << "saving spends nothing";
    EXPECT_EQ(UIManager::Instance()->IsShown("Panel_DailyCoin"), !c.saved);
    ASSERT_EQ(fs::exists(file), c.saved);
    if (!c.saved) continue;
    const engine::Texture2DPtr saved = Decoded(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), kSide);
    int inside = 0, outsideLowerHalf = 0, upperLeft = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const bool changed = saved->GetPixel32(x, y) != kPaint;
        if (InBubble(x, y, kSide)) inside += changed;
        else if (y >= kSide / 2) upperLeft += changed;  // beside the bubble, above the watermark's corner
        else outsideLowerHalf += changed;
      }
    EXPECT_GT(inside, kSide * kSide / 20) << "the bubble";
    EXPECT_EQ(upperLeft, 0) << "nothing beside the bubble";
    EXPECT_EQ(outsideLowerHalf > 0, !c.watermarkRemoved) << "the watermark in the lower corner";
  }
}

// A test canvas of items bound to the built-in preset comments and the player's own, drawn for a look.
TEST_F(ChatItemTest, TheItemsOnATestCanvas) {
  RecordPicture("animal_lion_2", true);
  RecordPicture("food_cake_3", true, true);
  RecordPicture("animal_tiger_2", false);
  DynamicDataHelper::UnAddSharePicTalkText("animal_lion_2");
  DynamicDataHelper::AddSharePicTalkTex("animal_lion_2", "My own lion, <b>done</b>!");
  DynamicDataHelper::AddTalkTexLike(3);
  UIManager::Instance()->HideAllWindow(true);  // the items alone on the screen's canvas
  run.PumpUntil([] { return false; }, 2);
  engine::Transform* canvas = UIManager::Instance()->Root()->transform();
  engine::SceneObject* backdrop = engine::SceneObject::Create("TestBackdrop", canvas);
  auto* rect = backdrop->AddComponent<engine::RectTransform>();
  rect->set_anchors({0, 0}, {1, 1});
  rect->set_size_delta({0, 0});
  backdrop->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));
  const TotalConfigData* config = DataManager::CurrentConfig();
  ASSERT_NE(config, nullptr);
  const std::vector<TalkTextData>& presets = config->talkTextDatas;
  std::vector<std::pair<TalkTextData, bool>> entries;
  for (const TalkTextData& t : presets)
    if (t.language == "english" && entries.size() < 3) entries.push_back({t, false});
  entries.push_back({TalkTextData{ChatItem::kMyShareId, "animal_lion_2", "My own lion, <b>done</b>!", 0, ""}, true});
  ASSERT_EQ(entries.size(), 4u);
  std::vector<ChatItem*> items;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ChatItem* item = Make();
    ASSERT_NE(item, nullptr);
    auto* r = item->sceneObject()->GetComponent<engine::RectTransform>();
    r->set_anchored_position({i % 2 == 0 ? -260.f : 260.f, i < 2 ? 440.f : -420.f});
    item->transform()->SetLocalScale({0.6f, 0.6f, 1});
    item->SetItem(static_cast<int>(i), &entries[i].first, entries[i].second);
    items.push_back(item);
  }
  testing_support::UiTestDriver driver(run);
  ASSERT_TRUE(run.PumpUntil(
      [&] {
        for (ChatItem* item : items)
          if (!item->valid) return false;
        return true;
      },
      600));
  ASSERT_TRUE(driver.WaitFrames(30));
  ASSERT_TRUE(driver.Screenshot("./screenshots/picture_room/ChatItems.png"));
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
