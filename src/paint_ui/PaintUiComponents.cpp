/*
 * Enters component classes in the engine's type registry under string names, tying each field name
 * to a member pointer. The shared picture types are registered first, then a single lookup decides
 * whether the whole batch below is still needed. Two of the classes, CommendPictureItem and
 * LikeRoot_Detail, also name the base class they extend.
 */
#include "paint_ui/PaintUiComponents.h"

#include "engine/core/type_registry.h"
#include "paint_ui/detail/DetailPicturePanel.h"
#include "paint_ui/detail/DetailSharePanel.h"
#include "paint_ui/detail/LikeRoot_Detail.h"
#include "paint_ui/finish/CommendPictureItem.h"
#include "paint_ui/finish/CommendPicturePanel.h"
#include "paint_ui/finish/FinishPicturePanel.h"
#include "paint_ui/share/ChatWaterMark.h"
#include "paint_ui/share/RemoveMarkRoot.h"
#include "paint_ui/share/ShareRoot.h"
#include "ui/shared/StoryBookWindow.h"
#include "ui/shared/SharedPictureViewTypes.h"
#include "ui/widgets/LV_LikeBase.h"

void RegisterPaintUiComponents() {
  using engine::TypeRegistry;
  // Stands ahead of the check below, so it runs on every call, even when the rest is skipped.
  RegisterSharedPictureViewTypes();
  // FinishPicturePanel stands for the whole batch: once that name is known, none of the types
  // below are registered. A type added to this function is covered by the same check.
  if (TypeRegistry::Find("FinishPicturePanel")) return;
  TypeRegistry::Register<CommendPictureItem, PictureItem>("CommendPictureItem")
      .Field("frameAnimationPlayer", &CommendPictureItem::frameAnimationPlayer);
  TypeRegistry::Register<CommendPicturePanel>("CommendPicturePanel")
      .Field("item_template", &CommendPicturePanel::item_template);
  // The string and the member pointer are independent, so renaming a member does not change the
  // name its field is registered under.
  TypeRegistry::Register<FinishPicturePanel>("FinishPicturePanel")
      .Field("rect_frontPic", &FinishPicturePanel::rect_frontPic)
      .Field("rect_backPic", &FinishPicturePanel::rect_backPic)
      .Field("img_frontPic", &FinishPicturePanel::img_frontPic)
      .Field("img_backPic", &FinishPicturePanel::img_backPic)
      .Field("m_flowLight", &FinishPicturePanel::m_flowLight)
      .Field("btn", &FinishPicturePanel::btn);
  // Registered by name alone, with no field bound here.
  TypeRegistry::Register<StoryBookWindow>("StoryBookWindow");
  TypeRegistry::Register<DetailSharePanel>("DetailSharePanel")
      .Field("rect_shareRoot", &DetailSharePanel::rect_shareRoot)
      .Field("btn_share", &DetailSharePanel::btn_share)
      .Field("btn_sharePhoto", &DetailSharePanel::btn_sharePhoto)
      .Field("btn_shareVideo", &DetailSharePanel::btn_shareVideo);
  TypeRegistry::Register<ShareRoot>("ShareRoot")
      .Field("sharePictureBtn", &ShareRoot::sharePictureBtn)
      .Field("shareRecordBtn", &ShareRoot::shareRecordBtn)
      .Field("moveDis", &ShareRoot::moveDis);
  TypeRegistry::Register<RemoveMarkRoot>("RemoveMarkRoot")
      .Field("btn", &RemoveMarkRoot::btn)
      .Field("closeBtn", &RemoveMarkRoot::closeBtn)
      .Field("img_mark", &RemoveMarkRoot::img_mark);
  TypeRegistry::Register<DetailPicturePanel>("DetailPicturePanel")
      .Field("btn", &DetailPicturePanel::btn)
      .Field("img_lowPic", &DetailPicturePanel::img_lowPic)
      .Field("img_highPic", &DetailPicturePanel::img_highPic)
      .Field("img_replayPic", &DetailPicturePanel::img_replayPic);
  // The last three field names are the members' own Chinese identifiers, so the file's encoding
  // must keep the strings intact.
  TypeRegistry::Register<ChatWaterMarkBubble>("ChatWaterMarkBubble")
      .Field("canvas", &ChatWaterMarkBubble::canvas)
      .Field("chatCamera", &ChatWaterMarkBubble::chatCamera)
      .Field("文字内容", &ChatWaterMarkBubble::文字内容)
      .Field("框框", &ChatWaterMarkBubble::框框)
      .Field("勾勾", &ChatWaterMarkBubble::勾勾);
  TypeRegistry::Register<LikeRoot_Detail, LV_LikeBase>("LikeRoot_Detail").Field("lb_like", &LikeRoot_Detail::lb_like);
}
