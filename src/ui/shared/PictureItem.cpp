/*
 * An item is set up once, by Awake or Init, which hooks its button to the click path. A load then
 * runs from StartLoad through the picture loader to __FinishLoadPicture, which swaps the loading
 * image for the texture and reports the result. picName identifies the current load, so a callback
 * for another name is dropped without a report. Component accessors look up their component on
 * first use and keep a handle to it.
 */
#include "ui/shared/PictureItem.h"

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "storage/LV_PicExtension.h"

void PictureItem::Awake() { RunInitOnce(); }
void PictureItem::Init() { RunInitOnce(); }

void PictureItem::RunInitOnce() {
  if (_isInit) return;
  // Set before OnInit, so a nested Init call from a subclass's hook cannot add the click listener
  // twice.
  _isInit = true;
  OnInit();
}

engine::CanvasGroup* PictureItem::canvasGroup() {
  if (!m_canvasGroup.Get()) {
    m_canvasGroup = GetComponent<engine::CanvasGroup>();
    // The group is added when the object has none, so callers can set alpha without preparing the
    // template.
    if (!m_canvasGroup.Get()) m_canvasGroup = sceneObject()->AddComponent<engine::CanvasGroup>();
  }
  return m_canvasGroup.Get();
}

engine::RectTransform* PictureItem::rectTransform() {
  if (!m_rectTransform.Get()) m_rectTransform = GetComponent<engine::RectTransform>();
  return m_rectTransform.Get();
}

engine::Button* PictureItem::btn() {
  // The flag remembers a failed search too: a button added after the first call is not found.
  // rectTransform() by contrast searches again while its handle is empty.
  if (!m_btnLooked) {
    m_btnLooked = true;
    m_btn = GetComponent<engine::Button>();
  }
  return m_btn.Get();
}

bool PictureItem::isShown() const { return sceneObject()->ActiveSelf(); }

void PictureItem::OnInit() {
  if (engine::Button* b = btn()) {
    engine::Handle<PictureItem> self(this);
    b->on_click.Add([self] {
      if (PictureItem* item = self.Get()) item->__OnBtnClick();
    });
  }
}

void PictureItem::__OnBtnClick() {
  OnBtnClick();
  if (clickHandler) clickHandler(this);
}

void PictureItem::Show() { sceneObject()->SetActive(true); }
void PictureItem::Hide() { sceneObject()->SetActive(false); }

void PictureItem::Dispose() {
  LV_PicExtension::SetTexture(rawImage.Get(), nullptr);
  transform()->SetParent(nullptr, engine::Keep::World);
  engine::Destroy(sceneObject());
}

void PictureItem::LoadPicture(const std::string& pictureName, LV_LoadSort priority) {
  StartLoad(pictureName, priority, false);
}

void PictureItem::StartLoad(const std::string& pictureName, LV_LoadSort priority, bool usePriority) {
  // The name and the loading state are set before the load starts; a callback that ran at once
  // would otherwise fail the name check or have its picture hidden again.
  picName = pictureName;
  if (engine::RawImage* view = rawImage.Get()) view->sceneObject()->SetActive(false);
  if (engine::Image* loading = loadingImg.Get()) loading->sceneObject()->SetActive(true);
  engine::Handle<PictureItem> self(this);
  const std::string bound = pictureName;
  auto done = [self, bound](engine::Texture2DPtr tex, PicTextureType type) {
    PictureItem* item = self.Get();
    if (!item || item->picName != bound) return;
    item->__FinishLoadPicture(tex, type);
  };
  if (usePriority)
    LV_PicExtension::LoadPictureSmart(rawImage.Get(), pictureName, PicSourceType::Default, priority, done);
  else LV_PicExtension::LoadPictureSmart(rawImage.Get(), pictureName, PicSourceType::Default, done);
}

void PictureItem::__FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType) {
  if (tex) {
    LV_PicExtension::SetTexture(rawImage.Get(), tex);
    if (engine::RawImage* view = rawImage.Get()) view->sceneObject()->SetActive(true);
    if (engine::Image* loading = loadingImg.Get()) loading->sceneObject()->SetActive(false);
  }
  // Runs for failed loads as well, with false; the loading image then stays up.
  if (finishPicLoadHandle) finishPicLoadHandle(static_cast<bool>(tex));
}
