/*
 * Builds the home carousel from the template's banners and keeps the banner lists, the scroller
 * and the page lights in step. Awake collects the banners, PanelInit builds the carousel and
 * connects the events, and a data refresh builds it again. allBannersItems holds the banners of
 * the current build, curShowingLV_ABanners those now taking part. HideBanner and ShowBanner change
 * only the second list, repeat the change in the scroller's moveTars and recount the lights. The
 * cross-promotion banner and the promotion button share one test, IsCrossPromotionDue.
 */
#include "home/gallery/banners/LV_GalleryBanners.h"

#include <algorithm>
#include <charconv>

#include "ads_analytics/EventMgr.h"
#include "app_shell/JudgementClass.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/GameResponse.h"
#include "home/gallery/banners/LV_DailyBn.h"
#include "home/gallery/banners/PromotionLinks.h"

namespace {

bool IsPositiveWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  long long v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end pointer rejects trailing text: "12a" reads as 12 but stops at the "a". A number too
  // large for long long sets an error and counts as false, and so do "0" and "-3".
  return ec == std::errc() && p == text.data() + text.size() && v > 0;
}

}  // namespace

// The promotion is due while the play time is below the closing minute and the opening event is
// recorded without a positive whole number as its value. With closeMinute 30 the limit is 30 * 60
// = 1800, so 1799 seconds pass and 1800 do not. The product is taken in long long so that a large
// minute cannot overflow an int.
bool LV_GalleryBanners::IsCrossPromotionDue(const DueInputs& in) {
  return static_cast<long long>(in.gameTimeSeconds) < static_cast<long long>(in.closeMinute) * 60 &&
         in.openEventRecorded && !IsPositiveWholeNumber(in.openEventValue) && in.promotionOn && in.hasBanner;
}

LV_GalleryBanners::DueInputs LV_GalleryBanners::CurrentDueInputs() const {
  DueInputs in;
  in.gameTimeSeconds = DataHelper::GetAttribute(PlayerAttribute::gameTime);
  in.hasBanner = crossPromotionBanner.Get() != nullptr;
  if (LV_PlayerConfigAgent* player = LoadedPlayerSave()) {
    in.closeMinute = player->Check_close_promotionMin();
    in.promotionOn = player->OpenCrossPromotion();
    // The event's name carries the opening minute: 5 gives "min5". The call also fills
    // openEventValue.
    in.openEventRecorded =
        DataHelper::GetUniqueEventValue("min" + std::to_string(player->Check_open_promotionMin()), in.openEventValue);
  }
  return in;
}

void LV_GalleryBanners::Awake() {
  CollectTemplateBanners();
  if (PromotionBtnPanel* b = m_promotionBtn.Get()) b->Init();
}

void LV_GalleryBanners::CollectTemplateBanners() {
  newBanners.clear();
  m_dailyBn = {};
  engine::SceneObject* root = newBannersRoot.Get();
  if (!root) return;
  engine::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* banner = t->GetChild(i)->sceneObject()->GetComponent<LV_ABanner>();
    if (!banner) continue;
    newBanners.emplace_back(banner);
    // The first daily banner among the children is the one ChangeDailyContent switches.
    if (auto* daily = dynamic_cast<LV_DailyBn*>(banner); daily && !m_dailyBn.Get()) m_dailyBn = daily;
  }
}

void LV_GalleryBanners::OnDestroy() {
  m_connections.clear();
  m_promotionReturn.kill();
}

void LV_GalleryBanners::PanelInit(float canvasWidth) {
  InitBanners();
  // Scales the spacing to the canvas: 30 on a canvas 1440 wide becomes 40. The member itself is
  // overwritten, so PanelInit is meant to run once per instance; a second run would scale the
  // scaled value.
  lightSpace = lightSpace * canvasWidth / 1080.f;
  engine::Handle<LV_GalleryBanners> self(this);
  if (LV_GalleryPanelBnSR* sr = topSr.Get())
    sr->onChoosingIndexChanged = [self](int i) {
      if (LV_GalleryBanners* b = self.Get()) b->SetLightsByChoosingIndex(i);
    };
  // InitBanners has placed the lights with the unscaled spacing, so they are placed again here.
  SetLightsPos();
  SetLightsByChoosingIndex(ChoosingIndex());
  m_connections.push_back(
      GameResponse::Data::onBannerDataRefreshed.Connect([self](const std::shared_ptr<BannerDataRefreshedArgs>&) {
        if (LV_GalleryBanners* b = self.Get()) b->OnBannerDataRefreshed();
      }));
  if (PromotionBtnPanel* btn = m_promotionBtn.Get())
    btn->btnHandler = [self] {
      if (LV_GalleryBanners* b = self.Get()) b->OnClickPromotion();
    };
}

void LV_GalleryBanners::OnBannerDataRefreshed() {
  LOG_INFO("banner 拉到数据更新---------------");
  InitBanners();
}

int LV_GalleryBanners::ChoosingIndex() const {
  const LV_GalleryPanelBnSR* sr = topSr.Get();
  return sr ? sr->choosingIndex : 0;
}

void LV_GalleryBanners::InitBanners() {
  const std::vector<BannerConfig>* configs = DataHelper::GetTodayBannerConfigs();
  // Without a list for today nothing has been cleared yet, and the present carousel stays.
  if (!configs) return;
  bannerConfigs.clear();
  for (const BannerConfig& c : *configs)
    if (c.type == BannerConfigType::Daily || c.type == BannerConfigType::Facebook || c.type == BannerConfigType::Story)
      bannerConfigs.push_back(c);
  if (LV_GalleryPanelBnSR* sr = topSr.Get()) sr->ResetRepeatMoveNextTimer();
  InitBannersByConfig(bannerConfigs);
  // A rebuild puts every template banner back; those whose picture has not come (a story banner without its
  // story) leave again at once rather than show an empty card until the gallery's next show.
  RefreshBannersLoadedIma();
  SetLightsByChoosingIndex(ChoosingIndex());
  // Comes after the rebuild, which activates every template banner and would otherwise bring back
  // the Facebook ones the switch hides.
  ShowHideBanner(BannerType::Facebook, JudgementClass::GetHideEventMsgSwitch());
}

// The configurations are not handed to the banners: the carousel is the template's banners.
void LV_GalleryBanners::InitBannersByConfig(const std::vector<BannerConfig>& /*configs*/) {
  InitBannerByFakeConfig();
  SetUpLightsByCount(static_cast<int>(curShowingLV_ABanners.size()));
}

void LV_GalleryBanners::InitBannerByFakeConfig() {
  allBannersItems.clear();
  curShowingLV_ABanners.clear();
  LV_GalleryPanelBnSR* sr = topSr.Get();
  if (sr) {
    sr->bannerNames.clear();
    sr->moveTars.clear();
  }
  LV_ABanner* cross = crossPromotionBanner.Get();
  // Switched off first and on again only when due, so a promotion that has run out disappears at
  // the next rebuild.
  if (cross) cross->sceneObject()->SetActive(false);
  const bool due = IsCrossPromotionDue(CurrentDueInputs());
  std::vector<engine::Handle<LV_ABanner>> list;
  if (due && cross) {
    cross->sceneObject()->SetActive(true);
    list.emplace_back(cross);
  }
  for (const auto& b : newBanners) {
    // The cross-promotion banner may also be a child of the banner root. Skipping it keeps it from
    // being listed twice, or from being activated when it is not due.
    if (!b.Get() || b.Get() == cross) continue;
    // A banner an earlier hide left inactive is shown again: every banner of the list takes a place on screen.
    b->sceneObject()->SetActive(true);
    list.push_back(b);
  }
  allBannersItems = list;
  curShowingLV_ABanners = list;
  if (sr) sr->SetMoveTars(list);
  if (PromotionBtnPanel* btn = m_promotionBtn.Get()) {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    const int taps = player ? player->Record_clickpromotion_num() : 0;
    // The button has one condition more than the banner: the saved tap count must be below the
    // limit.
    if (due && taps < kPromotionTapLimit) btn->Show(true);
    else btn->Hide(true);
  }
}

bool LV_GalleryBanners::Contains(const std::vector<engine::Handle<LV_ABanner>>& list, const LV_ABanner* bi) const {
  return std::any_of(list.begin(), list.end(), [bi](const engine::Handle<LV_ABanner>& h) { return h.Get() == bi; });
}

void LV_GalleryBanners::ShowHideBanner(BannerType type, bool isHide) {
  const std::vector<engine::Handle<LV_ABanner>> all = allBannersItems;
  for (const auto& h : all)
    if (LV_ABanner* b = h.Get(); b && b->bnType == type) ShowHideBanner(b, isHide);
}

void LV_GalleryBanners::ShowHideBanner(LV_ABanner* bi, bool isHide) {
  if (isHide) HideBanner(bi);
  else ShowBanner(bi);
}

void LV_GalleryBanners::HideOrActiveBannerByFaceBookSwitch() {
  ShowHideBanner(BannerType::Facebook, JudgementClass::GetHideEventMsgSwitch());
}

void LV_GalleryBanners::HideBanner(LV_ABanner* bi) {
  // Banners outside the current build are ignored. One that is already hidden only gets the lights
  // recounted.
  if (!bi || !Contains(allBannersItems, bi)) return;
  if (Contains(curShowingLV_ABanners, bi)) {
    std::erase_if(curShowingLV_ABanners, [bi](const engine::Handle<LV_ABanner>& h) { return h.Get() == bi; });
    bi->sceneObject()->SetActive(false);
    if (LV_GalleryPanelBnSR* sr = topSr.Get()) {
      // The scroller loses the same banner, so its indexes go on matching curShowingLV_ABanners.
      std::erase_if(sr->moveTars, [bi](const engine::Handle<LV_ABanner>& h) { return h.Get() == bi; });
      sr->ResetRepeatMoveNextTimer();
      sr->ResetState();
    }
  }
  SetUpLightsByCount(static_cast<int>(curShowingLV_ABanners.size()));
}

// Gives the index of the first shown banner with a greater order, or the end of the list. A banner
// of equal order goes behind those already there: with orders 1, 3, 3, 5 a new 3 goes to index 3.
int LV_GalleryBanners::GetInsertPos(int order) const {
  for (size_t i = 0; i < curShowingLV_ABanners.size(); ++i) {
    const LV_ABanner* b = curShowingLV_ABanners[i].Get();
    if (b && b->order() > order) return static_cast<int>(i);
  }
  return static_cast<int>(curShowingLV_ABanners.size());
}

void LV_GalleryBanners::ShowBanner(LV_ABanner* bi) {
  if (!bi || !Contains(allBannersItems, bi)) return;
  if (Contains(curShowingLV_ABanners, bi)) {
    SetUpLightsByCount(static_cast<int>(curShowingLV_ABanners.size()));
    return;
  }
  // With none shown the new banner is the one on screen.
  const int chosen = ChoosingIndex();
  // The banner on screen is remembered by pointer because the insertion can shift its index: with
  // index 1 chosen, an insertion at 0 moves it to 2. The range test covers a chosen index that
  // lies past the end of the list.
  LV_ABanner* onScreen = chosen >= 0 && chosen < static_cast<int>(curShowingLV_ABanners.size())
                             ? curShowingLV_ABanners[static_cast<size_t>(chosen)].Get()
                             : nullptr;
  bi->sceneObject()->SetActive(true);
  const int at = GetInsertPos(bi->order());
  curShowingLV_ABanners.insert(curShowingLV_ABanners.begin() + at, engine::Handle<LV_ABanner>(bi));
  if (LV_GalleryPanelBnSR* sr = topSr.Get()) {
    // Clamped to the scroller's own count, so the insertion stays in range should its list be the
    // shorter one.
    const int srAt = std::min(at, sr->Count());
    sr->moveTars.insert(sr->moveTars.begin() + srAt, engine::Handle<LV_ABanner>(bi));
    sr->SetChooseBanner(onScreen ? onScreen : bi);
  }
  SetUpLightsByCount(static_cast<int>(curShowingLV_ABanners.size()));
}

// Fits the row of lights to the number of shown banners. Lights are added when too few but never
// destroyed: spare ones are switched off and used again when the count grows.
void LV_GalleryBanners::SetUpLightsByCount(int count) {
  pageLights.clear();
  engine::RectTransform* root = topPageLightsRoot.Get();
  if (!root) return;
  engine::Transform* t = root->transform();
  // The first child is the pattern for the copies, so without it no light can be made.
  if (t->childCount() == 0) return;
  engine::SceneObject* first = t->GetChild(0)->sceneObject();
  while (t->childCount() < count) {
    // The copy becomes a child of t, which raises childCount and ends the loop. Going from 3
    // lights to 5 adds "Light3" and "Light4".
    engine::SceneObject* copy = engine::Instantiate(first, t, engine::Keep::Local);
    copy->SetName("Light" + std::to_string(t->childCount() - 1));
  }
  for (int i = 0; i < t->childCount(); ++i) {
    engine::SceneObject* light = t->GetChild(i)->sceneObject();
    light->SetActive(i < count);
    if (i < count)
      if (auto* img = light->GetComponent<engine::Image>()) pageLights.emplace_back(img);
  }
  // Position and sprite are set after pageLights is refilled, as both methods work on that list.
  SetLightsPos();
  SetLightsByChoosingIndex(ChoosingIndex());
}

void LV_GalleryBanners::SetLightsPos() {
  const int n = static_cast<int>(pageLights.size());
  for (int k = 0; k < n; ++k) {
    engine::Image* img = pageLights[static_cast<size_t>(k)].Get();
    auto* r = img ? img->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!r) continue;
    // Centres the row on 0: with a spacing of 30, three lights stand at -30, 0 and 30, and four at
    // -45, -15, 15 and 45.
    const float x = lightSpace * static_cast<float>(1 - n) / 2.f + lightSpace * static_cast<float>(k);
    r->set_anchored_position({x, r->anchored_position().y});
  }
}

void LV_GalleryBanners::SetLightsByChoosingIndex(int i) {
  const engine::SpritePtr on = activeLight.Get() ? activeLight->sprite() : nullptr;
  const engine::SpritePtr off = unactiveLight.Get() ? unactiveLight->sprite() : nullptr;
  for (int k = 0; k < static_cast<int>(pageLights.size()); ++k) {
    engine::Image* img = pageLights[static_cast<size_t>(k)].Get();
    if (!img) continue;
    // An index outside the list leaves every light with the off sprite. The size is set again
    // afterwards because the two sprites may differ in size.
    img->set_sprite(k == i ? on : off);
    img->set_native_size();
  }
}

void LV_GalleryBanners::RefreshBannersLoadedIma() {
  // Works on a copy, so a change to the list during a banner's refresh cannot upset the loop. A
  // story banner, for one, hides itself through the gallery here.
  const std::vector<engine::Handle<LV_ABanner>> all = allBannersItems;
  for (const auto& h : all)
    if (LV_ABanner* b = h.Get()) b->RefreshLoadedPicture();
}

void LV_GalleryBanners::ChangeDailyContent(bool isBoxShow) {
  if (LV_DailyBn* d = m_dailyBn.Get()) d->SetDailyBoxShow(isBoxShow);
}

// Opens the promotion's address, hides the button and counts the tap in the save. While taps
// remain, a delayed call brings the button back.
void LV_GalleryBanners::OnClickPromotion() {
  LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("the promotion button's tap");
  if (player && player->OpenCrossPromotion()) {
    PromotionLinks::OpenWebAddress(player->OpenCrossPromotionURL().value_or(""), "OnClickPromotion");
    EventMgr::SendClickCrossPromotionAD();
  }
  PromotionBtnPanel* btn = m_promotionBtn.Get();
  // Hidden on every tap, even when there is no save to count it in.
  if (btn) btn->Hide(true);
  if (!player) return;
  const int taps = player->Record_clickpromotion_num() + 1;
  player->Record_clickpromotion_num(taps);
  // The new count is compared with the limit less one: with a limit of 3, taps 1 and 2 bring the
  // button back and tap 3 leaves it hidden. This agrees with the rebuild, which shows the button
  // only below the limit.
  if (taps > kPromotionTapLimit - 1 || !btn) return;
  // A one-shot call on the tween engine's game clock: it waits while the time scale is 0.
  m_promotionReturn.kill();
  // The delayed call holds a handle, so a button destroyed during the wait is simply not shown.
  engine::Handle<PromotionBtnPanel> button(btn);
  m_promotionReturn = engine::TweenManager::delayed_call(kPromotionReturnSeconds, [button] {
    if (PromotionBtnPanel* b = button.Get()) b->Show(true);
  });
  m_promotionReturn.set_target(engine::tweens::TargetOf(this));
}
