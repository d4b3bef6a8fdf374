#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "storage/PicTextureType.h"
#include "ui/LV_CornerRadius.h"
#include "ui/shared/IPictureItem.h"
#include "ui/shared/SinglePictureInfo.h"
#include "ui/widgets/LV_BtnScale.h"

// The picture cell of the gallery grids: the thumbnail with its marks (video lock, new, finished, special,
// animated, social page), the like count and like button, and the tap that hands the picture to the screen-flow
// controller. Re-bound many times; it keeps only the id it shows, so a thumbnail that arrives for an earlier binding
// is dropped.
class LV_GalleryImgItem : public engine::Behaviour, public IPictureItem {
 public:
  using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

  engine::Handle<LV_BtnScale> btn_like;
  engine::Handle<engine::SceneObject> btn_read;
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::RawImage> showingPic;
  engine::Handle<engine::RectTransform> shadowBg;
  engine::Handle<engine::SceneObject> loadingObj;
  engine::Handle<engine::SceneObject> faceBookAddObj;
  engine::Handle<engine::SceneObject> faceBookIconObj;
  engine::Handle<engine::SceneObject> newRootObj;
  engine::Handle<engine::SceneObject> animateFlag;
  engine::Handle<engine::SceneObject> adIconObj;
  engine::Handle<engine::SceneObject> finishedIma;
  engine::Handle<engine::SceneObject> finishedBg;
  engine::Handle<engine::SceneObject> specialObj;
  engine::Handle<engine::Text> heartCount;
  engine::Handle<engine::Image> heartIcon;
  engine::Handle<LV_CornerRadius> cornerRadiusTool;
  bool isLockByAD = false;
  std::string nameID;
  static inline engine::Handle<LV_GalleryImgItem> clickItemJustNow;
  engine::Tween heartScaleTweener;
  engine::Color redHeartColor{0.9882353f, 0.18039216f, 0.30980393f, 1};

  // The gallery's colourful ramps for colour replacement; its panel sets them and clears them when it goes.
  static inline const TextureList* colorfulTextures = nullptr;
  // The ramp for a colour-replacement type: only a type of at least 1 with at least one ramp has one.
  static std::shared_ptr<engine::Texture> ColorReplacementTexture(int type, const TextureList* textures);

  // Once per cell: follows the like data (removed when the cell goes).
  void ItemInitSet();
  // Binds the cell to a record; a null record deactivates the cell; isTheLastFb makes it the find-more cell.
  void SetItem(const SinglePictureInfo* pi, bool isTheLastFb = false);
  void SetLikeCount(int c);
  void ResetLikeCount();
  // The tap: ignored with two fingers down, without a listener, during a tab slide and before the thumbnail came.
  void OnClickTotalBtn();
  void __OnBtnLikeClick();
  void OnClickLikeBtn();
  void SetShadowBG(float scale);
  void SetSpecialSize() {}
  // Applies colour replacement for a texture of the given kind that arrived for the bound picture.
  void ApplyColorReplacement(PicTextureType kind);

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

  void Start() override;
  void OnDestroy() override;

 private:
  static void Show(const engine::Handle<engine::SceneObject>& o, bool shown);
  std::vector<engine::ScopedConnection> m_connections;
};
