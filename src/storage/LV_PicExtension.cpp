/*
 * Routes picture requests for a raw-image view to the LV_ImgLoadAgent component on that view. The
 * overloads fill in a default priority or a pair of texture kinds and end in either one plain load
 * or LoadSmart, which asks for a first kind and falls back to a second. SetTexture is the separate
 * last step: it tells the agent, then the view, then, on request, the size adaptor.
 */
#include "storage/LV_PicExtension.h"

#include "engine/canvas/raw_image.h"
#include "engine/core/handle.h"
#include "framework/LVMETHODExt.h"
#include "storage/LV_ImgLoadAgent.h"
#include "framework/resources/LV_TextureSizeAdaptor.h"

namespace {

// The null test has to come first because the other two call through the pointer. The scene object
// is required since SetTexture looks up a component on it without a further check.
bool Usable(const engine::RawImage* view) { return view && !view->IsPendingDestroy() && view->sceneObject(); }

LV_ImgLoadAgent* AgentOf(engine::RawImage* view) {
  LV_ImgLoadAgent* agent = LVMETHODExt::GetOrAddComponent<LV_ImgLoadAgent>(view);
  // Runs on every lookup, so an agent just added and one already on the view take the same path,
  // and callers need no setup step.
  if (agent) agent->InitIfNeed();
  return agent;
}

}  // namespace

void LV_PicExtension::LoadPicture(engine::RawImage* view, const std::string& picNameID, PicTextureType tType,
                                  PicSourceType sType, OnTexture onFinish) {
  LoadPicture(view, picNameID, tType, sType, LV_LoadSort::Normal, std::move(onFinish));
}

void LV_PicExtension::LoadPicture(engine::RawImage* view, const std::string& picNameID, PicTextureType tType,
                                  PicSourceType sType, LV_LoadSort priority, OnTexture onFinish) {
  if (!Usable(view)) return;
  if (LV_ImgLoadAgent* agent = AgentOf(view))
    agent->LoadPicture(picNameID, tType, sType, priority, std::move(onFinish));
}

void LV_PicExtension::LoadSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                LV_LoadSort priority, PicTextureType painted, PicTextureType lineArt,
                                OnTextureKind onFinish) {
  if (!Usable(view)) return;
  LV_ImgLoadAgent* agent = AgentOf(view);
  if (!agent) return;
  // The fallback asks this handle for the agent again instead of keeping the raw pointer.
  engine::Handle<LV_ImgLoadAgent> self(agent);
  agent->LoadPicture(picNameID, painted, sType, priority,
                     [self, picNameID, sType, priority, painted, lineArt, onFinish](engine::Texture2DPtr texture) {
                       if (texture) {
                         // A hit ends the search: with Paint_Low and NoPaint_Low it reports
                         // Paint_Low, and the line art is not requested.
                         if (onFinish) onFinish(std::move(texture), painted);
                         return;
                       }
                       LV_ImgLoadAgent* a = self.Get();
                       // With the agent gone the chain stops without calling onFinish, so callers
                       // cannot count on a callback for each request.
                       if (!a) return;
                       a->LoadPicture(picNameID, lineArt, sType, priority, [onFinish, lineArt](engine::Texture2DPtr t) {
                         // This is the last try, so its result is passed on as it is; the callback
                         // has to cope with a null texture.
                         if (onFinish) onFinish(std::move(t), lineArt);
                       });
                     });
}

void LV_PicExtension::LoadPictureSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                       LV_LoadSort priority, OnTextureKind onFinish) {
  LoadSmart(view, picNameID, sType, priority, PicTextureType::Paint_Low, PicTextureType::NoPaint_Low,
            std::move(onFinish));
}

void LV_PicExtension::LoadPictureSmart(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                       OnTextureKind onFinish) {
  LoadPictureSmart(view, picNameID, sType, LV_LoadSort::Normal, std::move(onFinish));
}

void LV_PicExtension::LoadPictureSmartMiddle(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                             OnTextureKind onFinish) {
  // The forwarded call uses the same Middle pair and differs only in taking a priority.
  LoadPictureSmartHighMiddle(view, picNameID, sType, LV_LoadSort::Normal, std::move(onFinish));
}

void LV_PicExtension::LoadPictureSmartHighMiddle(engine::RawImage* view, const std::string& picNameID,
                                                 PicSourceType sType, LV_LoadSort priority, OnTextureKind onFinish) {
  LoadSmart(view, picNameID, sType, priority, PicTextureType::Paint_Middle, PicTextureType::NoPaint_Middle,
            std::move(onFinish));
}

void LV_PicExtension::LoadPictureSmartHigh(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                           LV_LoadSort priority, OnTextureKind onFinish) {
  LoadSmart(view, picNameID, sType, priority, PicTextureType::Paint_High, PicTextureType::NoPaint_High,
            std::move(onFinish));
}

void LV_PicExtension::LoadPictureSmartHigh(engine::RawImage* view, const std::string& picNameID, PicSourceType sType,
                                           OnTextureKind onFinish) {
  LoadPictureSmartHigh(view, picNameID, sType, LV_LoadSort::Normal, std::move(onFinish));
}

void LV_PicExtension::SetTexture(engine::RawImage* view, const engine::Texture2DPtr& texture,
                                 bool tryAdaptTextureSize) {
  if (!Usable(view)) return;
  // The agent is told before the view changes, also for a null texture. A missing agent does not
  // keep the view from being updated.
  if (LV_ImgLoadAgent* agent = AgentOf(view)) agent->OnSetTexture(texture);
  view->set_texture(texture);
  if (!tryAdaptTextureSize) return;
  if (auto* adaptor = view->sceneObject()->GetComponent<LV_TextureSizeAdaptor>()) {
    if (texture) {
      adaptor->AdaptTextureSize(texture->width(), texture->height());
    } else {
      // Without a texture there is no size to read, so the adaptor gets a fixed 100 by 100.
      adaptor->AdaptTextureSize(100, 100);
    }
  }
}
