/*
 * Lets the player pick a pattern and a colour, each held as an index into a fixed table that also
 * gives the button at the same position its look. OnInit collects and dresses the buttons; before
 * each show the stored name and colour are turned back into indices. Clicks go through ChooseStyle
 * and ChooseColor, which move a frame and refresh the example image. Until Confirm writes to
 * GlobalData and raises the event, the choice lives only in the two indices, so the next show
 * replaces an unconfirmed one.
 */
#include "paint_ui/windows/LV_DrawHighlightImg.h"

#include <utility>

#include "ads_analytics/StatisticsHelper.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GlobalData.h"
#include "framework/LVMETHODExt.h"
#include "framework/hubs/UIAction.h"
#include "ui/LV_TweenTool.h"

namespace {

constexpr const char* kAtlas = "ui_main";

// Children without a Button are skipped, so an index in the result counts buttons, not children.
// That index is what pairs a button with its table entry.
std::vector<engine::Handle<engine::Button>> ButtonsUnder(engine::RectTransform* root) {
  std::vector<engine::Handle<engine::Button>> out;
  if (!root) return out;
  for (engine::Transform* child : root->transform()->children())
    if (auto* button = child->sceneObject()->GetComponent<engine::Button>()) out.emplace_back(button);
  return out;
}

// A pattern button shows its pattern on a child "Picture", so that the selection frame can sit behind it; a button
// without one shows it itself.
engine::Image* PictureOf(engine::Button* button) {
  if (!button) return nullptr;
  for (engine::Transform* child : button->transform()->children())
    if (child->sceneObject()->name() == "Picture")
      if (auto* image = child->sceneObject()->GetComponent<engine::Image>()) return image;
  // Also reached when a "Picture" child exists but carries no Image.
  return button->sceneObject()->GetComponent<engine::Image>();
}

bool SameColour(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Squared distance over the four channels, so the colours may differ by less than 0.00001 in
  // all. With channels scaled to 0..1, one 8-bit step is 1/255, about 0.0039, and its square of
  // 0.000015 is far above the limit: rounding passes, a neighbouring shade does not.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The frame moves onto the chosen button: behind its picture (first child) or in front of it (last child).
void PutFrameOn(engine::RectTransform* frame, engine::Button* button, bool inFront) {
  if (!frame || !button) return;
  engine::Transform* t = frame->transform();
  (void)t->SetParent(button->transform(), engine::Keep::Local);
  if (inFront) t->SetAsLastSibling();
  else t->SetSiblingIndex(0);
  // Set after the change of parent, since both values are relative to the button: the frame sits 4
  // units above its origin at normal size, whichever button it came from.
  t->SetLocalPosition({0.f, 4.f, 0.f});
  t->SetLocalScale(engine::Vector3::One());
}

}  // namespace

// The name itself is what gets stored, not its index. Reordering the entries keeps a player's
// choice, while renaming one sends its users back to entry 0 at the next show.
const std::array<std::string, LV_DrawHighlightImg::kTextureCount> LV_DrawHighlightImg::textureNames = {
    "Highlight_1", "Highlight_2", "Highlight_3", "Highlight_4",  "Highlight_5", "Highlight_6",
    "Highlight_7", "Highlight_8", "Highlight_9", "Highlight_10", "Highlight_11"};

// The colour value is stored too, so changing an entry makes a stored old value match nothing and
// the first colour is chosen instead.
const std::array<engine::Color32, LV_DrawHighlightImg::kColorCount> LV_DrawHighlightImg::colors = {{
    {0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xED, 0x78, 0xFF},
    {0xFF, 0xAE, 0x93, 0xFF},
    {0xFF, 0x8C, 0xD0, 0xFF},
    {0x97, 0x89, 0xFE, 0xFF},
    {0xD6, 0x89, 0xFE, 0xFF},
    {0xFF, 0x79, 0x79, 0xFF},
    {0x89, 0xB2, 0xFE, 0xFF},
    {0x4C, 0xEB, 0xCA, 0xFF},
    {0x7B, 0xD7, 0x6A, 0xFF},
    {0xFF, 0xD8, 0xEE, 0xFF},
    {0x89, 0xE4, 0xFE, 0xFF},
    {0xD9, 0xDE, 0xEC, 0xFF},
}};

void LV_DrawHighlightImg::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LV_DrawHighlightImg::OnInit() {
  m_styleBtns = ButtonsUnder(styleRoot.Get());
  m_colorBtns = ButtonsUnder(colorRoot.Get());
  if (m_styleBtns.size() != textureNames.size() || m_colorBtns.size() != colors.size())
    LOG_WARNING("LV_DrawHighlightImg: the template has " + std::to_string(m_styleBtns.size()) + " pattern and " +
                std::to_string(m_colorBtns.size()) + " colour buttons; only those in both tables are used");
  // The bound on both sizes lets a template with too few or too many buttons work: surplus buttons
  // keep the sprite they came with.
  for (size_t k = 0; k < m_styleBtns.size() && k < textureNames.size(); ++k)
    if (engine::Image* image = PictureOf(m_styleBtns[k].Get()))
      (void)LVMETHODExt::SetSprite(image, textureNames[k], kAtlas);
  // Entry 0 is plain white, and its button is drawn in kFirstColorButtonTint instead. Only the
  // button differs; the example and the stored value use the table's white.
  for (size_t k = 0; k < m_colorBtns.size() && k < colors.size(); ++k)
    if (engine::Button* b = m_colorBtns[k].Get())
      if (auto* image = b->sceneObject()->GetComponent<engine::Image>())
        image->set_color(engine::Color::From32(k == 0 ? kFirstColorButtonTint : colors[k]));
}

void LV_DrawHighlightImg::OnBeforeShow(const LV_WindowParamPtr&) {
  const std::string storedName = GlobalData::paintHighlightTextureName();
  // Stays 0 when the stored name is not in the table, for instance when it is empty.
  int style = 0;
  for (int k = 0; k < kTextureCount; ++k)
    if (textureNames[static_cast<size_t>(k)] == storedName) style = k;
  const engine::Color storedColour = GlobalData::paintHighlightColor();
  int colour = 0;
  for (int k = 0; k < kColorCount; ++k)
    if (SameColour(engine::Color::From32(colors[static_cast<size_t>(k)]), storedColour)) {
      colour = k;
      break;
    }
  // Going through the choosers puts the frames and the example in step with the restored indices
  // as well.
  ChooseStyle(style);
  ChooseColor(colour);
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::On,
                                     StatisticsHelper::PaintSettingViewType::texture_menu);
}

void LV_DrawHighlightImg::OnAfterHide(const LV_WindowParamPtr&) {
  StatisticsHelper::SendPaintSetting(StatisticsHelper::SettingOp::Off,
                                     StatisticsHelper::PaintSettingViewType::texture_menu);
}

void LV_DrawHighlightImg::ChooseStyle(int index) {
  // An index outside the table changes nothing. This keeps both indices valid, which UpdateExample
  // and Confirm rely on when they read the tables without a check.
  if (index < 0 || index >= kTextureCount) return;
  _choosingStyleIndex = index;
  // The table may be longer than the row of buttons; such a choice still counts and shows in the
  // example, but the frame stays where it was.
  if (static_cast<size_t>(index) < m_styleBtns.size()) PutFrameOn(styleFrame.Get(), m_styleBtns[index].Get(), false);
  UpdateExample();
}

void LV_DrawHighlightImg::ChooseColor(int index) {
  if (index < 0 || index >= kColorCount) return;
  _choosingColorIndex = index;
  if (static_cast<size_t>(index) < m_colorBtns.size()) PutFrameOn(colorFrame.Get(), m_colorBtns[index].Get(), true);
  UpdateExample();
}

void LV_DrawHighlightImg::UpdateExample() {
  engine::Image* example = exampleIma.Get();
  if (!example) return;
  (void)LVMETHODExt::SetSprite(example, textureNames[static_cast<size_t>(_choosingStyleIndex)], kAtlas);
  example->set_color(engine::Color::From32(colors[static_cast<size_t>(_choosingColorIndex)]));
}

void LV_DrawHighlightImg::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  // Buttons are matched by their scene object, not by name, so pattern and colour buttons may have
  // any name. A surplus button matches here too and is then turned away by the chooser's range
  // check.
  for (size_t k = 0; k < m_styleBtns.size(); ++k)
    if (engine::Button* b = m_styleBtns[k].Get(); b && b->sceneObject() == button)
      return ChooseStyle(static_cast<int>(k));
  for (size_t k = 0; k < m_colorBtns.size(); ++k)
    if (engine::Button* b = m_colorBtns[k].Get(); b && b->sceneObject() == button)
      return ChooseColor(static_cast<int>(k));
  if (button->name() == "CloseBtn") Hide();
  else if (button->name() == "ConfirmBtn") Confirm();
}

void LV_DrawHighlightImg::Confirm() {
  const std::string name = textureNames[static_cast<size_t>(_choosingStyleIndex)];
  const engine::Color colour = engine::Color::From32(colors[static_cast<size_t>(_choosingColorIndex)]);
  // Both values are stored before the event is raised, so a listener that reads GlobalData already
  // finds the new choice.
  GlobalData::setPaintHighlightTextureName(name);
  GlobalData::setPaintHighlightColor(colour);
  RaiseEvent(UIAction::onPaintHighlightTextureSelect, [&](PaintHighlightTextureSelectArgs& a) {
    a.paintHighlightTextureColor = colour;
    a.paintHighlightTextureName = name;
  });
  Hide();
  StatisticsHelper::Send_PaintHighlightTextureChangeProperty(name);
  StatisticsHelper::Send_PaintHighlightColorChangeProperty(colour.r, colour.g, colour.b, colour.a);
}

void LV_DrawHighlightImg::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  // Nothing here calls onComplete; it is handed to the tween tool along with the panel, which is
  // null when the template has none.
  LV_TweenTool::PopupOpen2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_DrawHighlightImg::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* p = panel.Get();
  LV_TweenTool::PopupClose2(p ? p->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
