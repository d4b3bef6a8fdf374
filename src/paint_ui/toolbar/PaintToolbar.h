#pragma once

#include <functional>
#include <map>
#include <vector>

#include "content/catalogue/PaintToolbarEnum.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"

class PaintToolbarItem;
struct HintCountChangedArgs;
struct MusicChangedArgs;

// The legacy paint screen's row of tool buttons, laid out from global entry 3002. The two offers (hint and bucket)
// slide into the row and out again; the other items make room by moving. Items are reused: those in use are the
// first usedCount() of items(), the rest wait inactive.
class PaintToolbar : public engine::Behaviour {
 public:
  using PaintToolbarEnum = paint_toolbar::PaintToolbarEnum;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kEnterMoveStep = 0.1f;
  static constexpr float kBucketExitMoveDelay = 0.25f;
  static constexpr float kTipsExitMoveDelay = 0.1f;
  // Margin of the row, in gaps, shared by both ends.
  static constexpr float kMarginGaps = 7.f;

  engine::Handle<PaintToolbarItem> m_itemPrefab;
  engine::Handle<engine::RectTransform> m_itemTrans;
  float m_interval = 0.1f;

  std::function<void()> m_onSettingButtonClicked, m_onMusicButtonClicked, m_onTextureButtonClicked,
      m_onTipsButtonClicked, m_onTipGetButtonClicked, m_onBucketButtonClicked, m_onZoomButtonClicked, m_onBucketTimeOut,
      m_onTipsGetTimeOut;

  void Init();
  void RegisterEvent();
  void RemoveEvent();
  void Show();
  void Hide();
  bool IsShowEnum(PaintToolbarEnum tool) const;
  void AnimationEnter(PaintToolbarEnum tool, std::function<void()> onFinished, int count);
  void StartCountDown(PaintToolbarEnum tool, float seconds);
  void CloseEnum(PaintToolbarEnum tool);
  void OnItemClicked(PaintToolbarEnum tool);

  void OnHintCountChanged(const HintCountChangedArgs& args);
  void OnVideoChanged(bool canWatchVideo);
  void OnMusicChange(const MusicChangedArgs& args);

  // The x of each of n tools, centred on the row, and the gap between them, for a canvas width and item width.
  struct Layout {
    std::vector<float> xs;
    float gap = 0.f;
  };
  static Layout CalcLayout(int n, float canvasWidth, float itemWidth);

  void SetItemCount(int count) { m_itemCount = count; }
  void SetHaveAD(bool haveAd) { m_haveAD = haveAd; }
  int itemCount() const { return m_itemCount; }
  bool haveAD() const { return m_haveAD; }
  const std::vector<PaintToolbarEnum>& displayList() const { return m_displayList; }
  const std::vector<engine::Handle<PaintToolbarItem>>& items() const { return m_list; }
  int usedCount() const { return m_listIndex + 1; }
  PaintToolbarItem* ItemInUse(PaintToolbarEnum tool) const;
  float itemInterval() const { return m_itemInterval; }
  float itemWidth() const { return m_itemWidth; }
  bool eventsRegistered() const { return m_registered; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Layout CalcV2(int n) const;
  int DisplayIndex(PaintToolbarEnum tool) const;
  int ConfiguredIndex(PaintToolbarEnum tool) const;
  PaintToolbarItem* NewItem();
  void MoveItemsInUse(PaintToolbarEnum except, const Layout& layout, float delay, bool byDistance, int from);
  void CloseOffer(PaintToolbarEnum tool, float moveDelay);
  void OnOfferGone(PaintToolbarItem* item);

  std::vector<engine::Handle<PaintToolbarItem>> m_list;
  int m_listIndex = -1;
  std::vector<PaintToolbarEnum> m_displayList;
  std::map<PaintToolbarEnum, int> m_dic;
  float m_itemWidth = 0.f;
  float m_itemInterval = 0.f;
  double m_recordTime = 0.0;
  engine::Handle<PaintToolbarItem> m_bucketItem, m_tipsItem;
  int m_itemCount = 0;
  bool m_haveAD = false;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_registered = false;
};
