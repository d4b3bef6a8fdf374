#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"
#include "content/agents/LV_XinYongHuImgAgent.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/scoped_connection.h"
#include "engine/io/codec/json.h"

struct PreFinishAllPaintArgs;

// The stored new mark of one picture.
struct PicMetaState {
  static constexpr int32_t kNewFlagCode_None = 0;
  static constexpr int32_t kNewFlagCode_HasNewFlag = 1;
  static constexpr int32_t kNewFlagCode_HasClearNewFlag = 2;

  std::string picNameID;
  int32_t newFlagCode = kNewFlagCode_None;
  BRIMVALE_JSON(PicMetaState, picNameID, newFlagCode)
};

// The picture catalogue: built once at start-up from the document's picture records into class tabs (plus "All"),
// the daily choice, the top lists, the long-picture halves and the bonus pictures; it keeps the new marks and the
// rotating recommendations. Lists are handed out by reference: a caller that changes one changes the catalogue.
// Main thread only.
class LV_ImgConfigAgent : public LV_ConfigAgent {
 public:
  using PicList = std::vector<PictureData*>;

  static constexpr const char* kPicClassName_All = "All";
  static constexpr const char* kPicClassName_Bonus = "Bonus";
  static constexpr const char* kPicClassName_Special = "Special";
  static constexpr const char* kPicMetaStateKey = "_pic_meta_state";
  // Global values: the tab classes, their icon words, the special class.
  static constexpr int32_t kGlobalPicClasses = 6;
  static constexpr int32_t kGlobalPicClassIcons = 7;
  static constexpr int32_t kGlobalSpecialClass = 10001;

  LV_ImgConfigAgent();
  ~LV_ImgConfigAgent() override;

  // Clears a picture's new mark when the paint engine is about to finish it. Once.
  void Init();
  // Pictures, tabs, stored marks, new marks; then done.
  void Load() override;

  std::vector<PictureClass>& GetAllPicClass() { return m_PicClassList; }
  // Null for an empty or unknown class name.
  PicList* GetPicDatas(const std::string& className);
  PictureData* GetPicData(const std::string& picNameID, bool includeBonusPic);
  PictureData* GetLongPicData(int32_t allOrder);
  PicList& GetDailyChoicePicDatas() { return m_dailyChoicePicData; }
  PicList& GetTop100PicDatas() { return m_Top100PicData; }
  PicList& GetTopWeekPicDatas() { return m_TopWeekPicData; }
  int GetTotalPicCount(bool includeBonusPic) const;
  const std::string& SpecialClassName() const { return m_SpecialClassName; }

  bool IsPicHasNewFlag(const std::string& picNameID) const;
  void TryAddNewFlag(const std::string& picNameID);
  void TryClearNewFlag(const std::string& picNameID);
  void OnPreFinishAllPaint(const PreFinishAllPaintArgs& args);
  // Stores every new mark as one JSON array; with none, an earlier stored text stays.
  void WriteToFile() const;

  // An event picture of the document appended to "All" only (not to the lookups).
  void AddEventPicToAll(const std::string& picNameID, bool sort);
  // The same for a picture the facade finds (catalogue, daily choice, bonus).
  void AddBonusEventPicToAll(const std::string& picNameID, bool sort);
  // Puts a known picture at the front of the "Special" tab; false when there is no such tab or it holds it.
  bool AddRecomendPicToSpecial(const std::string& picNameID);

  // Refresh 0: a fresh round after the picture; 1: the first refresh; later: rotates through what was shown.
  // The answer is the agent's own current list, possibly shorter than wanted.
  PicList& GetRecommendedPicture(const std::string& picNameID, int refreshCount, int count);
  // Pictures valid by date that the player has not finished, starting within the last `days` days.
  PicList GetNearestDaysPicDatas(int days, bool fallback);
  // The picture of "All" with the highest all-order (the earliest on ties).
  PictureData* GetTheLatestPicData();

  void ProcessNewUserPictures() {}
  bool _CheckPicEnableByUnlockType(const PictureData*) const { return true; }

  void _AddPicToFeatureMap(PictureData* picture);
  std::optional<PicList> _GetPicDatas_NewUserPic(const std::vector<LV_XinYongHuImgAgent::NUPicData>* pictures,
                                                 bool applySortInfo);
  void _AddPicsToDataSet(const PicList& pictures, bool sort);
  void _RemovePicsFromDataSet(const PicList& pictures);

  // Read-only views for the gallery and tests.
  const PicList& AllPicDatas() const { return m_AllPicOrder; }
  const std::map<FeaturePictureType, PicList>& FeaturePicDatas() const { return m_FeaturePicDataDic; }
  const std::vector<PicMetaState>& PicMetaStates() const { return m_PicStates; }
  const PicList& UnCommendPicList() const { return m_unCommendPicList; }
  const PicList& UsedCommendPicList() const { return m_usedCommendPicList; }

  static void _SortPictureDataList(PicList& list);
  static void _SortPictureDataListForTutorial(PicList& list);

 private:
  void LoadPics();
  void LoadPicClasses();
  void LoadPicMetaState();
  void CheckPicNewFlag();

  PictureData* Own(const PictureData& record);
  void _AddPicToClassMap(const std::string& className, PictureData* picture);
  void _HideDailyFlagPic(PicList& list) const;
  void _SortAllPicDats();
  PicMetaState* FindState(const std::string& picNameID);

  void BuildCandidates();
  void Move(size_t candidateIndex);
  void SameClassPass(const PictureData* reference);
  int TastePass(const PictureData* reference, int picNum, int rankNum, int need);
  int RandomPass(int need);

  // Every record the lists point at; a deque keeps the addresses stable as records are added.
  std::deque<PictureData> m_Pictures;

  std::vector<PictureClass> m_PicClassList;
  std::unordered_map<std::string, PicList> m_PicClassMap;
  std::unordered_map<std::string, PictureData*> m_AllPicDataDic;
  PicList m_AllPicOrder;  // m_AllPicDataDic's values in config order
  std::unordered_map<int32_t, PictureData*> m_AllLongPicDataDic;
  std::unordered_map<std::string, PictureData*> m_BonusEventPicDataDic;
  PicList m_dailyChoicePicData;
  std::unordered_map<std::string, PictureData*> m_dailyChoicePicDataDic;
  PicList m_Top100PicData;
  PicList m_TopWeekPicData;
  std::vector<PicMetaState> m_PicStates;  // in the order they were made
  std::unordered_map<std::string, size_t> m_PicStateDic;
  std::map<FeaturePictureType, PicList> m_FeaturePicDataDic;
  PicList m_unCommendPicList;
  PicList m_commendPicList;
  PicList m_usedCommendPicList;
  std::string m_SpecialClassName;

  engine::ScopedConnection m_preFinish;
};
