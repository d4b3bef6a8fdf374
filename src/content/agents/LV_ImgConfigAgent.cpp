/*
 * Sorts the configured picture records into class tabs, id maps and special lists, then maintains
 * new marks, event additions and recommendations on top of them. Accepted records are copied into
 * m_Pictures, and the tabs, maps and lists share pointers to those copies, so a change to one
 * record shows wherever it is listed. New marks are read from GamePrefs during Load, change in
 * memory and reach GamePrefs again through WriteToFile. Recommendations carry three lists from one
 * refresh to the next, so a round has to begin with refresh count 0.
 */
#include "content/agents/LV_ImgConfigAgent.h"

#include <algorithm>
#include <cstdlib>

#include "framework/time/LocalTime.h"
#include "content/configuration/ConfigText.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "content/configuration/TotalConfigData.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/hubs/GameResponse.h"
#include "framework/JsonHelper.h"
#include "framework/LVMETHODExt.h"
#include "framework/GamePrefs.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/StorageName.h"

namespace {

using PicList = LV_ImgConfigAgent::PicList;

// Compares ids rather than pointers, because an event picture gets a fresh copy whose address
// matches nothing already listed.
bool Holds(const PicList& list, const std::string& picNameID) {
  return std::any_of(list.begin(), list.end(), [&](const PictureData* p) { return p->nameID == picNameID; });
}

// Removes pointers only. The record itself stays in m_Pictures, so other lists that point to it
// are not left dangling.
void EraseId(PicList& list, const std::string& picNameID) {
  std::erase_if(list, [&](const PictureData* p) { return p->nameID == picNameID; });
}

// The taste ranking reads the player's pictures: none until the save is loaded.
LV_PlayerConfigAgent* Player() { return LoadedPlayerSave(); }

// Folds a missing data manager, a missing proxy and a missing entry into one null, so callers need
// a single test.
const GlobalConfig* Global(int32_t id) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->globalDataProxy() ? data->globalDataProxy()->GetGlobalConfig(id) : nullptr;
}

// Uniform over 0..count-1 through the engine's one generator, so a seeded run repeats its choices.
size_t RandomIndex(size_t count) { return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count))); }

}  // namespace

LV_ImgConfigAgent::LV_ImgConfigAgent() = default;
LV_ImgConfigAgent::~LV_ImgConfigAgent() = default;

void LV_ImgConfigAgent::Init() {
  // A repeated call keeps the first connection; connecting again would run the handler twice for
  // one finished picture.
  if (m_preFinish.Connected()) return;
  m_preFinish = GameResponse::Paint::onPreFinishAllPaint.Connect([this](std::shared_ptr<PreFinishAllPaintArgs> args) {
    if (args) OnPreFinishAllPaint(*args);
  });
}

void LV_ImgConfigAgent::Load() {
  // The order matters. LoadPicClasses skips tabs that LoadPics left without pictures, and
  // CheckPicNewFlag has to correct the saved marks after they are read. The other way round, a
  // saved mark would survive although its record no longer has isNewFlag.
  LoadPics();
  LoadPicClasses();
  LoadPicMetaState();
  CheckPicNewFlag();
  m_IsDone = true;
}

PictureData* LV_ImgConfigAgent::Own(const PictureData& record) {
  // The returned address is stored in the tabs and maps, so m_Pictures has to be a container that
  // never moves its elements when it grows.
  m_Pictures.push_back(record);
  return &m_Pictures.back();
}

// ---- load ---------------------------------------------------------------------------------------------------------

void LV_ImgConfigAgent::LoadPics() {
  const TotalConfigData* config = DataManager::CurrentConfig();
  // Without records even the All tab is not created. GetPicDatas then returns null for it, and the
  // methods that add to All do nothing.
  if (!config || config->picDatas.empty()) return;
  for (const PictureData& record : config->picDatas) {
    // Bonus records skip the validity test and stay out of the tabs and of m_AllPicDataDic. For a
    // repeated id the first record wins.
    if (record.className == kPicClassName_Bonus) {
      if (m_BonusEventPicDataDic.contains(record.nameID)) {
        LOG_ERROR("PicDataProxy: LoadPics(): the same picNameID in m_EventPicDataDic!, picNameID = " +
                  StorageName::Printable(record.nameID));
        continue;
      }
      m_BonusEventPicDataDic.emplace(record.nameID, Own(record));
      continue;
    }
    // One passing test is enough; a record is dropped only when both its play days and its date
    // fail.
    if (!LV_ConfigExtension::IsPlaydaysValid(&record) && !LV_ConfigExtension::IsDateValid(&record)) continue;
    PictureData* picture = Own(record);
    // Daily choice pictures stop here, so they appear in no tab and in no total count, but
    // GetPicData still finds them by id.
    if (picture->isDailyChoiceFlag) {
      m_dailyChoicePicData.push_back(picture);
      m_dailyChoicePicDataDic.emplace(picture->nameID, picture);
      continue;
    }
    // The top lists and the long halves take a record before the duplicate test, as the document orders them.
    if (picture->isTop100Flag) m_Top100PicData.push_back(picture);
    if (picture->isTopWeekFlag) m_TopWeekPicData.push_back(picture);
    // Keyed by the order number, not the id. With emplace, the first of two long pictures that
    // share a number is the one GetLongPicData returns.
    if (picture->isLongItemTag) m_AllLongPicDataDic.emplace(picture->c_all_order, picture);
    if (m_AllPicDataDic.contains(picture->nameID)) {
      LOG_ERROR("PicDataProxy: LoadPics(): the same picNameID in m_AllPicDataDic!, picNameID = " +
                StorageName::Printable(picture->nameID));
      continue;
    }
    m_AllPicDataDic.emplace(picture->nameID, picture);
    m_AllPicOrder.push_back(picture);
    _AddPicToClassMap(picture->className, picture);
    if (picture->extraClassNames)
      for (const std::string& extra : *picture->extraClassNames) _AddPicToClassMap(extra, picture);
  }
  for (auto& [name, list] : m_PicClassMap) _SortPictureDataList(list);

  // Works on a copy, because m_AllPicOrder has to keep the document order while the All tab is
  // filtered and sorted.
  PicList all = m_AllPicOrder;
  if (DataHelper::CheckTutorialSort()) {
    // Hiding applies to the All tab alone: the class tabs were filled and sorted before and still
    // list these pictures.
    _HideDailyFlagPic(all);
    _SortPictureDataListForTutorial(all);
  } else {
    _SortPictureDataList(all);
  }
  // Set after the class tabs are sorted, so the general sort above cannot undo the tutorial order.
  m_PicClassMap[kPicClassName_All] = std::move(all);
}

void LV_ImgConfigAgent::LoadPicClasses() {
  const GlobalConfig* classes = Global(kGlobalPicClasses);
  if (classes) {
    const GlobalConfig* icons = Global(kGlobalPicClassIcons);
    const std::vector<std::string> names = config_text::Split(classes->c_data, ',', false);
    // Names and icon words are paired by position, so a skipped tab still uses up its word. With
    // two names and one word "x", the first tab gets "mi_x_1" and "mi_x_2", the second "mi__1" and
    // "mi__2".
    const std::vector<std::string> words =
        icons ? config_text::Split(icons->c_data, ',', false) : std::vector<std::string>{};
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      auto tab = m_PicClassMap.find(name);
      const bool hasPictures = tab != m_PicClassMap.end() && !tab->second.empty();
      // The bonus tab is listed although its pictures live apart from the tabs.
      if (name != kPicClassName_Bonus && !hasPictures) continue;
      const std::string word = i < words.size() ? words[i] : std::string();
      PictureClass c;
      c.name = name;
      c.iconName_normal = "mi_" + word + "_1";
      c.iconName_selected = "mi_" + word + "_2";
      c.isAll = name == kPicClassName_All;
      m_PicClassList.push_back(std::move(c));
    }
  }
  if (const GlobalConfig* special = Global(kGlobalSpecialClass)) m_SpecialClassName = special->c_data;
}

void LV_ImgConfigAgent::LoadPicMetaState() {
  const std::string text = GamePrefs::GetString(kPicMetaStateKey, "");
  if (text.empty()) return;
  std::optional<std::vector<PicMetaState>> states;
  // Stored text that cannot be parsed is logged and leaves the marks empty instead of stopping the
  // load.
  try {
    states = JsonHelper::ToObject<std::vector<PicMetaState>>(text);
  } catch (const std::exception& e) {
    LOG_ERROR(StorageName::Printable(e.what()));
    return;
  }
  if (!states) return;
  for (PicMetaState& state : *states) {
    if (m_PicStateDic.contains(state.picNameID)) continue;
    // The map stores a position, not a pointer, since the vector may move its elements when it
    // grows. The size before the push is the position the state is about to take, and the id must
    // be copied before the state is moved from.
    m_PicStateDic.emplace(state.picNameID, m_PicStates.size());
    m_PicStates.push_back(std::move(state));
  }
}

void LV_ImgConfigAgent::CheckPicNewFlag() {
  // A new player sees no new marks on the first day: everything is new to them.
  if (DataHelper::CheckTutorialSort()) {
    m_PicStates.clear();
    m_PicStateDic.clear();
    return;
  }
  // Walks only the pictures of the main set, so saved marks of ids outside it stay as they were
  // read.
  for (const PictureData* picture : m_AllPicOrder) {
    if (picture->isNewFlag) TryAddNewFlag(picture->nameID);
    else TryClearNewFlag(picture->nameID);
  }
}

void LV_ImgConfigAgent::_AddPicToClassMap(const std::string& className, PictureData* picture) {
  if (className.empty()) return;
  PicList& list = m_PicClassMap[className];
  // The pointer test lists a picture once even when its extra class names repeat its own class.
  if (std::find(list.begin(), list.end(), picture) == list.end()) list.push_back(picture);
}

void LV_ImgConfigAgent::_HideDailyFlagPic(PicList& list) const {
  const engine::DateTime now = LocalTime::Now();
  // A daily picture stays hidden until its date is strictly in the past; one dated exactly now is
  // still removed. The time is read once, so the whole list is judged against the same moment.
  std::erase_if(list, [&](const PictureData* p) { return p->isDailyFlag && !(p->validDate < now); });
}

void LV_ImgConfigAgent::_SortPictureDataList(PicList& list) {
  LVMETHODExt::fSort<PictureData*>(&list, [](PictureData* const& a, PictureData* const& b) {
    // Yields b minus a: orders 5 and 9 give 4. Subtracting as floats cannot overflow as integers
    // could.
    return static_cast<float>(b->c_all_order) - static_cast<float>(a->c_all_order);
  });
}

void LV_ImgConfigAgent::_SortPictureDataListForTutorial(PicList& list) {
  LVMETHODExt::fSort<PictureData*>(&list, [](PictureData* const& a, PictureData* const& b) {
    // The tutorial order decides first and c_all_order only breaks ties: tutorial orders 2 and 7
    // give 5 whatever the other numbers are.
    if (a->c_tutorial_order != b->c_tutorial_order) return b->c_tutorial_order - a->c_tutorial_order;
    return static_cast<float>(b->c_all_order) - static_cast<float>(a->c_all_order);
  });
}

void LV_ImgConfigAgent::_SortAllPicDats() {
  // Covers the All tab too, so a tutorial order set by LoadPics does not outlast a sorted addition
  // to the data set.
  for (auto& [name, list] : m_PicClassMap) _SortPictureDataList(list);
}

// ---- lookups ------------------------------------------------------------------------------------------------------

PicList* LV_ImgConfigAgent::GetPicDatas(const std::string& className) {
  if (className.empty()) return nullptr;
  auto it = m_PicClassMap.find(className);
  // Null means there is no such tab, while an existing tab may be empty. The pointer leads to the
  // live list, so changes made through it change the tab.
  return it == m_PicClassMap.end() ? nullptr : &it->second;
}

PictureData* LV_ImgConfigAgent::GetPicData(const std::string& picNameID, bool includeBonusPic) {
  if (picNameID.empty()) return nullptr;
  // The main set is asked first, so when an id also exists among the daily choice or bonus
  // pictures, the main record is returned.
  if (auto it = m_AllPicDataDic.find(picNameID); it != m_AllPicDataDic.end()) return it->second;
  if (auto it = m_dailyChoicePicDataDic.find(picNameID); it != m_dailyChoicePicDataDic.end()) return it->second;
  if (includeBonusPic) {
    if (auto it = m_BonusEventPicDataDic.find(picNameID); it != m_BonusEventPicDataDic.end()) return it->second;
  }
  return nullptr;
}

PictureData* LV_ImgConfigAgent::GetLongPicData(int32_t allOrder) {
  auto it = m_AllLongPicDataDic.find(allOrder);
  return it == m_AllLongPicDataDic.end() ? nullptr : it->second;
}

int LV_ImgConfigAgent::GetTotalPicCount(bool includeBonusPic) const {
  size_t count = m_AllPicDataDic.size();
  if (includeBonusPic) count += m_BonusEventPicDataDic.size();
  return static_cast<int>(count);
}

// ---- new marks ----------------------------------------------------------------------------------------------------

PicMetaState* LV_ImgConfigAgent::FindState(const std::string& picNameID) {
  // The pointer handed out is good only until the next state is added, because m_PicStates may
  // then move its elements.
  auto it = m_PicStateDic.find(picNameID);
  return it == m_PicStateDic.end() ? nullptr : &m_PicStates[it->second];
}

bool LV_ImgConfigAgent::IsPicHasNewFlag(const std::string& picNameID) const {
  if (picNameID.empty()) return false;
  auto it = m_PicStateDic.find(picNameID);
  // An id without a state and an id whose mark was cleared both answer false.
  return it != m_PicStateDic.end() && m_PicStates[it->second].newFlagCode == PicMetaState::kNewFlagCode_HasNewFlag;
}

void LV_ImgConfigAgent::TryAddNewFlag(const std::string& picNameID) {
  PicMetaState* state = FindState(picNameID);
  if (!state) {
    m_PicStateDic.emplace(picNameID, m_PicStates.size());
    m_PicStates.push_back(PicMetaState{picNameID, PicMetaState::kNewFlagCode_None});
    // Taken after the push, which may have moved the whole vector.
    state = &m_PicStates.back();
  }
  state->newFlagCode = PicMetaState::kNewFlagCode_HasNewFlag;
}

void LV_ImgConfigAgent::TryClearNewFlag(const std::string& picNameID) {
  if (picNameID.empty()) return;
  // An id that was never marked gets no state here, so clearing does not make the saved list grow.
  if (PicMetaState* state = FindState(picNameID)) state->newFlagCode = PicMetaState::kNewFlagCode_HasClearNewFlag;
}

void LV_ImgConfigAgent::OnPreFinishAllPaint(const PreFinishAllPaintArgs& args) { TryClearNewFlag(args.picNameID); }

void LV_ImgConfigAgent::WriteToFile() const {
  // With no states nothing is written, and the text stored earlier stays in place.
  if (m_PicStates.empty()) return;
  if (const std::optional<std::string> text = JsonHelper::ToJson(m_PicStates))
    GamePrefs::SetString(kPicMetaStateKey, *text);
}

// ---- event pictures -----------------------------------------------------------------------------------------------

void LV_ImgConfigAgent::AddEventPicToAll(const std::string& picNameID, bool sort) {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (picNameID.empty() || !config || config->eventPicDatas.empty()) return;
  auto record = std::find_if(config->eventPicDatas.begin(), config->eventPicDatas.end(),
                             [&](const PictureData& p) { return p.nameID == picNameID; });
  PicList* all = GetPicDatas(kPicClassName_All);
  // The id test makes a second call for the same picture harmless. A missing All tab ends the call
  // too, as this method does not create one.
  if (record == config->eventPicDatas.end() || !all || Holds(*all, picNameID)) return;
  // The copy goes into the All tab alone and not into m_AllPicDataDic, so GetTotalPicCount does
  // not include it.
  all->push_back(Own(*record));
  if (sort) _SortPictureDataList(*all);
}

void LV_ImgConfigAgent::AddBonusEventPicToAll(const std::string& picNameID, bool sort) {
  if (picNameID.empty()) return;
  PictureData* picture = DataHelper::GetPicData(picNameID, true);
  PicList* all = GetPicDatas(kPicClassName_All);
  if (!picture || !all || Holds(*all, picNameID)) return;
  // Shares the record that was found instead of copying it as AddEventPicToAll does.
  all->push_back(picture);
  if (sort) _SortPictureDataList(*all);
}

bool LV_ImgConfigAgent::AddRecomendPicToSpecial(const std::string& picNameID) {
  PictureData* picture = DataHelper::GetPicData(picNameID, true);
  PicList* special = GetPicDatas(kPicClassName_Special);
  if (!picture || !special || Holds(*special, picNameID)) return false;
  // Goes to the front and is not sorted in. False means that the picture is unknown, the tab is
  // missing or the picture is already there.
  special->insert(special->begin(), picture);
  return true;
}

// ---- recommendations ----------------------------------------------------------------------------------------------

void LV_ImgConfigAgent::BuildCandidates() {
  for (PictureData* picture : m_AllPicOrder) {
    // Candidates are unpainted, need no unlocking and have a room number other than 0, the figure
    // the later passes compare.
    if (DataHelper::IsPictureHasPainted(picture->nameID)) continue;
    if (picture->unlockType != PicUnlockType::None || picture->c_room_number == 0) continue;
    m_unCommendPicList.push_back(picture);
  }
}

void LV_ImgConfigAgent::Move(size_t candidateIndex) {
  m_commendPicList.push_back(m_unCommendPicList[candidateIndex]);
  // Later candidates shift down by one, so positions collected before this call no longer fit.
  m_unCommendPicList.erase(m_unCommendPicList.begin() + static_cast<std::ptrdiff_t>(candidateIndex));
}

void LV_ImgConfigAgent::SameClassPass(const PictureData* reference) {
  if (!reference) return;
  // Each limit adds at most one picture, so the pass yields up to four whatever count was asked
  // for. With a reference of 500 rooms the first round accepts 300 to 700 and the second 100 to
  // 900. Positions are collected anew each round because Move shifts them.
  for (const int limit : {200, 400, 600, 800}) {
    std::vector<size_t> qualifying;
    for (size_t i = 0; i < m_unCommendPicList.size(); ++i) {
      const PictureData* p = m_unCommendPicList[i];
      if (p->className == reference->className && p->nameID != reference->nameID &&
          std::abs(p->c_room_number - reference->c_room_number) <= limit)
        qualifying.push_back(i);
    }
    if (!qualifying.empty()) Move(qualifying[RandomIndex(qualifying.size())]);
  }
}

int LV_ImgConfigAgent::TastePass(const PictureData* reference, int picNum, int rankNum, int need) {
  std::vector<PictureClass> ranked;
  int average = reference ? reference->c_room_number : 0;
  int spread = 0;
  // Without a loaded player save the ranking stays empty, nothing qualifies and the pass returns
  // 0, which leaves the work to RandomPass.
  if (LV_PlayerConfigAgent* player = Player()) {
    ranked = player->GetPicClassRankList(picNum, rankNum);
    player->CalPicRoomNumber_Average_StandardDeviation(picNum, average, spread);
  }
  auto qualifies = [&](const PictureData* p) {
    const bool rankedClass =
        std::any_of(ranked.begin(), ranked.end(), [&](const PictureClass& c) { return c.name == p->className; });
    // Both ends count: an average of 500 with a spread of 120 accepts 380 to 620 rooms.
    return rankedClass && average - spread <= p->c_room_number && p->c_room_number <= average + spread;
  };
  // Holds pointers, not positions, because each Move shifts the candidates; the position is looked
  // up again just before moving.
  PicList qualifying;
  for (PictureData* p : m_unCommendPicList)
    if (qualifies(p)) qualifying.push_back(p);
  int moved = 0;
  // Every pick leaves both lists, so no picture is chosen twice. The pass may return fewer than
  // needed.
  while (moved < need && !qualifying.empty()) {
    const size_t pick = RandomIndex(qualifying.size());
    PictureData* chosen = qualifying[pick];
    qualifying.erase(qualifying.begin() + static_cast<std::ptrdiff_t>(pick));
    Move(static_cast<size_t>(std::find(m_unCommendPicList.begin(), m_unCommendPicList.end(), chosen) -
                             m_unCommendPicList.begin()));
    ++moved;
  }
  return moved;
}

int LV_ImgConfigAgent::RandomPass(int need) {
  int moved = 0;
  // Takes any remaining candidate and stops short of need when they run out.
  while (moved < need && !m_unCommendPicList.empty()) {
    Move(RandomIndex(m_unCommendPicList.size()));
    ++moved;
  }
  return moved;
}

// Returns the member list itself, which the next call empties, so a caller that wants to keep the
// result has to copy it. An id outside the main set leaves no reference: the same-class pass is
// skipped and the taste pass starts from an average of 0.
PicList& LV_ImgConfigAgent::GetRecommendedPicture(const std::string& picNameID, int refreshCount, int count) {
  auto it = m_AllPicDataDic.find(picNameID);
  const PictureData* reference = it == m_AllPicDataDic.end() ? nullptr : it->second;
  // Counted afresh at each use. With a count of 6 and 4 pictures from the same-class pass, the
  // first taste pass is asked for 2; if it finds 1, the next is asked for 1.
  auto missing = [&] { return count - static_cast<int>(m_commendPicList.size()); };
  if (refreshCount == 0) {
    m_unCommendPicList.clear();
    m_commendPicList.clear();
    m_usedCommendPicList.clear();
    BuildCandidates();
    SameClassPass(reference);
    if (missing() > 0) TastePass(reference, 10, 3, missing());
    if (missing() > 0) TastePass(reference, 10, 5, missing());
    if (missing() > 0) RandomPass(missing());
    return m_commendPicList;
  }
  // The last batch is set aside before the list is cleared; otherwise its pictures could not come
  // round again.
  m_usedCommendPicList.insert(m_usedCommendPicList.end(), m_commendPicList.begin(), m_commendPicList.end());
  m_commendPicList.clear();
  if (refreshCount == 1) {
    TastePass(reference, 10, 3, count);
    if (missing() > 0) TastePass(reference, 10, 5, missing());
    if (missing() > 0) RandomPass(missing());
    return m_commendPicList;
  }
  // Once every candidate was shown, the ones shown before come round again.
  if (m_unCommendPicList.empty()) {
    // The refill happens only when a refresh starts with no candidates. With 2 left and a count of
    // 6, that refresh returns 2 and the one after it draws from the refilled list.
    m_unCommendPicList.insert(m_unCommendPicList.end(), m_usedCommendPicList.begin(), m_usedCommendPicList.end());
    m_usedCommendPicList.clear();
  }
  // From the second refresh on, the narrower ranking of 3 is skipped.
  TastePass(reference, 10, 5, count);
  if (missing() > 0) RandomPass(missing());
  return m_commendPicList;
}

// ---- recent and latest pictures -----------------------------------------------------------------------------------

PicList LV_ImgConfigAgent::GetNearestDaysPicDatas(int days, bool fallback) {
  const engine::DateTime threshold = DataHelper::GetNowTime().AddDays(-days);
  PicList result;
  for (PictureData* picture : m_AllPicOrder) {
    if (!LV_ConfigExtension::IsDateValid(picture) || DataHelper::IsPictureHasFinished(picture->nameID)) continue;
    // The limit itself is included: with days at 3, a picture dated exactly three days before now
    // is kept.
    if (picture->validDate >= threshold) result.push_back(picture);
  }
  if (result.empty() && fallback && !m_PicClassList.empty()) {
    // The fallback gives one random picture of a random tab, without the date and finished tests
    // above. The result can still be empty, since the bonus tab may be listed without having a
    // picture list.
    const PictureClass& tab = m_PicClassList[RandomIndex(m_PicClassList.size())];
    if (const PicList* list = GetPicDatas(tab.name); list && !list->empty())
      result.push_back((*list)[RandomIndex(list->size())]);
  }
  return result;
}

PictureData* LV_ImgConfigAgent::GetTheLatestPicData() {
  const PicList* all = GetPicDatas(kPicClassName_All);
  if (!all || all->empty()) return nullptr;
  // Searches for the highest order instead of taking the front, because the tab may be in tutorial
  // order or have pictures inserted at its front. On a tie the earlier one stays.
  PictureData* latest = all->front();
  for (PictureData* p : *all)
    if (p->c_all_order > latest->c_all_order) latest = p;
  return latest;
}

// ---- features, new-user order and data-set changes ----------------------------------------------------------------

void LV_ImgConfigAgent::_AddPicToFeatureMap(PictureData* picture) {
  if (!picture || !picture->feature) return;
  // Files the picture under each of its feature types without looking for an earlier entry, so it
  // should be called once per picture.
  for (const FeaturePictureType type : *picture->feature) m_FeaturePicDataDic[type].push_back(picture);
}

std::optional<PicList> LV_ImgConfigAgent::_GetPicDatas_NewUserPic(
    const std::vector<LV_XinYongHuImgAgent::NUPicData>* pictures, bool applySortInfo) {
  // No input gives none, while input whose ids are all unknown gives an empty list.
  if (!pictures || pictures->empty()) return std::nullopt;
  PicList result;
  for (const LV_XinYongHuImgAgent::NUPicData& info : *pictures) {
    PictureData* picture = GetPicData(info.picNameID, false);
    if (!picture) continue;
    if (applySortInfo) {
      // Writes into the shared record, so the new order counts for every tab holding the picture,
      // but the tabs keep their sequence until they are sorted again.
      picture->sortDate = info.date;
      picture->c_order = static_cast<float>(info.sortOrder);
      picture->c_all_order = info.sortOrder;
    }
    result.push_back(picture);
  }
  return result;
}

void LV_ImgConfigAgent::_AddPicsToDataSet(const PicList& pictures, bool sort) {
  bool added = false;
  for (const PictureData* given : pictures) {
    // The id is registered further down in the same turn, so a repeat within the given list is
    // skipped as well.
    if (!given || m_AllPicDataDic.contains(given->nameID)) continue;
    PictureData* picture = Own(*given);
    m_AllPicDataDic.emplace(picture->nameID, picture);
    m_AllPicOrder.push_back(picture);
    for (const std::string& name : {picture->className, std::string(kPicClassName_All)}) {
      PicList* tab = GetPicDatas(name);
      if (!tab) continue;
      // Unsorted additions go to the front one by one, so A then B ends up as B, A. Sorted ones
      // are appended and put in place by the single sort after the loop.
      if (sort) tab->push_back(picture);
      else tab->insert(tab->begin(), picture);
    }
    added = true;
  }
  if (added && sort) _SortAllPicDats();
}

void LV_ImgConfigAgent::_RemovePicsFromDataSet(const PicList& pictures) {
  for (const PictureData* given : pictures) {
    if (!given) continue;
    const std::string id = given->nameID;  // `given` may be the record that goes
    auto it = m_AllPicDataDic.find(id);
    // The class comes from the registered record when there is one, as the given record may be
    // another copy. It is copied before the map entry is erased.
    const std::string className = it != m_AllPicDataDic.end() ? it->second->className : given->className;
    if (PicList* tab = GetPicDatas(className)) EraseId(*tab, id);
    if (PicList* all = GetPicDatas(kPicClassName_All)) EraseId(*all, id);
    if (it != m_AllPicDataDic.end()) {
      m_AllPicDataDic.erase(it);
      EraseId(m_AllPicOrder, id);
    }
  }
}
