// The detail and finish panels' action buttons: what each one does, its confirmations and its analytics.
#include <optional>

#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/statistics.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/AdNotReadyNotice.h"
#include "app_shell/GameHelper.h"
#include "app_shell/UILogicController.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "ui/LV_WindowParam.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

namespace {

using Action = StatisticsHelper::Property_DetailBtnType;
using PanelBtn = StatisticsHelper::PicDetailPanelBtnType;

// The analytics action of a button on the detail panel and on the finish panel (none: no event).
struct ButtonActions {
  // An empty optional means that a press of the button on that panel is not reported.
  std::optional<Action> detail;
  std::optional<Action> finish;
};

// Continue, Delete and Restart have an action for the detail panel only, so the same button value
// coming from the finish panel reports nothing.
ButtonActions ActionsOf(DetailBtnType button) {
  switch (button) {
    case DetailBtnType::Continue: return {Action::Continue, std::nullopt};
    case DetailBtnType::SharePhoto: return {Action::share_picture, Action::share_picture};
    case DetailBtnType::ShareVideo: return {Action::share_video, Action::share_video};
    case DetailBtnType::Save: return {Action::download, Action::download};
    case DetailBtnType::Delete: return {Action::delete_, std::nullopt};
    case DetailBtnType::Restart: return {Action::restart, std::nullopt};
    case DetailBtnType::Close: return {Action::close, Action::close};
    case DetailBtnType::Like: return {Action::like, Action::like};
    case DetailBtnType::Replay: return {Action::replay, Action::replay};
    case DetailBtnType::WaterMark: return {Action::watermark, Action::watermark};
    // These two report nothing from either panel, although ContinuWithAd does enter the picture in
    // OnDetailViewBtnClick.
    case DetailBtnType::ContinuWithAd:
    case DetailBtnType::Share: return {};
  }
  return {};
}

// Callers pass a whole English sentence as the localization key, so rewording it there changes the
// lookup and not just the shown text.
void ShowMessageBox(const char* textKey, MessageBoxContent::Callback onOk) {
  MessageBox::Show(DataHelper::GetLocalizationText(textKey), std::move(onOk), nullptr, true);
}

}  // namespace

// Picks the event by the view the press came from: the detail panel also reports the finish state
// and the list the picture was opened from, the finish panel only the action.
void UILogicController::SendButtonAnalytics(const DetailViewBtnClickArgs& args) const {
  const ButtonActions actions = ActionsOf(args.btnType);
  if (args.viewType == DetailViewType::Detail) {
    if (actions.detail) {
      const auto status = DataHelper::IsPictureHasFinished(args.picName)
                              ? StatisticsHelper::Property_FinishStatus::finished
                              : StatisticsHelper::Property_FinishStatus::unfinished;
      // With no remembered item click the source counts as the list, so the pointer is tested
      // before its view type is read.
      const bool fromMyPaintings = m_pictureItemClickArgs && m_pictureItemClickArgs->viewType == PicViewType::MyPaint;
      StatisticsHelper::Send_PaintDetailProperty(*actions.detail, status,
                                                 fromMyPaintings ? StatisticsHelper::Property_ComeFromView::my_painting
                                                                 : StatisticsHelper::Property_ComeFromView::list);
    }
  } else if (args.viewType == DetailViewType::Finish) {
    if (actions.finish) StatisticsHelper::Send_PaintFinishProperty(*actions.finish);
  } else {
    // Leaving here also skips the download event below, so a Save from such a view is not counted
    // at all.
    return;  // the story view sends nothing
  }
  // A Save on the detail or finish panel sends two events: the panel's own action above and this
  // one for the picture.
  if (args.btnType == DetailBtnType::Save)
    statistics::SendImageFunnelNormalEvent(args.picName, StatisticsImageFunnelOperationNormalType::download);
}

void UILogicController::OnDetailViewBtnClick(const DetailViewBtnClickArgs& args) {
  // Reported before the action runs, so Delete and Restart count as pressed even when the player
  // then declines the confirmation.
  SendButtonAnalytics(args);
  switch (args.btnType) {
    // Continue and ContinuWithAd differ only in the flag handed to EnterLoadingView.
    case DetailBtnType::Continue: EnterLoadingView(args.picName, false); break;
    case DetailBtnType::ContinuWithAd: EnterLoadingView(args.picName, true); break;
    case DetailBtnType::SharePhoto: SharePicture(args.picName, args.useChatWaterMark); break;
    case DetailBtnType::ShareVideo: ShareVideo(args.picName); break;
    case DetailBtnType::Save: GameHelper::SavePictureToPhotoAlbum(args.picName); break;
    case DetailBtnType::Delete: ConfirmDelete(args); break;
    case DetailBtnType::Restart: ConfirmRestart(args); break;
    case DetailBtnType::WaterMark: RemoveWatermark(args.picName); break;
    // These buttons have no action in this controller; for Close, Like and Replay the press is
    // still reported above.
    case DetailBtnType::Share:
    case DetailBtnType::Close:
    case DetailBtnType::Like:
    case DetailBtnType::Replay: break;
  }
}

void UILogicController::ConfirmDelete(const DetailViewBtnClickArgs& args) {
  // The answer can come after the controller is gone. The box therefore holds a weak reference to
  // the controller's token, and copies of the name and callback because `args` is only borrowed
  // for this call.
  std::weak_ptr<UILogicController*> alive = m_alive;
  ShowMessageBox("Are you sure you want to delete?", [alive, picName = args.picName, onFinish = args.onFinish] {
    auto self = alive.lock();
    if (!self) return;
    (*self)->DeletePicture(picName);
    // The panel's callback runs only after a confirmed delete, once both delete events are raised;
    // it is skipped along with the delete when the controller no longer exists.
    if (onFinish) onFinish();
  });
}

// Uses the same weak token and copies as ConfirmDelete. On OK the loading view comes up first,
// then the picture is noted as last entered without video, and only then is the repaint raised.
void UILogicController::ConfirmRestart(const DetailViewBtnClickArgs& args) {
  std::weak_ptr<UILogicController*> alive = m_alive;
  ShowMessageBox("Are you sure you want to restart?", [alive, picName = args.picName, onFinish = args.onFinish] {
    auto self = alive.lock();
    if (!self) return;
    // The repaint request alone starts the picture, after its save is gone (an enter request before it would
    // open the old painting and make the repaint's start find the paint manager busy).
    (*self)->ShowLoadingView(picName);
    (*self)->m_lastEnteredPic = picName;
    (*self)->m_lastEnteredWithVideo = false;
    (*self)->RepaintPicture(picName);
    if (onFinish) onFinish();
  });
}

// The delete request goes out first and the after-delete notice second, so listeners of the notice
// hear about it once the request has been raised.
void UILogicController::DeletePicture(const std::string& picName) {
  RaiseEvent(UIAction::onClickDeleteMyPaint, [&](ClickDeleteMyPaintArgs& a) { a.picName = picName; });
  RaiseEvent(UIBridge::onAfterDeletePicture, [&](DeletePictureArgs& a) { a.picName = picName; });
}

void UILogicController::RepaintPicture(const std::string& picName) {
  RaiseEvent(UIAction::onClickRePaint, [&](ClickRePaintArgs& a) { a.nameId = picName; });
  // A restart drops the old save too, so it raises the same notice as a delete, after the repaint
  // request.
  RaiseEvent(UIBridge::onAfterDeletePicture, [&](DeletePictureArgs& a) { a.picName = picName; });
}

void UILogicController::SharePicture(const std::string& picName, bool useChatWaterMark) {
  StatisticsHelper::Send_PicDetailPanel_BtnClick(picName, PanelBtn::tapshare_photo);
  statistics::SendImageFunnelNormalEvent(picName, StatisticsImageFunnelOperationNormalType::share);
  // The callback holds only a copy of the name and not the controller, so it can run late. The tap
  // is counted at once and the success only when `shared` is true.
  GameHelper::SharePicToSocial(picName, useChatWaterMark, [picName](bool shared) {
    if (shared) StatisticsHelper::Send_PicDetailPanel_BtnClick(picName, PanelBtn::share_pic_success);
  });
}

void UILogicController::ShareVideo(const std::string& picName) {
  StatisticsHelper::Send_PicDetailPanel_BtnClick(picName, PanelBtn::tapshare_video);
  statistics::SendImageFunnelNormalEvent(picName, StatisticsImageFunnelOperationNormalType::share);
  // An existing video is shared directly; otherwise the early return is not taken and the record
  // window opens with the picture's name in its parameters.
  if (GameHelper::IsVideoExist(picName)) {
    GameHelper::ShareVideoToSocial(picName, [picName](bool shared) {
      if (shared) StatisticsHelper::Send_PicDetailPanel_BtnClick(picName, PanelBtn::share_video_success);
      else LOG_ERROR("UILogicController: sharing the video of '" + picName + "' failed");
    });
    return;
  }
  // No video yet: the record window records, builds and shares it.
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, picName);
  // Without a UI manager no window opens and the request is dropped; the tap and share events have
  // already been sent.
  if (UIManager* manager = UIManager::InstanceNotAutoCreate()) manager->ShowWindow(kRecordLoadingWindow, true, bag);
}

void UILogicController::RemoveWatermark(const std::string& picName) {
  // Copies the name because the tip window may call this long after RemoveWatermark has returned.
  const auto raiseRemove = [picName] {
    RaiseEvent(UIAction::onRemoveMarkEvent, [&](RemoveMarkArgs& a) { a.picName = picName; });
  };
  // When the preference is set the tip window is skipped: the removal is requested at once if a
  // video ad can be watched, else the not-ready notice shows. An unset preference reads as false
  // and leads to the tip window.
  if (GamePrefs::GetBool(GamePrefsKey::IsHideWatchAdRemoveMark, false)) {
    if (LV_AdMgr::CanWatchVideoAD()) raiseRemove();
    else AdNotReadyNotice::Show();
    return;
  }
  auto bag = std::make_shared<LV_WindowParam>();
  // On this path nothing is raised yet; the removal request goes out only when the handler stored
  // under this key is called.
  bag->AddAction(kWatchBtnHandlerKey, raiseRemove);
  if (UIManager* manager = UIManager::InstanceNotAutoCreate()) manager->ShowWindow(kRemoveMarkTipWindow, true, bag);
}
