#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_ABanner.h"

class PictureData;

// A carousel banner showing one picture of the day from the configuration's daily-update list; a tap opens it (through
// the video when it is locked). The day is chosen once per banner; the lock and the picture are read again each time
// the banner is enabled. Taps wait for the picture's texture.
class EditorChoiceBanner : public LV_ABanner {
 public:
  static constexpr const char* kDefaultPicName = "200612_b_CuoShou_zy04";

  engine::Handle<engine::RawImage> targetRawImg;
  bool isCanPaint = false;
  engine::Handle<engine::SceneObject> adImg;
  engine::Handle<engine::Button> paintBtn;
  bool isConfirmPic = false;
  std::optional<DailyUpdate> m_DailyUpdateData;
  std::string curPicName;
  std::string default_curPicName = kDefaultPicName;
  PictureData* curPicData = nullptr;
  bool isNeedWathAd = false;

  EditorChoiceBanner() { bnType = BannerType::LVEditorChoice; }
  void Awake() override;
  void OnEnable() override;
  void OnCllickBtn() override;
  void ConfirmTodayShowPic();
  virtual void GetDailyUpdate(const std::vector<DailyUpdate>& list);
  void CheckAdState();
  void LoadPic();
  // Logs every id of the list the catalogue does not know (a hand check of a list).
  static void CheckValidForEditor(const std::vector<std::string>& listname);
  // The configuration's daily-update list (empty before the data load).
  static const std::vector<DailyUpdate>& DailyUpdates();
};

// The first variant: entry 0 of the list, else its built-in ids.
class EditorChoiceBanner1 : public EditorChoiceBanner {
 public:
  static const std::array<const char*, 10> kDefault;
  int c_id = 0;
  std::vector<std::string> defaultStr;
  EditorChoiceBanner1();
  void GetDailyUpdate(const std::vector<DailyUpdate>& list) override;
};

// The second variant: entry 1 of the list, else its built-in ids.
class EditorChoiceBanner2 : public EditorChoiceBanner {
 public:
  static const std::array<const char*, 10> kDefault;
  int c_id = 1;
  std::vector<std::string> defaultStr;
  EditorChoiceBanner2();
  void GetDailyUpdate(const std::vector<DailyUpdate>& list) override;
};
