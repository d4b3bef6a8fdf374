/*
 * Loads a painted picture as a texture, stamps it and passes it to the gallery saver under
 * currentPicNameID. When a single picture's file does not load, its replay stands in: the replay
 * is run to its end and its render texture is read on the next frame, while m_IsLock turns away
 * further picture and long-picture saves. The short overloads look up whether the watermark was
 * removed and call the full ones; long pictures have no replay to fall back on. The platform's
 * answer arrives separately, through the SDK event joined in OnInit, and ends in a message box.
 */
#include "paint_ui/share/PicSaver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/GameHelper.h"
#include "app_shell/ThirdSaveMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/TextureHelper.h"
#include "engine/core/log.h"
#include "framework/CoroutineCtr.h"
#include "framework/GameUtil.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint/replay/LV_DrawPlaybackMgr.h"
#include "paint_ui/share/ChatWaterMark.h"
#include "paint_ui/share/LV_DrawWM.h"
#include "storage/StorageName.h"

void PicSaver::OnInit() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance())
    sdk->onSaveToPhotoAlbumResult.Add([](SDK::SavePhotoResult r) { Instance()->OnSaveToPhotoAlbumResult(r); });
}

void PicSaver::OnSaveToPhotoAlbumResult(SDK::SavePhotoResult result) {
  const char* key = nullptr;
  // Results are matched by number: 1 and -1 share the failure text, and a value other than -1, 0,
  // 1 or 2 shows no box.
  switch (static_cast<int>(result)) {
    case 0: key = "Image saved successfully!"; break;
    case 1:
    case -1: key = "Image save failed!"; break;
    case 2: key = "Storage access is needed to download your picture!"; break;
    default: return;
  }
  GameUtil::ShowSystemMessageBox("", DataHelper::GetLocalizationText(key));
}

void PicSaver::SavePictureToPhotoAlbum(const std::string& picNameID) {
  if (picNameID.empty() || !StorageName::Check(picNameID, "PicSaver: SavePictureToPhotoAlbum()")) return;
  // A picture whose watermark was removed passes false here, which makes both the file path and
  // the replay path leave the stamp out.
  SavePictureToPhotoAlbum(picNameID, !DataHelper::IsPictureHasRemoveWatermark(picNameID), false);
}

void PicSaver::SaveChatPictureToPhotoAlbum(const std::string& picNameID) {
  if (picNameID.empty() || !StorageName::Check(picNameID, "PicSaver: SaveChatPictureToPhotoAlbum()")) return;
  SavePictureToPhotoAlbum(picNameID, !DataHelper::IsPictureHasRemoveWatermark(picNameID), true);
}

void PicSaver::SavePictureToPhotoAlbum(const std::string& picNameID, bool useWaterMark, bool useChatMark) {
  if (picNameID.empty() || m_IsLock) return;
  if (!StorageName::Check(picNameID, "PicSaver: SavePictureToPhotoAlbum()")) return;
  currentPicNameID = picNameID;
  // The loaded texture is this method's own to change: the stamps are painted straight into it,
  // and it is destroyed once SaveTexture2D returns.
  if (engine::Texture2DPtr tex = DataManager::LoadPictureImmediateNotCache(picNameID, PicTextureType::Paint_High)) {
    if (ChatWaterMark* bubble = useChatMark ? ChatWaterMark::Instance() : nullptr) bubble->PaintOnTexture2D(tex);
    SaveTexture2D(tex, useWaterMark);
    tex->Destroy();
    return;
  }
  LV_DrawPlaybackMgr* playback = LV_DrawPlaybackMgr::InstanceNotAutoCreate();
  // Without a replay manager this is empty and cannot equal picNameID, which is not empty by now.
  // So past the comparison below, playback is known to be set and needs no null test.
  const std::string playing = playback ? playback->CurrentPicNameID() : std::string();
  if (playing != picNameID) {
    LOG_ERROR("当前正在回放的图片ID和要保存的图片ID不相同，无法保存! picNameID = " + picNameID +
              ", playbackPicNameID = " + playing);
    return;
  }
  const LV_DrawPlaybackMgr::State state = playback->CurrentState();
  // A running replay is pushed to its end, a finished one is taken as it is, and in another state
  // nothing is saved.
  if (state == LV_DrawPlaybackMgr::State::Playing) LV_DrawPlaybackHelper::PlayToEnd();
  else if (state != LV_DrawPlaybackMgr::State::FinishPlaying) return;
  // Set only after the early returns above, because the scheduled action is what clears it; a
  // return with the lock held would block later saves.
  m_IsLock = true;
  const std::string name = picNameID;  // the scheduled save keeps its own name
  CoroutineCtr::DelayDoActionNextFrame([name, useWaterMark] {
    PicSaver* self = Instance();
    // Unlocking comes first, so a missing playback texture, on which SaveRT returns early, cannot
    // leave saves blocked.
    self->m_IsLock = false;
    self->currentPicNameID = name;
    self->SaveRT(LV_DrawPlaybackHelper::GetPlaybackTexture(), useWaterMark);
  });
}

void PicSaver::SaveLongPictureToPhotoAlbum(const std::string& left, const std::string& right) {
  if (left.empty() || right.empty() || !StorageName::Check(right, "PicSaver: SaveLongPictureToPhotoAlbum()")) return;
  // The right half's id alone decides the watermark of the joined picture.
  SaveLongPictureToPhotoAlbum(left, right, !DataHelper::IsPictureHasRemoveWatermark(right), false);
}

void PicSaver::SaveChatLongPictureToPhotoAlbum(const std::string& left, const std::string& right) {
  if (left.empty() || right.empty() || !StorageName::Check(right, "PicSaver: SaveChatLongPictureToPhotoAlbum()"))
    return;
  SaveLongPictureToPhotoAlbum(left, right, !DataHelper::IsPictureHasRemoveWatermark(right), true);
}

void PicSaver::SaveLongPictureToPhotoAlbum(const std::string& left, const std::string& right, bool useWaterMark,
                                           bool useChatMark) {
  if (left.empty() || right.empty() || m_IsLock) return;
  if (!StorageName::Check(left, "PicSaver: SaveLongPictureToPhotoAlbum()") ||
      !StorageName::Check(right, "PicSaver: SaveLongPictureToPhotoAlbum()"))
    return;
  // The ids are joined without a separator: "a1" and "a2" are saved as "a1a2".
  currentPicNameID = left + right;
  engine::Texture2DPtr tex = DataManager::LoadLongPictureImmediateNotCache(left, right, PicTextureType::Paint_High);
  if (!tex) return;
  if (ChatWaterMark* bubble = useChatMark ? ChatWaterMark::Instance() : nullptr) bubble->PaintOnTexture2D(tex);
  SaveTexture2D(tex, useWaterMark);
  tex->Destroy();
}

void PicSaver::SaveTexture2D(const engine::Texture2DPtr& tex, bool useWaterMark) {
  if (!tex) return;
  // A std::exception from the stamp or the saver ends here, so the callers still reach their
  // tex->Destroy().
  try {
    if (useWaterMark && LV_DrawWM::Instance()->ShouldUseWaterMark()) LV_DrawWM::Instance()->PaintOnTexture2D(tex);
    _DoSaveTexToPhotoAlbum(tex, currentPicNameID);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("PaintPicSaver: SaveTexture2D(): _DoSaveTexToPhotoAlbum(): error! msg = ") + e.what());
  }
}

std::pair<int, int> PicSaver::ReplaySaveSize(int width, int height) {
  if (width <= 0 || height <= 0) return {kReplaySaveSide, kReplaySaveSide};
  // Fits the longer side to 1024, enlarging or shrinking: 2048 x 1536 has scale 0.5 and gives 1024
  // x 768, 512 x 256 has scale 2 and gives 1024 x 512. The minimum of 1 is for very thin sizes: at
  // 4000 x 1 the height is 0.256, which would round to 0.
  const double scale = static_cast<double>(kReplaySaveSide) / std::max(width, height);
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

void PicSaver::SaveRT(const engine::RenderTargetPtr& rt, bool useWaterMark) {
  if (!rt) return;
  engine::Texture2DPtr tex;
  if (useWaterMark && LV_DrawWM::Instance()->ShouldUseWaterMark()) {
    tex = LV_DrawWM::Instance()->PaintFromRT(rt);
  } else {
    const auto [w, h] = ReplaySaveSize(rt->width(), rt->height());
    tex = TextureHelper::CreateFromRT(rt, w, h);
  }
  if (!tex) return;
  try {
    _DoSaveTexToPhotoAlbum(tex, currentPicNameID);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("PaintPicSaver: SaveRT(): _DoSaveTexToPhotoAlbum(): error! msg = ") + e.what());
  }
  tex->Destroy();
}

void PicSaver::_DoSaveTexToPhotoAlbum(const engine::Texture2DPtr& tex, const std::string& name) {
  ThirdSaveMgr* saver = ThirdSaveMgr::Instance();
  if (!saver) {
    LOG_ERROR("PicSaver: no album save manager; " + name + " is not saved");
    return;
  }
  // Both save paths destroy the texture soon after this returns, so the saver must be done with
  // the raw pointer by then.
  saver->SaveToGallery(tex.get(), name);
}

void PicSaver::Connect() {
  GameHelper::Album::Get().savePicture = [](const std::string& pic) { Instance()->SavePictureToPhotoAlbum(pic); };
  GameHelper::Album::Get().saveChatPicture = [](const std::string& pic) {
    Instance()->SaveChatPictureToPhotoAlbum(pic);
  };
}
