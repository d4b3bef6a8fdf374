#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"
#include "home/mine/DrawedItem.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/shared/GalleryLongController.h"
#include "ui/shared/IGameMainPanel.h"

class LV_AttachSRTool;
struct MyPictureInfo;

// The "My Painting" tab: the player's pictures in progress (page 0) and finished (page 1), side by side in a
// horizontal pager under two page tabs, each page a recycled two-column grid. Every show rebuilds both pages from
// the player save and, one frame later, moves to the finished page. The room button enters the picture room.
//
// Long pictures: the two halves of one stand together at the front of their page and share one grid line, drawn by
// a long row from the grid's long-row template (its second template child) over the two hidden cells of that line.
class DrawedWindow : public engine::Behaviour, public IGameMainPanel {
 public:
  using Infos = std::vector<std::shared_ptr<MyPictureInfo>>;
  static constexpr float kDesignWidth = 1080.f;
  static constexpr float kDesignHeight = 1920.f;
  static constexpr float kSideMargin = 40.f;
  static constexpr float kSpacing = 26.f;
  static constexpr float kTailPadding = 222.f;
  static constexpr const char* kRoomTipWindow = "Panel_EnterGalleryTip";
  // The picture room's scene singleton, reached by its object's name and entered through its named message.
  static constexpr const char* kRoomManagerObject = "[RoomManager]";

  static DrawedWindow* instance();
  static inline float IPXAdd_paddingHead = 0;
  static inline float IPXAdd_paddingTaild = 0;

  // For each page, its recycled cells in view order.
  std::vector<std::vector<engine::Handle<DrawedItem>>> paintedItems;
  Infos myUnFinishedPictureInfos;
  Infos myFinishedPictureInfos;
  // Pairs the long-picture halves and pools the long rows of both pages; made by PanelInit.
  std::unique_ptr<GalleryLongController> m_longPicController;
  // The bar of the two page tabs; its children are the tabs, page 0 first (each an image with a button and, below
  // it, a label).
  engine::Handle<engine::RectTransform> catalogRt;
  std::vector<engine::Handle<engine::RectTransform>> catalogItems;
  engine::Color catalogNormalColor{1, 1, 1, 1};
  engine::Color catalogChoosingColor{1, 1, 1, 1};
  engine::Color catalogTextNormalColor{0, 0, 0, 1};
  engine::Color catalogTextChoosingColor{0, 0, 0, 1};
  engine::Handle<engine::Button> m_galleryRoomBtn;
  int choosingCatalogIndex = 0;
  engine::Handle<LV_AttachSRTool> horizontalAdsorbScrollRectTool;
  engine::Handle<LV_AttachSRTool> verticleAdsorbScrollRect0;
  engine::Handle<LV_AttachSRTool> verticleAdsorbScrollRect1;
  engine::Handle<engine::SceneObject> noneNormalPicShowObj;
  engine::Handle<engine::SceneObject> noneStoryPicShowObj;
  int countPerLine = 2;
  float width = 0;
  float height = 0;
  engine::Vector2 canvasSize;

  // The two orders, both stable (ties keep the save's order, so equal cells never swap between shows): finished
  // pictures not hung in the room before those that hang there; pictures in progress by progress, highest first.
  static void SortFinished(Infos& finished);
  static void SortUnFinished(Infos& unfinished);

  void RefreshTotalPanel();
  void OnClickCatalog(int i);
  void ChooseCatalog(int i);
  void OnClickGalleryRoom();
  LV_AttachSRTool* Grid(int page) const;
  const Infos& PageInfos(int page) const { return page == 0 ? myUnFinishedPictureInfos : myFinishedPictureInfos; }

  void PanelInit() override;
  void SetToTop() override;
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override {}
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Mine; }

  void OnDestroy() override;

 private:
  void RefreshPictureInfos();
  void SetUpVerticalItems();
  void ResizeGrid(int page);
  void FillPage(int page);
  void FillPages();
  void SetVerticalSrItemsForLongImgItems(int page);
  void BindLongSide(int page, int d, DrawedItem* cell);
  void OnIDChanged(int page, const AdsorbSrToolArgs& a);
  engine::SceneObject* EmptyMark(int page) const;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_built = false;
};
