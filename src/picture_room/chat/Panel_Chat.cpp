/*
 * Runs the comment window of one picture, from the id in the show data to a stored, locked
 * comment. Showing loads the bubble's layout and the saved text, and the buttons then change the
 * stored comment and call RefreshBtnState, which sets the look from what the store holds. The
 * first share is free and sets the edit status; while that status is set, a share is paid for in
 * coins before the comment is stored. The picture id is kept from showing onwards, and the
 * handlers check it before they touch the store.
 */
#include "picture_room/chat/Panel_Chat.h"

#include "ads_analytics/EventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "framework/StaticConfig.h"
#include "ui/LV_TweenTool.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/DailyCoinHelper.h"
#include "ui/shared/NoticeHelper.h"

namespace {

constexpr const char* kFailed = "Failed";
constexpr const char* kSucceed = "Succeed";
// The finish panel's back button: pressing it sends the panel's close message and leaves, as its own tap does.
constexpr const char* kFinishBackButton = "Root/btn_back";

// Cuts white space from both ends and keeps what lies between: "  a b\n" becomes "a b". Text of
// nothing but white space becomes empty, which the share handler refuses.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(first, last - first + 1);
}

void SetShown(const engine::Handle<LV_BtnScale>& b, bool shown) {
  if (LV_BtnScale* button = b.Get()) button->sceneObject()->SetActive(shown);
}

// Gives null when no data manager exists yet, without creating one; the share handler treats that
// like having too few coins.
LV_PlayerConfigAgent* PlayerAgent() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

}  // namespace

void Panel_Chat::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Chat::OnInitEnd() {
  // Ties a button to a member function. A button absent from the layout is passed over, so the
  // other buttons still get their handlers.
  const auto bind = [this](const engine::Handle<LV_BtnScale>& handle, void (Panel_Chat::*handler)()) {
    if (LV_BtnScale* b = handle.Get()) b->on_click.Add([this, handler] { (this->*handler)(); });
  };
  bind(btn_share, &Panel_Chat::__OnBtnShareClick);
  bind(btn_del, &Panel_Chat::__OnBtnDelClick);
  bind(btn_close, &Panel_Chat::__OnBtnCloseClick);
  bind(btn_gotosquare, &Panel_Chat::__OnBtnGoToSquare);
  if (engine::Text* label = m_showTargetText.Get()) label->set_rich_text(false);  // shown as typed
}

// Sets up the window anew for the picture named in the show data. Without show data or a name the
// id becomes empty, and the window still opens, but sharing is then refused and deleting leaves
// the store alone.
void Panel_Chat::OnBeforeShow(const LV_WindowParamPtr& showData) {
  const std::string* picName = showData ? showData->Get<std::string>(LV_WindowParam::KeyPicName) : nullptr;
  m_picName = picName ? *picName : std::string();
  if (m_picName.empty()) engine::WriteLog(engine::LogType::Warning, "Panel_Chat: shown without a picture");
  DynamicDataHelper::UpdateEditingTalkText(m_picName);
  if (ChatContentEditor* editor = m_ChatContentEditor.Get()) editor->LoadPosConfig(m_picName);
  const bool isShared = !m_picName.empty() && DataHelper::IsContainSharePicTalkText(m_picName);
  if (engine::InputField* field = m_targetText.Get()) {
    const MyTalkTextInfo* saved = isShared ? DynamicDataHelper::GetSharePicTalkTex(m_picName) : nullptr;
    // The field is written even when nothing is saved, since text typed for the picture shown
    // before would otherwise still stand in it.
    field->set_text(saved ? SaveTextOf(saved->talktext) : std::string());
  }
  RefreshBtnState(isShared);
}

// Clears the id that OnBeforeShow announced as being edited, so no picture counts as being edited
// once the window is gone.
void Panel_Chat::OnAfterHide(const LV_WindowParamPtr&) { DynamicDataHelper::UpdateEditingTalkText(""); }

// Share and go-to-square exclude each other: a shared comment shows go-to-square and locks the
// field, an unshared one shows share and opens it. The coin badge follows the edit status instead,
// and the label moves to make room for it, from x 61 without the badge to x 10 with it, keeping
// its y.
void Panel_Chat::RefreshBtnState(bool isShared) {
  SetShown(btn_share, !isShared);
  SetShown(btn_gotosquare, isShared);
  if (engine::InputField* field = m_targetText.Get()) field->read_only = isShared;
  const bool badge = DataHelper::GetIsEditChatStatus();
  if (engine::SceneObject* coin = editCoint.Get()) coin->SetActive(badge);
  if (engine::RectTransform* label = shareInComicSquareText.Get())
    label->set_anchored_position({badge ? kShareLabelXWithBadge : kShareLabelX, label->anchored_position().y});
}

void Panel_Chat::__OnBtnShareClick() {
  // The text comes from the label that displays the comment, not from the input field, and is
  // trimmed before it is tested and stored.
  const std::string content = Trimmed(m_showTargetText.Get() ? m_showTargetText->text() : std::string());
  if (m_picName.empty()) {
    // Nothing to store it under: no record is made for an empty id.
    engine::WriteLog(engine::LogType::Warning, "Panel_Chat: a comment without a picture is not stored");
    NoticeHelper::ShowNotcie(kFailed, true, 2.f);
    return;
  }
  if (content.empty()) {
    NoticeHelper::ShowNotcie(kFailed, true, 2.f);
    return;
  }
  // An unset edit status means the free share. Setting the status at the end of this branch is
  // what makes later shares take the paid branch.
  if (!DataHelper::GetIsEditChatStatus()) {
    DynamicDataHelper::AddSharePicTalkTex(m_picName, content);
    // The store is asked again instead of assuming success, so the buttons show what was really
    // kept. The edit status is still unset at this point, so this refresh leaves the coin badge
    // off.
    RefreshBtnState(DataHelper::IsContainSharePicTalkText(m_picName));
    EventMgr::SendFirstShareTalkTex(m_picName);
    DataHelper::SetEditChatStatus(true);
  } else {
    LV_PlayerConfigAgent* player = PlayerAgent();
    const int coins = player ? player->AdToken() : 0;
    // A balance equal to the price is enough and leaves 0. With less, the free-coin window opens
    // and the handler returns before anything is paid or stored; the typed text stays, so the
    // player can share again afterwards.
    if (!player || coins < StaticConfig::editCoin) {
      DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
      return;
    }
    player->AdToken(coins - StaticConfig::editCoin);
    DynamicDataHelper::AddSharePicTalkTex(m_picName, content);
    RefreshBtnState(DataHelper::IsContainSharePicTalkText(m_picName));
  }
  NoticeHelper::ShowNotcie(kSucceed, true, 2.f);
}

// Empties the bubble and removes the stored comment, after which the refresh brings back the share
// button and unlocks the field. The edit status is not touched, so sharing a new comment after a
// deletion goes through the paid branch.
void Panel_Chat::__OnBtnDelClick() {
  NoticeHelper::ShowNotcie(kSucceed, true, 2.f);
  if (ChatContentEditor* editor = m_ChatContentEditor.Get()) editor->ClearContent();
  if (!m_picName.empty()) DynamicDataHelper::UnAddSharePicTalkText(m_picName);
  RefreshBtnState(!m_picName.empty() && DataHelper::IsContainSharePicTalkText(m_picName));
}

void Panel_Chat::__OnBtnCloseClick() { Hide(true); }

// Closes this window first, then leaves whichever panel it was opened from. The finish panel is
// left through its own back button and the detail panel is simply hidden; a panel that is not
// shown is passed over.
void Panel_Chat::__OnBtnGoToSquare() {
  Hide(true);
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  if (!windows) return;
  // Each link of the chain is tested, so a missing window, path or button component just skips the
  // press. Hiding the panel directly would leave out the close message its button sends.
  if (windows->IsShown("Panel_PaintFinish"))
    if (LV_AWindow* finish = windows->FindWindow("Panel_PaintFinish"))
      if (engine::Transform* back = finish->transform()->Find(kFinishBackButton))
        if (auto* button = back->sceneObject()->GetComponent<LV_BtnScale>()) button->on_click.Raise();
  if (windows->IsShown("Panel_PaintDetail")) windows->HideWindow("Panel_PaintDetail", true);
}

// Scales the body in together with the black mask. The completion callback is moved on to the
// tween helper, so nothing here may call it afterwards.
void Panel_Chat::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_Chat::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

// One check on Panel_Chat guards both types, so the editor's fields must be registered inside the
// same block. The window class itself is registered on every call, outside the check.
void Panel_Chat::Register() {
  if (!engine::TypeRegistry::Find("Panel_Chat")) {
    engine::TypeRegistry::Register<Panel_Chat>("Panel_Chat")
        .Field("m_ChatContentEditor", &Panel_Chat::m_ChatContentEditor)
        .Field("btn_share", &Panel_Chat::btn_share)
        .Field("btn_del", &Panel_Chat::btn_del)
        .Field("btn_close", &Panel_Chat::btn_close)
        .Field("btn_gotosquare", &Panel_Chat::btn_gotosquare)
        .Field("m_targetText", &Panel_Chat::m_targetText)
        .Field("m_showTargetText", &Panel_Chat::m_showTargetText)
        .Field("editCoint", &Panel_Chat::editCoint)
        .Field("shareInComicSquareText", &Panel_Chat::shareInComicSquareText)
        .Field("panel", &Panel_Chat::panel);
    engine::TypeRegistry::Register<ChatContentEditor>("ChatContentEditor")
        .Field("targetRawImg", &ChatContentEditor::targetRawImg)
        .Field("文字内容", &ChatContentEditor::文字内容)
        .Field("m_InputField", &ChatContentEditor::m_InputField)
        .Field("框框", &ChatContentEditor::框框)
        .Field("勾勾", &ChatContentEditor::勾勾);
  }
  UIWindowClassRegistry::Register<Panel_Chat>("Panel_Chat");
}
