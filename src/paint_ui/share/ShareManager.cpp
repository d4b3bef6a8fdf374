/*
 * Prepares pictures and videos for the SDK's share calls. A single picture travels as bytes
 * through the optional stamps into a temp cache file whose path is shared; a long picture is
 * stamped the same way but handed over as a texture. A video is built by the SDK from recorded
 * frames, and its replies come back through the host callbacks to the two stored listeners.
 * Connect puts these operations behind the share facade and ties cached videos to the painting
 * events that make them stale.
 */
#include "paint_ui/share/ShareManager.h"

#include <nlohmann/json.hpp>

#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/GameHelper.h"
#include "app_shell/GameManager.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/share/ChatWaterMark.h"
#include "paint_ui/share/LV_DrawWM.h"
#include "storage/PathDefine.h"
#include "storage/StorageName.h"

namespace {

// The clean-up connections live in a function static and not in a manager, so the static Connect
// can reset them and they do not depend on an instance.
std::vector<engine::ScopedConnection>& Listeners() {
  static std::vector<engine::ScopedConnection> listeners;
  return listeners;
}

// The extra flag tells a real false from a result that means nothing here: Cancel returns false
// with known true, while a value outside the three returns false with known false.
bool ResultToBool(SDK::ShareResult r, bool* known) {
  *known = r == SDK::ShareResult::Success || r == SDK::ShareResult::Failed || r == SDK::ShareResult::Cancel;
  return r == SDK::ShareResult::Success;
}

std::function<void(SDK::ShareResult)> AsBool(ShareManager::Done onFinish) {
  return [onFinish = std::move(onFinish)](SDK::ShareResult r) {
    bool known = false;
    const bool ok = ResultToBool(r, &known);
    // An unknown result leaves onFinish uncalled, so a caller cannot count on one reply for each
    // share.
    if (known && onFinish) onFinish(ok);
  };
}

// Decodes into a small ARGB32 texture (resized by the decode), stamps, encodes; the input when anything fails.
template <class Stamp>
std::vector<std::uint8_t> Restamp(const std::vector<std::uint8_t>& bytes, Stamp&& stamp) {
  if (bytes.empty()) return bytes;
  engine::Texture2DPtr tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false);
  if (!tex || !tex->LoadImage(bytes)) {
    LOG_WARNING("ShareManager: the picture cannot be decoded; it is shared without the stamp");
    return bytes;
  }
  // A stamp that returns false gives an empty png, and so does an encoder that yields nothing;
  // both end in the original bytes being returned below.
  std::vector<std::uint8_t> png = stamp(tex) ? tex->EncodeToPNG() : std::vector<std::uint8_t>();
  tex->Destroy();
  return png.empty() ? bytes : png;
}

}  // namespace

void ShareManager::OnInit() { ListenToTheHost(); }

// The SDK manager's video replies come to this manager. Asked again at every build: a new manager (a new world, the
// desktop one) starts without listeners.
void ShareManager::ListenToTheHost() {
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (!sdk) return;
  // These are assignments, so asking again before each build replaces the callbacks instead of
  // adding more. InstanceNotAutoCreate keeps a late reply from creating a manager just to receive
  // it.
  sdk->CreateVideoProgressCallback = [](float p) {
    if (ShareManager* m = InstanceNotAutoCreate()) m->OnCreateVideoProgressCallback(p);
  };
  sdk->CreateVideoResultCallback = [](bool ok) {
    if (ShareManager* m = InstanceNotAutoCreate()) m->OnCreateVideoResultCallback(ok);
  };
}

std::string ShareManager::SharePicturePath(const std::string& picNameID, bool chat) {
  if (!StorageName::Check(picNameID, "ShareManager: picture")) return {};
  return PathDefine::GetTempCacheFilePath(picNameID + (chat ? "_chat.png" : ".png"));
}

bool ShareManager::IsVideoExist(const std::string& picNameID) const {
  if (picNameID.empty() || !StorageName::Check(picNameID, "ShareManager: IsVideoExist()")) return false;
  const std::string path = PathDefine::GetVideoCachePath(picNameID + ".mp4");
  return !path.empty() && engine::files::Exists(path);
}

void ShareManager::DeleteVideo(const std::string& picNameID) {
  if (picNameID.empty() || !StorageName::IsValid(picNameID)) return;
  const std::string path = PathDefine::GetVideoCachePath(picNameID + ".mp4");
  // A missing file is an ordinary case: CreateVideo and the clean-up listeners call this without
  // testing for one first.
  if (path.empty() || !engine::files::Exists(path)) return;
  if (engine::files::DeleteFile(path))
    LOG_INFO("ShareManager: the video of " + picNameID + " is gone with its painting");
}

std::string ShareManager::EndingSettings(bool wallpaper) {
  // The ordered form keeps the keys in the order they are added. A wallpaper gets only the frame
  // rate and the name prefix; another picture gets the image folder and the last frame's time
  // ahead of them.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (!wallpaper) {
    j["EndingImageFolder"] = PathDefine::GetVideoFrameEndingFolderPath();
    // Widening to double keeps the float's rounding, so the text holds about 1.39999998 and not
    // 1.4.
    j["LastFrameStayTime"] = static_cast<double>(kLastFrameStayTime);
  }
  j["EndingFPS"] = kEndingFps;
  j["EndingImageNamePrefix"] = kEndingImageNamePrefix;
  return j.dump();
}

void ShareManager::CreateVideo(const std::string& picNameID, std::function<void(float)> progressCallback,
                               Done finishCallback) {
  if (picNameID.empty()) return;
  if (!StorageName::Check(picNameID, "ShareManager: CreateVideo()")) return;
  // Both listeners are stored before the build starts, so a reply that comes during
  // sdk->CreateVideo already finds them. The finish callback of a build still running is dropped
  // here without being called.
  m_CreateVideo_ProgressCallback = std::move(progressCallback);
  m_CreateVideo_FinishCallback = std::move(finishCallback);
  ListenToTheHost();
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (!sdk) return;
  // A build that fails must leave no old file that IsVideoExist would take for this one.
  DeleteVideo(picNameID);
  // The frame folder is not tied to the id, only the output file is, so the folder must already
  // hold this picture's frames when the build is asked for.
  sdk->CreateVideo(PathDefine::GetVideoRecordFrameCacheFolderPath(), PathDefine::GetVideoCachePath(picNameID + ".mp4"),
                   kVideoFps, EndingSettings(DataHelper::IsWallpaperPic(picNameID)));
}

void ShareManager::OnCreateVideoProgressCallback(float progress) {
  if (m_CreateVideo_ProgressCallback) m_CreateVideo_ProgressCallback(progress);
}

void ShareManager::OnCreateVideoResultCallback(bool success) {
  // The callback is moved out and both fields are cleared before it runs, so it may itself call
  // CreateVideo without the new listeners being wiped here. The explicit nullptr matters because a
  // moved-from std::function is left in an unspecified state.
  Done finish = std::move(m_CreateVideo_FinishCallback);
  m_CreateVideo_FinishCallback = nullptr;
  m_CreateVideo_ProgressCallback = nullptr;
  if (finish) finish(success);
}

void ShareManager::ShareVideoToSocial(const std::string& picNameID, Done onFinish) {
  if (picNameID.empty() || !StorageName::Check(picNameID, "ShareManager: ShareVideoToSocial()")) return;
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (!sdk) return;
  // The path is passed on without a look at the file; IsVideoExist is the test for that.
  sdk->ShareVideo(PathDefine::GetVideoCachePath(picNameID + ".mp4"), AsBool(std::move(onFinish)));
}

void ShareManager::SharePicToSocial(const std::string& picNameID, bool useChatWaterMark, Done onFinish) {
  if (picNameID.empty() || !StorageName::Check(picNameID, "ShareManager: SharePicToSocial()")) return;
  SharePicToSocial(picNameID, !DataHelper::IsPictureHasRemoveWatermark(picNameID), useChatWaterMark,
                   std::move(onFinish));
}

void ShareManager::SharePicToSocial(const std::string& picNameID, bool useWaterMark, bool useChatWaterMark,
                                    Done onFinish) {
  if (picNameID.empty() || !StorageName::Check(picNameID, "ShareManager: SharePicToSocial()")) return;
  // The stored bytes are loaded, not a texture, so a picture that needs no stamp goes out without
  // being decoded and encoded again.
  std::optional<engine::Bytes> bytes = DataManager::LoadPictureBytesImmediate(picNameID, PicTextureType::Paint_High);
  if (!bytes) {
    LOG_WARNING("ShareManager: no painted picture of " + picNameID + " to share");
    return;
  }
  _DoSharePicToSocial(picNameID, std::move(*bytes), useWaterMark, useChatWaterMark, std::move(onFinish));
}

void ShareManager::_DoSharePicToSocial(const std::string& picNameID, std::vector<std::uint8_t> bytes, bool useWaterMark,
                                       bool useChatWaterMark, Done onFinish) {
  if (picNameID.empty() || bytes.empty()) return;
  const std::string target = SharePicturePath(picNameID, useChatWaterMark);
  if (target.empty()) return;
  // The watermark goes on before the bubble, the reverse of PicSaver's order. Each stamp is a full
  // decode and encode of its own, and a failed one gives its input back, so the share goes on
  // without that stamp.
  if (useWaterMark && LV_DrawWM::Instance()->ShouldUseWaterMark()) bytes = PaintWaterMark(bytes);
  if (useChatWaterMark) bytes = PaintChatWaterMark(bytes);
  // The SDK is given only a path, so the file has to be in place before the call; a failed write
  // ends the share here.
  if (!engine::files::CreateDirectories(engine::files::Parent(target)) || !engine::files::WriteDurable(target, bytes)) {
    LOG_ERROR("ShareManager: cannot write " + target);
    return;
  }
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (sdk) sdk->SharePicture(target, AsBool(std::move(onFinish)));
}

void ShareManager::ShareLongPicToSocial(const std::string& left, const std::string& right, bool useChatWaterMark,
                                        Done onFinish) {
  if (!StorageName::Check(left, "ShareManager: ShareLongPicToSocial()") ||
      !StorageName::Check(right, "ShareManager: ShareLongPicToSocial()"))
    return;
  // As with album saves, the right half's record decides the watermark for the whole picture.
  ShareLongPicToSocial(left, right, !DataHelper::IsPictureHasRemoveWatermark(right), useChatWaterMark,
                       std::move(onFinish));
}

void ShareManager::ShareLongPicToSocial(const std::string& left, const std::string& right, bool useWaterMark,
                                        bool useChatWaterMark, Done onFinish) {
  if (!StorageName::Check(left, "ShareManager: ShareLongPicToSocial()") ||
      !StorageName::Check(right, "ShareManager: ShareLongPicToSocial()"))
    return;
  // The halves arrive already joined, so each stamp is applied once to the whole picture and not
  // to each half.
  std::optional<engine::Bytes> bytes =
      DataManager::LoadLongPictureBytesImmediateNotCache(left, right, PicTextureType::Paint_High);
  if (!bytes || bytes->empty()) return;
  std::vector<std::uint8_t> stamped = std::move(*bytes);
  if (useWaterMark && LV_DrawWM::Instance()->ShouldUseWaterMark()) stamped = PaintWaterMark(stamped);
  if (stamped.empty()) return;
  if (useChatWaterMark) stamped = PaintChatWaterMark(stamped);
  if (stamped.empty()) return;
  engine::Texture2DPtr tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, left + right);
  if (!tex || !tex->LoadImage(stamped)) {
    if (tex) tex->Destroy();
    return;
  }
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (sdk) sdk->SharePictureForLongPic(tex.get(), AsBool(std::move(onFinish)));  // encodes it at once
  tex->Destroy();
}

std::vector<std::uint8_t> ShareManager::PaintWaterMark(const std::vector<std::uint8_t>& bytes) {
  return Restamp(bytes, [](const engine::Texture2DPtr& tex) { return LV_DrawWM::Instance()->PaintOnTexture2D(tex); });
}

std::vector<std::uint8_t> ShareManager::PaintChatWaterMark(const std::vector<std::uint8_t>& bytes) {
  return Restamp(bytes, [](const engine::Texture2DPtr& tex) {
    ChatWaterMark* bubble = ChatWaterMark::Instance();
    // A missing bubble counts as a failed stamp, and Restamp then returns the picture unchanged.
    return bubble && bubble->PaintOnTexture2D(tex);
  });
}

void ShareManager::Connect() {
  auto& share = GameHelper::Share::Get();
  // The facade's entries ask for the instance on each call, so they hold no pointer that could
  // outlive a manager.
  share.isVideoExist = [](const std::string& pic) { return Instance()->IsVideoExist(pic); };
  share.createVideo = [](const std::string& pic, std::function<void(float)> progress, Done finish) {
    Instance()->CreateVideo(pic, std::move(progress), std::move(finish));
  };
  share.shareVideoToSocial = [](const std::string& pic, Done done) {
    Instance()->ShareVideoToSocial(pic, std::move(done));
  };
  share.sharePicToSocial = [](const std::string& pic, bool chat, Done done) {
    Instance()->SharePicToSocial(pic, chat, std::move(done));
  };
  share.shareLongPicToSocial = [](const std::string& left, const std::string& right, bool chat, Done done) {
    Instance()->ShareLongPicToSocial(left, right, chat, std::move(done));
  };
  share.prepareChatBubble = [](const TalkTextPosData& layout, const engine::RectTransform* item,
                               const engine::RectTransform* picture, const std::string& text) {
    // This prepares the same ChatWaterMark singleton that PaintChatWaterMark stamps with, so it
    // belongs before a share that asks for the bubble.
    ChatWaterMark* bubble = ChatWaterMark::Instance();
    return bubble && bubble->ProcessCurrentRT2WaterMark(layout, item, picture, text);
  };
  // The step only asks for the instance so that it exists; the result is dropped.
  GameManager::Hooks::Get().initShareManager = [] { Instance(); };
  // A cached video belongs to one painting: finishing it anew, restarting or deleting it drops the video.
  auto& listeners = Listeners();
  // Dropping the old scoped connections first lets Connect run again without an event reaching two
  // listeners.
  listeners.clear();
  // DeleteVideo is static, so neither clean-up listener needs or creates a manager; an event
  // without arguments is ignored.
  listeners.push_back(GameResponse::Paint::onFinishAllPaint.Connect([](std::shared_ptr<FinishAllPaintArgs> a) {
    if (a) DeleteVideo(a->picNameID);
  }));
  listeners.push_back(UIBridge::onAfterDeletePicture.Connect([](std::shared_ptr<DeletePictureArgs> a) {
    if (a) DeleteVideo(a->picName);
  }));
}
