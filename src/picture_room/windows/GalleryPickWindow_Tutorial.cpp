// The first visit's tutorial of the pick window: walk to the waypoint, open the list, hang a picture. Its holes are
// cut at the local positions of the tutorial objects, which sit in a full-screen parent centred on the canvas, the
// space the overlay program reads them in.
#include <string>

#include "ads_analytics/EventMgr.h"
#include "app_shell/TutorialMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "framework/GameUtil.h"
#include "framework/hubs/LorviResponse.h"
#include "picture_room/RoomJostick.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "picture_room/windows/TutorialOverlayProgram.h"
#include "picture_room/windows/GalleryPickWindowParts.h"

namespace {

using gallery_pick::Player;
using gallery_pick::SetActive;

// The values tutorialStep takes. The step numbers in the comments below count handlers instead:
// the first two both run at kMove, the third sets kOpenList, the fourth kPick and the fifth goes
// back to kNone.
enum Step { kNone = 0, kMove = 1, kOpenList = 2, kPick = 3 };

TutorialMgr* Tutorials() { return TutorialMgr::Instance(); }

// A missing object gives the origin, which in the overlay's space is the middle of the canvas.
engine::Vector3 LocalOf(const engine::SceneObject* o) {
  return o ? o->transform()->localPosition() : engine::Vector3{0, 0, 0};
}

// The room controls' stick base, in the overlay's space: its anchored position from the bottom centre.
engine::Vector2 StickPlace() {
  const float height = GameUtil::GetUICanvasSize().second;
  // Used as it stands when any link from the manager to the stick's rect transform is missing.
  engine::Vector2 at{0, 330};
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  engine::SceneObject* joy = manager ? manager->joyObj.Get() : nullptr;
  if (RoomJostick* stick = joy ? joy->GetComponentInChildren<RoomJostick>(true) : nullptr)
    if (engine::Transform* base = stick->m_JoyRoot.Get())
      if (auto* rt = base->sceneObject()->GetComponent<engine::RectTransform>()) at = rt->anchored_position();
  // Moves the origin from the bottom centre to the canvas centre: on a canvas 1920 high, a stick
  // 330 above the bottom edge lands at 330 - 960 = -630.
  return {at.x, at.y - height / 2};
}

}  // namespace

// Builds the overlay material once and keeps it in m_tutorialMat, through which the later steps
// cut and clear their holes. Without the program the material stays null and the tutorial still
// runs, so the mask calls below can receive a null pointer.
void GalleryPickWindow::SetUpTutorial() {
  const auto [width, height] = GameUtil::GetUICanvasSize();
  m_tutorialMat = engine::Material::Create(tutorial_overlay::kProgram);
  if (!m_tutorialMat) {
    LOG_WARNING("GalleryPickWindow: the tutorial overlay program is not registered; the overlay shows no holes");
  } else {
    m_tutorialMat->SetVector("_CanvasSize", engine::Vector4{width, height, 0, 0});
    Tutorials()->ResetMask(m_tutorialMat.get());
    if (engine::SceneObject* overlay = m_tutorialMaskObj.Get())
      if (auto* g = overlay->GetComponent<engine::Graphic>()) g->set_material(m_tutorialMat);
  }
  HideTutorial();
}

// Switches objects off and nothing more: the step, the need flag and the holes in the material
// stay as they are, and CheckTutorial sets those itself.
void GalleryPickWindow::HideTutorial() {
  SetActive(m_tutorialMaskObj.Get(), false);
  SetActive(m_TutorialDescriptionObj.Get(), false);
  SetActive(m_OpenListBtn_Tutorial.Get(), false);
  SetActive(m_TotalBtn_Tutorial.Get(), false);
  SetActive(m_OpenListBtn_Hand_Tutorial.Get(), false);
  SetActive(m_TotalBtn_Hand_Tutorial.Get(), false);
  SetActive(m_Move_Hand_Tutorial.Get(), false);
}

void GalleryPickWindow::ShowTutorialText(const char* key) {
  if (engine::Text* text = m_TutorialDesText.Get()) text->set_text(DataHelper::GetLocalizationText(key));
}

// The tutorial button goes where the target is, in the tutorial parent's space.
void GalleryPickWindow::PlaceOver(engine::Button* button, const engine::Component* target) const {
  if (!button || !target) return;
  // Button and target may have different parents, so the position goes through world space. With
  // an unscaled, unrotated parent at (540, 960), a target at (640, 1200) gives (100, 240).
  engine::Transform* parent = button->transform()->parent();
  const engine::Vector3 world = target->transform()->position();
  const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  if (auto* rt = button->sceneObject()->GetComponent<engine::RectTransform>())
    rt->set_anchored_position({local.x, local.y});
  else button->transform()->SetLocalPosition({local.x, local.y, 0});
}

// Looks in strip 1 because the last step hangs the first id of that strip. The handle is empty
// while the strips have no cells yet.
engine::Handle<GalleryPickItem> GalleryPickWindow::FirstPictureCell() const {
  if (paintedItems.size() < kStrips || paintedItems[1].empty()) return {};
  return paintedItems[1][0];
}

// Step 1, before each show.
void GalleryPickWindow::CheckTutorial() {
  // Cleaning up comes before any test, so a show that needs no tutorial also clears what an
  // interrupted one left on screen.
  HideTutorial();
  tutorialStep = kNone;
  LV_PlayerConfigAgent* player = Player();
  // Without a picture in strip 1 the last step would have nothing to hang. The tutorial is skipped
  // but not marked as finished, so a later show tests again; the ids must be filled before this
  // runs.
  if (myFinishedictureIDs.empty() || !player) {
    isNeedTutorial = false;
    return;
  }
  isNeedTutorial = !player->IsFinishGalleryTutorial();
  if (!isNeedTutorial) return;
  tutorialStep = kMove;
  Tutorials()->ResetMask(m_tutorialMat.get());
  LorviResponse::OnJoyMoveTutorilBegin.Raise();
  SetActive(m_tutorialMaskObj.Get(), true);
  SetActive(m_TutorialDescriptionObj.Get(), true);
  ShowTutorialText(kTextMove);
  if (engine::SceneObject* hand = m_Move_Hand_Tutorial.Get()) {
    const engine::Vector2 at = StickPlace();
    // The hand moves first, because the circle is cut at the hand's local position.
    if (auto* rt = hand->GetComponent<engine::RectTransform>()) rt->set_anchored_position(at);
    hand->SetActive(true);
    Tutorials()->_MakeCircleMask(m_tutorialMat.get(), LocalOf(hand), kMoveHoleRadius);
  }
  LorviResponse::OnShowEndPointTutorial.Raise(true);
  if (engine::Button* b = m_OpenListBtn_Tutorial.Get()) {
    // This can run on several shows; without the clear, handlers would pile up and one click would
    // run the step several times.
    b->on_click.Clear();
    engine::Handle<GalleryPickWindow> self(this);
    b->on_click.Add([self] {
      if (GalleryPickWindow* w = self.Get()) w->OnClickOpenListBtn_Tutorial();
    });
  }
  SetActive(m_OpenListBtn_Hand_Tutorial.Get(), false);
  SetActive(m_TotalBtn_Hand_Tutorial.Get(), false);
}

// Step 2: the stick's first drag.
void GalleryPickWindow::OnJoyMoveTutorialEnd() {
  // Takes the overlay away so that the player can walk freely. tutorialStep stays at kMove, which
  // OnTutorialFrameFaced needs in order to go on.
  if (!isNeedTutorial) return;
  SetActive(m_tutorialMaskObj.Get(), false);
  Tutorials()->ClearCircleMask(m_tutorialMat.get());
  SetActive(m_Move_Hand_Tutorial.Get(), false);
  EventMgr::SendTutorialStep(1);
}

// Step 3: frame 0 faced (from OnTriggerEnterHang).
void GalleryPickWindow::OnTutorialFrameFaced() {
  // kOpenList is let through as well, so facing the frame again repeats the placing. Once the list
  // is open (kPick) or the tutorial is over (kNone), facing a frame changes nothing here.
  if (tutorialStep != kMove && tutorialStep != kOpenList) return;
  tutorialStep = kOpenList;
  LorviResponse::OnShowEndPointTutorial.Raise(false);
  ShowTutorialText(kTextOpenList);
  SetActive(m_tutorialMaskObj.Get(), true);
  // Holds the walker at the frame while the list is opened and a picture picked;
  // OnClickTotalBtn_Tutorial raises the same event with false to let it go.
  LorviResponse::OnCharactorStopMove.Raise(true);
  if (engine::Button* b = m_OpenListBtn_Tutorial.Get()) {
    // Placed before the hole is cut, since the hole takes the button's local position.
    PlaceOver(b, m_OpenListBtn.Get());
    b->sceneObject()->SetActive(true);
    Tutorials()->_MakeRectTangleMask(m_tutorialMat.get(), LocalOf(b->sceneObject()), kOpenListHoleWidth,
                                     kOpenListHoleHeight);
  }
  SetActive(m_OpenListBtn_Hand_Tutorial.Get(), true);
}

// Step 4.
void GalleryPickWindow::OnClickOpenListBtn_Tutorial() {
  Tutorials()->ClearRectTangleMask(m_tutorialMat.get());
  SetActive(m_OpenListBtn_Hand_Tutorial.Get(), false);
  ShowTutorialText(kTextPick);
  if (engine::Button* b = m_OpenListBtn_Tutorial.Get()) {
    b->on_click.Clear();
    b->sceneObject()->SetActive(false);
  }
  // Uses the ordinary click, badge test included, and comes before the cell lookup below so that
  // the cell's position is read after the list was asked to open.
  OnClickOpenListBtn();
  tutorialStep = kPick;
  if (engine::Button* b = m_TotalBtn_Tutorial.Get()) {
    // Without a cell the button keeps the place it had, and the hole is cut there.
    if (GalleryPickItem* cell = FirstPictureCell().Get()) PlaceOver(b, cell);
    b->sceneObject()->SetActive(true);
    Tutorials()->_MakeRectTangleMask(m_tutorialMat.get(), LocalOf(b->sceneObject()), kPictureHoleSize,
                                     kPictureHoleSize);
    b->on_click.Clear();
    engine::Handle<GalleryPickWindow> self(this);
    b->on_click.Add([self] {
      if (GalleryPickWindow* w = self.Get()) w->OnClickTotalBtn_Tutorial();
    });
  }
  SetActive(m_TotalBtn_Hand_Tutorial.Get(), true);
  EventMgr::SendTutorialStep(2);
}

// Step 5.
void GalleryPickWindow::OnClickTotalBtn_Tutorial() {
  SetActive(m_TutorialDescriptionObj.Get(), false);
  Tutorials()->ClearRectTangleMask(m_tutorialMat.get());
  SetActive(m_TotalBtn_Hand_Tutorial.Get(), false);
  SetActive(m_tutorialMaskObj.Get(), false);
  if (engine::Button* b = m_TotalBtn_Tutorial.Get()) {
    b->on_click.Clear();
    b->sceneObject()->SetActive(false);
  }
  // Reset before the picture is hung, so that a frame reported as faced during the hanging cannot
  // start the open-list step again.
  tutorialStep = kNone;
  // The first id of strip 1 belongs to the picture whose cell FirstPictureCell looks for, so what
  // is hung matches what the hole showed.
  if (!myFinishedictureIDs.empty()) OnClickTotalBtn(myFinishedictureIDs.front());
  isNeedTutorial = false;
  // The finish is recorded at this last step. A player who leaves earlier still counts as new, and
  // CheckTutorial starts again from the walk.
  if (LV_PlayerConfigAgent* player = Player()) player->FinishGalleryRoomTutorial();
  LorviResponse::OnCharactorStopMove.Raise(false);
  EventMgr::SendTutorialStep(3);
}
