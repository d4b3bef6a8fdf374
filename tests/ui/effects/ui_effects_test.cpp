/*
 * Drives the UI effect components through a simulated world and reads back what reached their
 * materials, keywords and graphics. The usual path starts with a helper that puts an image cell
 * under the UI root; a setter then changes the effect, a stepped frame lets the UI camera draw,
 * and the test reads the material. Most setters only mark the effect, so a check placed before the
 * frame sees the old value and one placed after it the new one. Where a repeated write would leave
 * the same value, applyCount tells it from a skipped one. Later tests step the same world for
 * particle effects, which switch their own object off, and for the glass, which logs errors and
 * samples a copy of the UI image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_stage.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"
#include "ui/LV_CornerRadius.h"
#include "ui/effects/LVGray.h"
#include "ui/effects/LVHSV.h"
#include "ui/effects/LVMask.h"
#include "ui/effects/LVProgressMask.h"
#include "ui/effects/LV_AUIEffect.h"
#include "ui/effects/LV_ColorReplacement.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"
#include "ui/effects/LV_FlowLight.h"
#include "ui/effects/LV_FlowLightProcedural.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"
#include "ui/effects/LV_UIEffectRenderSort.h"
#include "ui/effects/LV_UIFillAmount.h"
#include "ui/effects/LV_UIGlass.h"
#include "ui/effects/UIToColor.h"
#include "ui/effects/UiEffectPrograms.h"
#include "ui/window_test_support.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// A UI root with its camera through the real window manager; frames render, so the UI camera raises its pre-render
// callback where the effects write their materials.
class UiEffectsTest : public ::testing::Test {
 protected:
  // The root must exist before the manager and its camera are looked up, and rendering must be on
  // before frames are stepped, because pending writes wait for the camera to draw. A failed ASSERT
  // here makes gtest skip the test body, so the tests use mgr without checking it.
  void SetUp() override {
    ui_test::MakeUIRoot();
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->uiCamera(), nullptr);
    engine::RenderStage::SetEnabled(true);
    world.StepFrame();
  }
  // The render switch and the input are global, not part of the world member, so their state would
  // otherwise carry over into the next test. gtest runs this even after a failed ASSERT in SetUp.
  void TearDown() override {
    engine::RenderStage::SetEnabled(false);
    engine::Input::instance().reset();
  }

  // An image of that size on the root canvas.
  SceneObject* Cell(const std::string& name, Vector2 size = {200, 200}) {
    SceneObject* o = SceneObject::Create(name, mgr->Root()->transform());
    o->AddComponent<engine::RectTransform>()->set_size_delta(size);
    o->AddComponent<engine::Image>();
    return o;
  }
  // The material can be read straight after this returns, with no frame in between, since the
  // effect creates it while being added. Its first write comes with the first stepped frame.
  template <class E>
  E* Effect(const std::string& name = "cell", Vector2 size = {200, 200}) {
    return Cell(name, size)->AddComponent<E>();
  }

  // gtest builds a new fixture for each test, so no scene objects are shared between tests. The
  // world exists before SetUp runs and is destroyed after TearDown.
  testing_support::TestWorld world;
  UIManager* mgr = nullptr;
};

// No frame is stepped here: clamping happens in the setter, so the getter shows it at once. The
// upper limit differs by property, for example 0.5 for innerSize but 1 for mask_amooth, and the
// cases labelled unclamped pin down that a value passes through unchanged.
TEST_F(UiEffectsTest, SettersClampAsTheirPropertiesSay) {
  struct Case {
    std::string what;
    std::function<float()> run;
    float expected;
  };
  auto* hsv = Effect<LVHSV>("hsv");
  auto* corner = Effect<LV_CornerRadius>("corner");
  auto* rect = Effect<LV_CornerRadius_Rectangle>("rect");
  auto* ring = Effect<LV_FillAmount_RoundCorner>("ring");
  auto* fill = Effect<LV_UIFillAmount>("fill");
  auto* flow = Effect<LV_FlowLightProcedural>("flow");
  auto* overlay = Effect<LV_UIDiffuseOverlay>("overlay");
  // The comma operator calls the setter first and returns the getter's value. For "hue 1.5" that
  // means set_hue(1.5), then hue() reading 1. The lambdas hold references to the local pointers
  // above, so they may only run inside this test.
  const std::vector<Case> cases = {
      {"hue 1.5", [&] { return hsv->set_hue(1.5f), hsv->hue(); }, 1.f},
      {"saturation -2", [&] { return hsv->set_saturation(-2.f), hsv->saturation(); }, 0.f},
      {"hsvColor H 1.5 kept",
       [&] {
         // Setting the whole colour skips the limit that set_hue applies: the same 1.5 reads back
         // as 1.5 here and as 1 in the first case.
         LVHSVCol c;
         c.H = 1.5f;
         return hsv->set_hsvColor(c), hsv->hue();
       },
       1.5f},
      {"innerSize 0.8", [&] { return corner->set_innerSize(0.8f), corner->innerSize(); }, 0.5f},
      {"cornerRadius -1", [&] { return corner->set_cornerRadius(-1.f), corner->cornerRadius(); }, 0.f},
      {"mask_amooth 3", [&] { return corner->set_mask_amooth(3.f), corner->mask_amooth(); }, 1.f},
      {"rectangle radius 2", [&] { return rect->set_cornerRadius(2.f), rect->cornerRadius(); }, 1.f},
      {"ring outer 1.4", [&] { return ring->SetRadius(1.4f, 0.3f), ring->outerRadius(); }, 1.f},
      {"ring start -1", [&] { return ring->SetAmount(-1.f, 0.5f), ring->startAmount(); }, 0.f},
      {"fill 1.2", [&] { return fill->SetAmount(0.f, 1.2f), fill->fillAmount(); }, 1.f},
      {"flow rotate 3 unclamped", [&] { return flow->set_rotateOffset(3.f), flow->rotateOffset(); }, 3.f},
      {"flow smooth 2", [&] { return flow->set_smooth(2.f), flow->smooth(); }, 1.f},
      {"overlay amount 4 unclamped", [&] { return overlay->set_amount(4.f), overlay->amount(); }, 4.f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.run(), c.expected) << c.what;
}

// Checks three links for each effect: the shader its material was made from, the material's name,
// and that the graphic draws with that same material.
TEST_F(UiEffectsTest, EffectsOwnANamedMaterialOfTheirProgramOnTheirGraphic) {
  struct Case {
    std::string shader, material;
    // Returns the common base, so one loop can check effects of different types. Creation waits
    // until the loop calls it, so a failed ASSERT stops before the remaining effects are built.
    std::function<LV_AUIShaderEffect*()> make;
  };
  const std::vector<Case> cases = {
      {ui_fx::kHsv, "UIHSV", [&] { return Effect<LVHSV>(); }},
      {ui_fx::kColorReplacement, "UIColorReplacement", [&] { return Effect<LV_ColorReplacement>(); }},
      {ui_fx::kDiffuseOverlay, "UIDiffuseOverlay", [&] { return Effect<LV_UIDiffuseOverlay>(); }},
      {ui_fx::kToColor, "UIToColor", [&] { return Effect<UIToColor>(); }},
      {ui_fx::kFillAmount, "UIFillAmount", [&] { return Effect<LV_UIFillAmount>(); }},
      {ui_fx::kCornerRadius, "UICornerRadius", [&] { return Effect<LV_CornerRadius>(); }},
      {ui_fx::kCornerRadiusRectangle, "UICornerRadius_Rectangle", [&] { return Effect<LV_CornerRadius_Rectangle>(); }},
      {ui_fx::kFillAmountRoundCorner, "FillAmount_RoundCorner", [&] { return Effect<LV_FillAmount_RoundCorner>(); }},
      {ui_fx::kFlowLight, "UIFlowLight", [&] { return Effect<LV_FlowLight>(); }},
      {ui_fx::kFlowLightProcedural, "UIFlowLightProcedural", [&] { return Effect<LV_FlowLightProcedural>(); }},
  };
  for (const Case& c : cases) {
    LV_AUIShaderEffect* e = c.make();
    // An ASSERT, because the next lines dereference the material.
    ASSERT_TRUE(e->material()) << c.shader;
    EXPECT_EQ(e->material()->shader()->name(), c.shader);
    EXPECT_EQ(e->material()->name(), c.material);
    // Compares the pointers and not the contents: with an equal copy on the graphic, later writes
    // by the effect would never be drawn.
    EXPECT_EQ(e->graphic()->material(), e->material()) << c.shader;
  }
}

// Covers the pending mark: setters raise it, the camera's callback writes all properties together
// and clears it, and frames without a mark write nothing.
TEST_F(UiEffectsTest, ChangesInOneFrameWriteTheMaterialOnceBeforeTheUiCameraDraws) {
  auto* hsv = Effect<LVHSV>();
  world.StepFrame();  // the start writes once
  // Kept as a baseline so that the later counts measure only the writes caused by this test's
  // changes.
  const int afterStart = hsv->applyCount();
  EXPECT_EQ(afterStart, 1);
  hsv->set_hue(0.2f);
  hsv->set_saturation(0.3f);
  hsv->set_value(0.4f);
  // The 1 is the value left by the start's write, while the component itself already holds 0.2.
  EXPECT_FLOAT_EQ(hsv->material()->GetFloat("_H"), 1.f);  // nothing written before the camera draws
  world.StepFrame();
  EXPECT_EQ(hsv->applyCount(), afterStart + 1);
  EXPECT_FLOAT_EQ(hsv->material()->GetFloat("_H"), 0.2f);
  EXPECT_FLOAT_EQ(hsv->material()->GetFloat("_S"), 0.3f);
  EXPECT_FLOAT_EQ(hsv->material()->GetFloat("_V"), 0.4f);
  world.StepFrames(3);  // clean: nothing more
  EXPECT_EQ(hsv->applyCount(), afterStart + 1);
}

// A disabled effect keeps its mark but doesn't write. The material therefore stays at 0 over two
// drawn frames, and the stored 0.6 arrives with the first frame after enabling.
TEST_F(UiEffectsTest, AChangeWhileDisabledIsWrittenAfterTheEffectIsEnabledAgain) {
  auto* to = Effect<UIToColor>();
  world.StepFrame();
  to->SetEnabled(false);
  to->set_amount(0.6f);
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(to->material()->GetFloat("_ToColorAmount"), 0.f);
  to->SetEnabled(true);
  world.StepFrame();
  EXPECT_FLOAT_EQ(to->material()->GetFloat("_ToColorAmount"), 0.6f);
  // The same value and a colour within 1e-10 mark nothing.
  const int writes = to->applyCount();
  // Both setters get what is already stored, 0.6 and the starting white, so they must not raise
  // the mark.
  to->set_amount(0.6f);
  to->set_targetColor({1, 1, 1, 1});
  world.StepFrame();
  EXPECT_EQ(to->applyCount(), writes);
  // A real change afterwards shows that the count stood still because the values were equal, and
  // not because the effect had stopped listening to the camera.
  to->set_targetColor({1, 0, 0, 1});
  world.StepFrame();
  EXPECT_EQ(to->material()->GetColor("_ToColor"), (engine::Color{1, 0, 0, 1}));
}

TEST_F(UiEffectsTest, KeywordsFollowTheSwitches) {
  auto* corner = Effect<LV_CornerRadius>();
  world.StepFrame();
  // A reference to the component's own pointer, so the checks below read the material the effect
  // is using at that moment.
  const engine::MaterialPtr& m = corner->material();
  EXPECT_FALSE(m->IsKeywordEnabled("USE_OUTLINE"));
  corner->set_outline_enable(true);
  corner->set_outline_size(0.2f);
  corner->set_mask_enable(true);
  corner->set_mask_amount(0.7f);
  world.StepFrame();
  EXPECT_TRUE(m->IsKeywordEnabled("USE_OUTLINE"));
  EXPECT_FLOAT_EQ(m->GetFloat("_OutlineSize"), 0.2f);
  EXPECT_TRUE(m->IsKeywordEnabled("USE_CIRCLE_MASK"));
  EXPECT_FLOAT_EQ(m->GetFloat("_MaskAmount"), 0.7f);
  // Each switch has its own keyword, so turning on outline and mask must leave the replacement
  // keyword alone.
  EXPECT_FALSE(m->IsKeywordEnabled("USE_COLOR_REPLACEMENT"));

  auto* flow = Effect<LV_FlowLightProcedural>("flow");
  flow->set_useLayer2(true);
  flow->set_useBlendAdd(true);
  world.StepFrame();
  EXPECT_TRUE(flow->material()->IsKeywordEnabled("USE_LAYER2"));
  EXPECT_TRUE(flow->material()->IsKeywordEnabled("USE_BLEND_ADD"));
  // Keywords have to be cleared as well as set: a writer that only enabled them would leave the
  // second layer on here.
  flow->set_useLayer2(false);
  world.StepFrame();
  EXPECT_FALSE(flow->material()->IsKeywordEnabled("USE_LAYER2"));

  // On its own, the replacement starts switched on, so the keyword is there after the first frame
  // without a setter call.
  auto* replace = Effect<LV_ColorReplacement>("replace");
  world.StepFrame();
  EXPECT_TRUE(replace->material()->IsKeywordEnabled("USE_COLOR_REPLACEMENT"));
  auto ramp = engine::Texture2D::Create(2, 1);
  // With the switch off, the write clears the keyword and skips the texture. The ramp is stored in
  // the component, but the material keeps its null.
  replace->set_replacementEnable(false);
  replace->set_colorReplacementTex(ramp);
  world.StepFrame();
  EXPECT_FALSE(replace->material()->IsKeywordEnabled("USE_COLOR_REPLACEMENT"));
  EXPECT_EQ(replace->material()->GetTexture("_ColorReplacementTex"), nullptr);  // left as it was when disabled
}

// Two effects can't both put a material on one graphic, so the replacement gives way: with rounded
// corners on the same object it makes no material and passes its settings on to them.
TEST_F(UiEffectsTest, AColourReplacementBesideRoundedCornersForwardsToThem) {
  SceneObject* o = Cell("thumb");
  // The corners are added first, so that the replacement finds them on the object when it is
  // added.
  auto* corner = o->AddComponent<LV_CornerRadius>();
  auto* replace = o->AddComponent<LV_ColorReplacement>();
  EXPECT_EQ(replace->material(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::Image>()->material(), corner->material());
  auto ramp = engine::Texture2D::Create(4, 1);
  replace->set_colorReplacementTex(ramp);
  replace->set_replacementEnable(true);
  // Forwarding is immediate, so the corner component holds the texture and switch before a frame
  // runs. Its material gets them with the next write, as for its own properties.
  EXPECT_EQ(corner->colorReplacementTex(), ramp);
  EXPECT_TRUE(corner->replacementEnable());
  EXPECT_TRUE(replace->replacementEnable());
  world.StepFrame();
  EXPECT_TRUE(corner->material()->IsKeywordEnabled("USE_COLOR_REPLACEMENT"));
  EXPECT_EQ(corner->material()->GetTexture("_ColorReplacementTex"), ramp);
}

TEST_F(UiEffectsTest, TextureSamplingIsWrittenOnceAndNotAgainForTheSameSize) {
  auto* corner = Effect<LV_CornerRadius>();
  world.StepFrame();
  // The expected vector is scale x, scale y, offset x, offset y. The cell is square and the
  // texture is twice as tall as wide, so the full width is shown with 200 / 400 = 0.5 of the
  // height, and centring that part gives an offset of (1 - 0.5) / 2 = 0.25.
  corner->AdaptTextureSize(200, 400);
  world.StepFrame();
  EXPECT_EQ(corner->material()->GetVector("_TexSampleST"), (engine::Vector4{1, 0.5f, 0, 0.25f}));
  corner->material()->SetVector("_TexSampleST", engine::Vector4{9, 9, 9, 9});  // a probe: a rewrite would replace it
  corner->AdaptTextureSize(200, 400);
  world.StepFrame();
  EXPECT_EQ(corner->material()->GetVector("_TexSampleST"), (engine::Vector4{9, 9, 9, 9}));
}

// One corner component can round several graphics. All of them hold the same material, so its end
// has to clear the children as well as its own image.
TEST_F(UiEffectsTest, ChildTargetsShareTheRoundedCornersMaterialUntilItIsDestroyed) {
  SceneObject* o = Cell("thumb");
  SceneObject* child = SceneObject::Create("Frame", o->transform());
  child->AddComponent<engine::RectTransform>();
  auto* frame = child->AddComponent<engine::Image>();
  auto* corner = o->AddComponent<LV_CornerRadius>();
  // This only fills a list; the frame stepped next is what hands the material to the child.
  corner->_applyToChildTargets.emplace_back(frame);
  world.StepFrame();
  EXPECT_EQ(frame->material(), corner->material());
  // The checks after this go through the two images, because corner must not be used once it is
  // destroyed.
  engine::Destroy(corner);
  world.StepFrame();
  EXPECT_EQ(frame->material(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::Image>()->material(), nullptr);
}

// On its way out an effect may clear the graphic only while that still holds the effect's own
// material. Clearing it regardless would wipe what another owner has set since.
TEST_F(UiEffectsTest, DestroyingAnEffectLeavesAnotherMaterialGivenMeanwhile) {
  SceneObject* o = Cell("cell");
  auto* hsv = o->AddComponent<LVHSV>();
  auto* image = o->GetComponent<engine::Image>();
  EXPECT_EQ(image->material(), hsv->material());
  engine::MaterialPtr other = engine::Material::Create(ui_fx::kGray);
  image->set_material(other);
  engine::Destroy(hsv);
  world.StepFrame();
  EXPECT_EQ(image->material(), other);
}

// The mask must let touches through exactly where it is open, so the test asks the real event
// system and not the mask's own method.
TEST_F(UiEffectsTest, TheMaskLetsTouchesInsideItsOpeningThrough) {
  auto* mask = Effect<LVMask>("veil", {1080, 1920});
  mask->SetRectMask(0.25f, 0.75f, 0.75f, 0.25f);
  world.StepFrame();
  EXPECT_EQ(mask->material()->GetVector("_RectMask"), (engine::Vector4{0.25f, 0.75f, 0.75f, 0.25f}));
  // The points come from the actual render target, so they stay at the centre and near the corners
  // whatever its size.
  const float w = static_cast<float>(engine::ScreenTarget::width()),
              h = static_cast<float>(engine::ScreenTarget::height());
  struct Case {
    Vector2 at;
    bool full, caught;
  };
  // The opening runs from 0.25 to 0.75 on each axis. The centre, at 0.5, falls inside it and
  // passes through; the two corner points fall outside and are caught. The last row repeats the
  // centre with the full flag on, which makes the whole veil catch touches.
  const Case cases[] = {{{w / 2, h / 2}, false, false},
                        {{5, 5}, false, true},
                        {{w - 5, h - 5}, false, true},
                        {{w / 2, h / 2}, true, true}};
  for (const Case& c : cases) {
    mask->set_FullRaycastLocationValid(c.full);
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().raycast_all(c.at, hits);
    // Other graphics may lie under the same point, so the hits are searched for the veil and not
    // counted.
    bool veil = false;
    for (const auto& r : hits) veil = veil || (r.graphic && r.graphic->sceneObject() == mask->sceneObject());
    EXPECT_EQ(veil, c.caught) << c.at.x << "," << c.at.y << " full " << c.full;
  }
  mask->set_alpha(3.f);
  EXPECT_FLOAT_EQ(mask->alpha(), 1.f);
}

// Each direction turns one value into a start and an end along one axis, and picks one of two
// keywords that exclude each other.
TEST_F(UiEffectsTest, TheProgressMaskWritesItsRangeAndDirection) {
  struct Case {
    LVProgressMask::DirectionType dir;
    float value, start, end;
    bool vertical;
  };
  using D = LVProgressMask::DirectionType;
  // A fill that begins at the low end runs from 0 to the value; one that begins at the high end
  // runs from 1 minus the value to 1. Right to left at 0.3 gives 0.7 to 1, and bottom to top at
  // 0.4 gives 0 to 0.4.
  const Case cases[] = {{D::Right_To_Left, 0.3f, 0.7f, 1.f, false},
                        {D::Left_To_Right, 0.3f, 0.f, 0.3f, false},
                        {D::Top_To_Bottom, 0.4f, 0.6f, 1.f, true},
                        {D::Bottom_To_Top, 0.4f, 0.f, 0.4f, true}};
  int i = 0;
  for (const Case& c : cases) {
    SceneObject* o = SceneObject::Create("progress" + std::to_string(i++), mgr->Root()->transform());
    // The object stays inactive while it is put together, so the component first wakes with its
    // foreground and direction already in place.
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    SceneObject* fg = Cell("fg");
    // Keeping the local placement leaves the foreground centred on its new parent, which the
    // symmetric edges checked below rely on.
    fg->transform()->SetParent(o->transform(), engine::Keep::Local);
    auto* pm = o->AddComponent<LVProgressMask>();
    pm->foreground = engine::Handle<engine::Graphic>(fg->GetComponent<engine::Image>());
    pm->direction = c.dir;
    o->SetActive(true);
    world.StepFrame();
    pm->set_value(c.value);
    world.StepFrame();
    const engine::MaterialPtr& m = pm->material();
    EXPECT_EQ(fg->GetComponent<engine::Image>()->material(), m);
    EXPECT_FLOAT_EQ(m->GetFloat("_StartValue"), c.start);
    EXPECT_FLOAT_EQ(m->GetFloat("_EndValue"), c.end);
    EXPECT_EQ(m->IsKeywordEnabled("_DIRECTION_VERTICLE"), c.vertical);
    EXPECT_EQ(m->IsKeywordEnabled("_DIRECTION_HORIZONTAL"), !c.vertical);
    const engine::Vector4 r = m->GetVector("_Rect");  // the 200 x 200 foreground at the canvas centre
    // x and z are the left and right edges measured from the canvas centre, here -100 and 100:
    // their difference is the width of 200 and their sum is 0.
    EXPECT_NEAR(r.z - r.x, 200.f, 0.01f);
    EXPECT_NEAR(r.x + r.z, 0.f, 0.01f);
  }
}

// Radii are written at 0.98 of the stored value: the starting 1 becomes 0.98, 0.5 becomes 0.49 and
// 0.25 becomes 0.245.
TEST_F(UiEffectsTest, ARingWritesItsRadiiScaledAndFollowsItsMovement) {
  auto* ring = Effect<LV_FillAmount_RoundCorner>();
  world.StepFrame();
  EXPECT_FLOAT_EQ(ring->material()->GetFloat("_OuterRadius"), 0.98f);
  ring->SetRadius(0.5f, 0.25f);
  world.StepFrame();
  EXPECT_FLOAT_EQ(ring->material()->GetFloat("_OuterRadius"), 0.49f);
  EXPECT_FLOAT_EQ(ring->material()->GetFloat("_InnerRadius"), 0.245f);
  // Taken while the ring is at rest; the three still frames must add nothing to it, so every later
  // increase comes from movement.
  const int still = ring->applyCount();
  world.StepFrames(3);
  EXPECT_EQ(ring->applyCount(), still);
  for (int f = 1; f <= 3; ++f) {  // a scrolling list moves it: rewritten every frame, no mark
    ring->transform()->SetPosition(ring->transform()->position() + engine::Vector3{0, 10, 0});
    world.StepFrame();
    EXPECT_EQ(ring->applyCount(), still + f);
  }
  // The centre follows the transform: three moves of 10 from the canvas centre give 30.
  const engine::Vector4 c = ring->material()->GetVector("_FillCenter");
  EXPECT_NEAR(c.y, 30.f, 0.01f);
}

TEST_F(UiEffectsTest, TheFlowLightSweepsForTheCurvesLengthThenPauses) {
  world.SetFrameDelta(0.125);  // exact in binary: the sweep's end falls on a frame
  auto* flow = Effect<LV_FlowLight>();
  // Time comes first in a key and value second, so the curve climbs from 0 to 1 over 2 seconds. It
  // has to be set before the first frame, because the start reads the last key's time once.
  flow->m_ScrollCurve.keys = {{0, 0, 0, 0}, {2, 1, 0, 0}};
  world.StepFrame();  // start: the last key's time is taken
  EXPECT_FLOAT_EQ(flow->lastKeyframeTime(), 2.f);
  std::vector<int> states;
  std::vector<float> offsets;
  for (int f = 0; f < 30; ++f) {
    world.StepFrame();
    states.push_back(static_cast<int>(flow->state()));
    offsets.push_back(flow->material()->GetFloat("_OffsetX"));
  }
  // The starting frame sweeps too: 16 frames of sweep (2 s at speed 1) end at the top of the range, then 4 frames
  // of pause (0.5 s) before the next sweep.
  int firstWait = -1, firstScrollAgain = -1;
  // State 0 is the sweep and 1 the pause. The return to 0 counts only after a pause has been seen,
  // as the run also begins in state 0.
  for (int i = 0; i < 30; ++i) {
    if (firstWait < 0 && states[i] == 1) firstWait = i;
    if (firstWait >= 0 && firstScrollAgain < 0 && states[i] == 0) firstScrollAgain = i;
  }
  // The sweep takes 2 / 0.125 = 16 frames and the start used the first, so indices 0 to 14 are the
  // other 15 and the pause shows at 15. It lasts 0.5 / 0.125 = 4 frames.
  EXPECT_EQ(firstWait, 15);
  EXPECT_EQ(firstScrollAgain - firstWait, 4);
  EXPECT_FLOAT_EQ(offsets[firstWait - 1], 1.f);
  // The first sample is taken 0.25 seconds in. With flat tangents the curve has only reached about
  // 0.043 there, which on a range from -1 to 1 is about -0.91.
  EXPECT_LT(offsets[0], -0.9f);
}

// This call writes straight to the material, with no mark and no frame, and leaves the stored
// factor alone. The override lasts only until the next regular write.
TEST_F(UiEffectsTest, ChangeAmountFactorWritesWithoutStoring) {
  auto* flow = Effect<LV_FlowLightProcedural>();
  flow->set_tweenFactor(0.25f);
  world.StepFrame();
  flow->ChangeAmountFactor(0.8f);
  EXPECT_FLOAT_EQ(flow->material()->GetFloat("_FlowLightTweenFactor"), 0.8f);
  EXPECT_FLOAT_EQ(flow->tweenFactor(), 0.25f);
  // Changing an unrelated property raises the mark, and the write that follows covers all
  // properties, so the stored 0.25 replaces the 0.8.
  flow->set_smooth(0.1f);
  world.StepFrame();
  EXPECT_FLOAT_EQ(flow->material()->GetFloat("_FlowLightTweenFactor"), 0.25f);
}

// Grey needs no settings per cell, so all cells use one material. Switching off must therefore
// take it off the cell's graphic and not alter the material, which others still draw with.
TEST_F(UiEffectsTest, GreyCellsShareOneMaterialAndLoseItWhenSwitchedOff) {
  auto* a = Effect<LVGray>("a");
  auto* b = Effect<LVGray>("b");
  auto* ia = a->sceneObject()->GetComponent<engine::Image>();
  auto* ib = b->sceneObject()->GetComponent<engine::Image>();
  ASSERT_TRUE(LVGray::SharedMaterial());
  EXPECT_EQ(ia->material(), LVGray::SharedMaterial());
  EXPECT_EQ(ib->material(), ia->material());
  // The switch and the disabling below act on the graphic at once; no frame is stepped in this
  // test.
  a->set_useGray(false);
  EXPECT_EQ(ia->material(), nullptr);
  a->set_useGray(true);
  EXPECT_EQ(ia->material(), LVGray::SharedMaterial());
  b->SetEnabled(false);
  EXPECT_EQ(ib->material(), nullptr);
}

// The aspect is width over height at the time of writing, 400 / 100 = 4. Resizing alone raises no
// mark, so code that resizes such a cell has to call MarkDirty to bring it to 100 / 100 = 1.
TEST_F(UiEffectsTest, ARectangleTakesItsAspectWhenWritten) {
  auto* rect = Effect<LV_CornerRadius_Rectangle>("rect", {400, 100});
  world.StepFrame();
  EXPECT_FLOAT_EQ(rect->material()->GetFloat("_Aspect"), 4.f);
  rect->sceneObject()->GetComponent<engine::RectTransform>()->set_size_delta({100, 100});
  world.StepFrame();
  EXPECT_FLOAT_EQ(rect->material()->GetFloat("_Aspect"), 4.f);  // a size change needs a mark
  rect->MarkDirty();
  world.StepFrame();
  EXPECT_FLOAT_EQ(rect->material()->GetFloat("_Aspect"), 1.f);
  // A height of zero would divide by zero, so the aspect falls back to 1.
  auto* flat = Effect<LV_CornerRadius_Rectangle>("flat", {100, 0});
  EXPECT_FLOAT_EQ(flat->Aspect(), 1.f);
}

// Uses a plain TEST, since the fixture would build a UI root and with it the camera that must be
// absent here.
TEST(UiEffectsWithoutCameraTest, AnEffectWithoutAWindowManagerSubscribesNothingAndStillStarts) {
  testing_support::TestWorld world;
  // A manager left over from another test would give the effect a camera to listen to and make the
  // checks below meaningless.
  ASSERT_EQ(UIManager::InstanceNotAutoCreate(), nullptr);
  SceneObject* o = SceneObject::Create("cell");
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Image>();
  auto* hsv = o->AddComponent<LVHSV>();
  world.StepFrame();
  EXPECT_EQ(hsv->applyCount(), 1);  // the start writes
  hsv->set_hue(0.5f);
  world.StepFrames(2);
  EXPECT_TRUE(hsv->isDirty());  // pending until a UI camera draws
  // Writes without waiting for a camera, the way out for effects used where none draws the UI.
  hsv->ApplyImmediate();
  EXPECT_FLOAT_EQ(hsv->material()->GetFloat("_H"), 0.5f);
}

// --- particle effects and the frosted glass

SceneObject* ParticleEffect(engine::Transform* parent, float particleLife, bool looping) {
  // The particle system sits on a child, so an effect added to the returned object has to look
  // below itself. It doesn't play on its own, which leaves the start to the effect's Play. One
  // number sets both how long it emits and how long a particle lives.
  SceneObject* o = SceneObject::Create("Stars", parent);
  SceneObject* ps = SceneObject::Create("Burst", o->transform());
  auto* p = ps->AddComponent<engine::ParticleSystem>();
  p->looping = looping;
  p->duration = particleLife;
  p->startLifetime = particleLife;
  p->playOnAwake = false;
  return o;
}

// Ten-second looping particles never run out here, so only the life time can end the effect. At
// 0.1 seconds a frame, 19 frames are 1.9 seconds and still active; 21 are 2.1 and over. Frame 20
// isn't checked, because 0.1 has no exact binary form and the sum may land on either side of 2.
TEST_F(UiEffectsTest, AnEffectWithALifeTimeStopsThenEvenWithParticlesAlive) {
  world.SetFrameDelta(0.1);
  SceneObject* o = ParticleEffect(mgr->Root()->transform(), 10.f, true);
  auto* fx = o->AddComponent<LV_AUIEffect>();
  fx->SetLifeTimeMax(2.f);
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  world.StepFrames(19);
  EXPECT_TRUE(o->ActiveSelf());
  world.StepFrames(2);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(UiEffectsTest, AnEffectWithoutALifeTimeStopsWhenItsParticlesAreOver) {
  world.SetFrameDelta(0.1);
  SceneObject* o = ParticleEffect(mgr->Root()->transform(), 0.5f, false);
  auto* fx = o->AddComponent<LV_AUIEffect>();
  fx->Play();
  world.StepFrames(3);
  EXPECT_TRUE(o->ActiveSelf());
  world.StepFrames(20);
  EXPECT_FALSE(o->ActiveSelf());
  // Disabling a playing effect stops and clears its particles.
  fx->Play();
  // Play was called on an object that the stop had switched off, so live particles after this
  // frame also show that a finished effect can be played again.
  world.StepFrame();
  auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true);
  EXPECT_TRUE(ps->IsAlive(true));
  o->SetActive(false);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_FALSE(ps->IsAlive(true));
}

// The component stores no order of its own to fall back on: without particles it reports 0, and
// with them the number goes through to the particle system.
TEST_F(UiEffectsTest, TheRenderSortSetsTheParticleOrder) {
  SceneObject* o = SceneObject::Create("fx", mgr->Root()->transform());
  auto* sort = o->AddComponent<LV_UIEffectRenderSort>();
  EXPECT_EQ(sort->sortingOrder(), 0);
  sort->set_sortingOrder(7);  // no renderer: ignored
  SceneObject* p = SceneObject::Create("fx2", mgr->Root()->transform());
  auto* ps = p->AddComponent<engine::ParticleSystem>();
  auto* sort2 = p->AddComponent<LV_UIEffectRenderSort>();
  sort2->set_sortingOrder(12);
  EXPECT_EQ(ps->sortingOrder, 12);
  EXPECT_EQ(sort2->sortingOrder(), 12);
}

using GlassPopup = ui_test::Probe<41>;

// The glass looks upwards for its window when it starts. A window of the wrong type and no window
// at all give different errors, and in the first case the material is still created.
TEST_F(UiEffectsTest, FrostedGlassOutsideASpecialEffectWindowSaysSo) {
  UIWindowProperty p;
  p.windowType = UIWindowType::Popup;
  ui_test::RegisterWindow<GlassPopup>("GlassPopup", {p});
  LV_AWindow* w = mgr->ShowWindow<GlassPopup>(false, nullptr);
  ASSERT_NE(w, nullptr);
  world.StepFrame();
  // Announced before the glass is added, so the error is already expected whenever it is logged.
  // Part of the message is enough here; HasLog below checks the full text with the window's name.
  world.ExpectLog(engine::LogType::Error, "windowType is not UIWindowType.SpecialEffect");
  SceneObject* glass = SceneObject::Create("Glass", w->transform());
  glass->AddComponent<engine::RectTransform>();
  glass->AddComponent<engine::RawImage>();
  auto* g = glass->AddComponent<LV_UIGlass>();
  ASSERT_TRUE(g->material());
  EXPECT_EQ(g->material()->shader()->name(), ui_fx::kFrostedGlass);
  world.StepFrame();
  EXPECT_TRUE(world.HasLog(engine::LogType::Error,
                           "UIFrostedGlass: windowType is not UIWindowType.SpecialEffect, you should set "
                           "UIWindowType.SpecialEffect if use this effect!, window = GlassPopup"));

  world.ExpectLog(engine::LogType::Error, "can't find BaseWindow!");
  // Placed directly under the root, so there is no window among its parents to find.
  SceneObject* loose = SceneObject::Create("Loose", mgr->Root()->transform());
  loose->AddComponent<engine::RawImage>();
  loose->AddComponent<LV_UIGlass>();
  world.StepFrame();
  EXPECT_TRUE(world.HasLog(engine::LogType::Error, "UIFrostedGlass: can't find BaseWindow!"));
}

// Sampling a texture while it is also the render target gives undefined results on graphics
// hardware, so the glass must bind its own smaller copy and never the camera's target.
TEST_F(UiEffectsTest, FrostedGlassReadsACopyOfTheUiImageNotTheTargetBeingDrawn) {
  mgr->uiCamera()->set_usePostprocessRT(true);
  mgr->uiCamera()->m_UsePostprocessRT = true;
  SceneObject* glass = SceneObject::Create("Glass", mgr->Root()->transform());
  glass->AddComponent<engine::RectTransform>();
  glass->AddComponent<engine::RawImage>();
  // This glass has no window above it either, so the error is expected. It doesn't keep the
  // snapshot from being made.
  world.ExpectLog(engine::LogType::Error, "can't find BaseWindow!");
  auto* g = glass->AddComponent<LV_UIGlass>();
  world.StepFrames(2);
  ASSERT_TRUE(g->snapshot());
  // Integer division, so a width that isn't a multiple of the factor rounds down.
  EXPECT_EQ(g->snapshot()->width(), engine::ScreenTarget::width() / LV_UIGlass::kDownsample);
  EXPECT_EQ(g->material()->GetTexture("_UIPostprocessTex"), g->snapshot());
  EXPECT_NE(g->material()->GetTexture("_UIPostprocessTex"), mgr->uiCamera()->cameraRT());
  mgr->uiCamera()->set_usePostprocessRT(false);
}

}  // namespace
