// Every window and widget of the finish, detail and share screens drawn for a look, with no error logged: the
// windows opened as the app opens them, the widgets no window holds placed on a test canvas.
#include <gtest/gtest.h>

#include <string>

#include "app_shell/app_flow_fixture.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/io/templates.h"
#include "framework/hubs/GameResponse.h"
#include "paint_ui/detail/DetailSharePanel.h"
#include "ui/shared/WaterMarkPanel.h"
#include "paint_ui/finish/CommendPicturePanel.h"
#include "paint_ui/share/RemoveMarkRoot.h"
#include "paint_ui/share/ShareRoot.h"
#include "support/ui_test_driver.h"
#include "ui/UiPalette.h"
#include "ui/shared/PaintDetail_LongItemFinish.h"

namespace {

using app_flow_test::AppFlowTest;

// Fixture that photographs a running app. SetUp lets the base class start the app, stores picture
// records and creates the driver; each test then puts up what it wants to see, waits some frames
// and calls Shot, which saves the picture and judges the log. Shot looks at all lines logged since
// the last ClearLines, so the log has to be emptied before a new subject is shown.
class FinishScreenshotsTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only to here, so without this check the
    // code below would go on to dereference run_.
    if (IsSkipped() || HasFatalFailure()) return;
    RecordPicture("animal_lion_2", true);
    RecordPicture("animal_tiger_2", false);
    RecordPicture("long_garden_a", true);
    RecordPicture("long_garden_b", true);
    // Raised after the four records, so that whoever listens can find them.
    RaiseEvent(GameResponse::Common::onLikeDataLoadFinish);
    driver_ = std::make_unique<testing_support::UiTestDriver>(*run_);
    Clear();
    run_->ClearLines();
  }
  void Shot(const std::string& name) {
    // A failed assertion leaves only Shot, not the calling test: the error check and the
    // ClearLines below are then skipped.
    ASSERT_TRUE(driver_->Screenshot("./screenshots/paint_ui/" + name + ".png"));
    // Opened without a painting session: the painting-time analytics and the replay's worker are missing.
    std::vector<std::string> errors;
    for (const std::string& e : run_->Errors())
      if (e.find("错误的图片消费时间") == std::string::npos && e.find("no LV_DrawTaskMgr") == std::string::npos)
        errors.push_back(e);
    // errors.front() is evaluated only when the expectation fails, so it never reads an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    run_->ClearLines();
  }
  std::unique_ptr<testing_support::UiTestDriver> driver_;
};

TEST_F(FinishScreenshotsTest, TheWindows) {
  struct Case {
    const char* window;
    const char* pic;  // or none
    // The frame count picks the moment pictured: Panel_PaintFinish is taken after 200 frames and
    // again after 72, while it is still entering.
    int frames;
    const char* file;
  };
  const Case cases[] = {
      {"Panel_PaintFinish", "animal_lion_2", 200, "Panel_PaintFinish"},
      {"Panel_PaintFinish", "animal_lion_2", 72, "Panel_PaintFinish_Entering"},
      {"Panel_PaintDetail", "animal_lion_2", 90, "Panel_PaintDetail"},
      {"Panel_PaintDetail", "animal_tiger_2", 90, "Panel_PaintDetail_Unfinished"},
      {"Panel_ShareTip", nullptr, 40, "Panel_ShareTip"},
      {"Panel_RemoveMark", nullptr, 40, "Panel_RemoveMark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto bag = std::make_shared<LV_WindowParam>();
    // Without a picture the key stays unset; building a std::string from a null pointer would be
    // undefined behaviour.
    if (c.pic) bag->Set(LV_WindowParam::KeyPicName, std::string(c.pic));
    ASSERT_NE(windows_->ShowWindow(c.window, true, bag), nullptr);
    ASSERT_TRUE(driver_->WaitFrames(c.frames));
    Shot(c.file);
    Clear();
    run_->ClearLines();
  }
}

TEST_F(FinishScreenshotsTest, TheWidgetsOnATestCanvas) {
  engine::Transform* canvas = windows_->Root()->transform();
  engine::SceneObject* backdrop = engine::SceneObject::Create("TestBackdrop", canvas);
  auto* rect = backdrop->AddComponent<engine::RectTransform>();
  rect->set_anchors({0, 0}, {1, 1});
  rect->set_size_delta({0, 0});
  backdrop->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));
  // Anchors both corners to the canvas centre, so the positions below are offsets from the middle.
  // Returns null when the template gives no object, which the ASSERT_TRUE below catches before any
  // component is used.
  const auto place = [canvas](const char* path, engine::Vector2 at) {
    engine::SceneObject* o = engine::Templates::Instantiate(path, canvas);
    if (o)
      if (auto* r = o->GetComponent<engine::RectTransform>()) {
        r->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->set_anchored_position(at);
      }
    return o;
  };
  engine::SceneObject* share = place("UI/Common/ShareRoot", {-260, 800});
  engine::SceneObject* remove = place("UI/Common/RemoveMarkRoot", {260, 800});
  engine::SceneObject* mark = place("UI/Common/WaterMarkPanel", {-390, 560});
  engine::SceneObject* detailShare = place("UI/Common/DetailSharePanel", {260, 500});
  engine::SceneObject* commend = place("UI/Common/CommendPicturePanel", {0, -500});
  engine::SceneObject* pair = place("UI/Common/PaintDetail_LongItemFinish", {-240, 260});
  ASSERT_TRUE(share && remove && mark && detailShare && commend && pair);
  share->GetComponent<ShareRoot>()->OpenTween("animal_lion_2");
  remove->GetComponent<RemoveMarkRoot>()->Show();
  mark->GetComponent<WaterMarkPanel>()->Init();
  auto* ds = detailShare->GetComponent<DetailSharePanel>();
  ds->Init();
  // Raises the click directly, so the panel is pictured as it looks after its share button was
  // pressed.
  ds->btn_share->on_click.Raise();
  auto* block = commend->GetComponent<CommendPicturePanel>();
  block->transform()->SetLocalScale({0.7f, 0.7f, 1});
  block->InitItem();
  block->RefreshItem(std::vector<std::string>{"animal_lion_2", "animal_tiger_2", "animal_pig_3", "animal_frog_2"}, 0.2f,
                     nullptr);
  auto* pairView = pair->GetComponent<PaintDetail_LongItemFinish>();
  pair->GetComponent<engine::RectTransform>()->set_size_delta({900, 900});
  // The pair is laid out at 900 by 900 and then scaled, so it covers 900 * 0.4 = 360 units a side.
  pair->transform()->SetLocalScale({0.4f, 0.4f, 1});
  pairView->SetItem("long_garden_a", "long_garden_b");
  ASSERT_TRUE(driver_->WaitFrames(60));
  Shot("Widgets");
}

}  // namespace
