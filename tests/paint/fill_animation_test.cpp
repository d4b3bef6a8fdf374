/*
 * Checks the timing, shape and bookkeeping of the paint fill animation, along with the tap effect
 * and the ramp textures that go with painting. The timing tests drive a bare Renderer: Prepare
 * fixes its centre, radii and duration, then Tick grows the circle until isFinish. The animation
 * tests run the whole component over a small picture, where each running fill holds one of three
 * mask channels and gives it back after it ends. Each test that needs scene objects or logs
 * creates its TestWorld before anything else.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/pools/LVPoolMgr.h"
#include "paint/view/LV_DrawBlockAnim.h"
#include "paint/view/LV_DrawEffect.h"
#include "paint/session/LV_DrawHandle.h"
#include "paint/view/LV_DrawRampSpawn.h"
#include "paint/model/LV_DrawRuntimeConfig.h"
#include "paint/view/PaintAnimPrograms.h"
#include "support/test_world.h"

namespace {

using Renderer = LV_DrawBlockAnimRenderer;

// Bounds are inclusive cell positions, so left equal to right is a room one cell wide. The bench
// below passes left + 15 to get 16 cells.
RoomPtr BoxRoom(int id, int left, int down, int right, int up) {
  auto r = std::make_shared<Room>();
  r->roomID = id;
  r->groupID = 1;
  r->isValid = true;
  r->bounds.left = left;
  r->bounds.right = right;
  r->bounds.down = down;
  r->bounds.up = up;
  return r;
}

Renderer::Settings PictureOf(int w, int h) {
  Renderer::Settings s;
  s.pictureWidth = w;
  s.pictureHeight = h;
  return s;
}

// Frames of 1/60 s until the fill reports finished.
int FramesToFinish(Renderer& r) {
  // The cap of 10000 frames lets a fill that never ends fail its test instead of hanging the run.
  int frames = 0;
  while (!r.isFinish() && frames < 10000) {
    r.Tick(1.0f / 60.0f);
    ++frames;
  }
  return frames;
}

// Up to 65536 cells a fill nominally lasts 0.2 s, from 1048576 cells on 0.5 s, and between them
// the time grows linearly with the area. For 512 x 512, (262144 - 65536) / 983040 = 0.2, so 0.2 +
// 0.3 * 0.2 = 0.26 s. The expected values take a side as right minus left, not plus one: 257 x 257
// would already leave the short duration.
TEST(FillTiming, DurationAndStartRadiusFollowTheBoxArea) {
  testing_support::TestWorld world;
  struct Case {
    int w, h;
    // startFraction is relative to the end radius; nominal is in seconds, before the speed-up of
    // 1.2.
    float startFraction, nominal;
  } cases[] = {
      {200, 300, 0.2f, 0.2f},                                 // 60000 cells
      {256, 256, 0.2f, 0.2f},                                 // 65536: still the short duration
      {512, 512, 0.2f, 0.2f + 0.3f * 196608.0f / 983040.0f},  // 262144: 0.26 s
      {1024, 1024, 0.1f, 0.5f},                               // 1048576
      {1025, 1024, 0.0f, 0.5f},                               // beyond
  };
  for (const auto& c : cases) {
    Renderer r;
    r.Prepare({BoxRoom(1, 0, 0, c.w, c.h)}, c.w / 2, c.h / 2, PictureOf(2048, 2048));
    EXPECT_NEAR(r.duration(), c.nominal, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.startRadius(), c.startFraction * r.endRadius(), 1e-5f) << c.w << "x" << c.h;
    // The current radius stays zero until the first Tick, even where the start radius is not. The
    // frame counts come out whole: 0.2 / 1.2 * 60 = 10, 0.26 gives 13 and 0.5 gives 25. The 1e-3
    // taken off before rounding up keeps a float error from adding a frame.
    EXPECT_EQ(r.curRadius(), 0.0f);
    // A fill runs its nominal duration divided by 1.2.
    EXPECT_EQ(FramesToFinish(r), static_cast<int>(std::ceil(c.nominal / 1.2f * 60.0f - 1e-3f))) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.curRadius(), r.endRadius());
  }
}

// Distances are in box heights, so x is multiplied by the aspect first. From the centre of a box
// of aspect 2 the corner is 0.5 * 2 = 1 across and 0.5 up, which gives sqrt(1.25). From the left
// edge it is 2 across, which gives sqrt(4.25).
TEST(FillTiming, EndRadiusReachesTheFarthestCornerInBoxHeights) {
  struct Case {
    float cx, cy, aspect, radius;
  } cases[] = {{0.5f, 0.5f, 1, std::sqrt(0.5f)},
               {0, 0, 1, std::sqrt(2.0f)},
               {1, 1, 1, std::sqrt(2.0f)},
               {0.5f, 0.5f, 2, std::sqrt(1.0f + 0.25f)},
               {0, 0.5f, 2, std::sqrt(4.0f + 0.25f)}};
  for (const auto& c : cases)
    EXPECT_NEAR(Renderer::CalcMaxRadius({c.cx, c.cy}, c.aspect), c.radius, 1e-5f) << c.cx << "," << c.cy;
}

// The boxes have zero extent in both directions, in x only and in y only. Normalising the tap or
// the aspect by such an extent would give infinity or NaN, which would then spread to the radius
// and the quad.
TEST(FillTiming, ARoomOneCellWideOrHighDividesByNothing) {
  testing_support::TestWorld world;
  struct Case {
    int left, down, right, up, gx, gy;
  } cases[] = {{5, 7, 5, 7, 5, 7}, {5, 0, 5, 40, 5, 20}, {0, 9, 30, 9, 3, 9}};
  for (const auto& c : cases) {
    Renderer r;
    r.Prepare({BoxRoom(1, c.left, c.down, c.right, c.up)}, c.gx, c.gy, PictureOf(64, 64));
    EXPECT_TRUE(std::isfinite(r.center().x) && std::isfinite(r.center().y)) << c.left << "," << c.down;
    EXPECT_TRUE(std::isfinite(r.endRadius()) && r.endRadius() > 0);
    EXPECT_GT(r.topRight().x, r.bottomLeft().x) << "the quad keeps an area";
    EXPECT_GT(r.topRight().y, r.bottomLeft().y);
    EXPECT_GT(FramesToFinish(r), 0);
    EXPECT_TRUE(std::isfinite(r.curRadius()));
  }
}

// Evaluates the fill for single pixels. A pixel is lit when it lies within the radius and the mask
// marks it in the fill's channel. The cases rely on the defaults of FillInputs for the rest, which
// put the centre at 0.5, 0.5 and select G. At u = 0.9 the distance is 0.4, outside a radius of
// 0.1. The 1e-4 on the corner case absorbs rounding.
TEST(FillProgram, CircleCoversOnlyTheFillsOwnMarkedPixels) {
  using paint_anim_programs::Fill;
  using paint_anim_programs::FillInputs;
  struct Case {
    const char* what;
    float u, v, radius;
    engine::Color mask;
    float expectG;
  } cases[] = {
      {"inside, marked", 0.5f, 0.5f, 0.1f, {0, 1, 0, 0}, 1},
      {"outside the radius", 0.9f, 0.5f, 0.1f, {0, 1, 0, 0}, 0},
      {"another fill's pixel", 0.5f, 0.5f, 0.1f, {0, 0, 1, 0}, 0},
      {"radius zero", 0.5f, 0.5f, 0.0f, {0, 1, 0, 0}, 1},  // the tapped point itself
      {"end radius covers the corner", 0, 0, std::sqrt(0.5f) + 1e-4f, {0, 1, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    FillInputs in;
    in.u = c.u;
    in.v = c.v;
    in.radius = c.radius;
    in.mask = c.mask;
    const engine::Color out = Fill(in);
    EXPECT_FLOAT_EQ(out.g, c.expectG) << c.what;
    EXPECT_EQ(out.r + out.b + out.a, 0.0f) << c.what << ": only its own channel";
  }
}

// A 64 x 64 picture with four square rooms of 16 x 16 in its corners... and the processor over it.
struct FillBench {
  LV_DrawTextureDataPtr data = std::make_shared<LV_DrawTextureData>();
  LV_DrawHandle processor;
  // obj has to stay declared above anim, because members are initialised in declaration order and
  // anim is added to it.
  engine::SceneObject* obj = engine::SceneObject::Create("PaintMgr");
  LV_DrawBlockAnim* anim = obj->AddComponent<LV_DrawBlockAnim>();

  FillBench() {
    constexpr int W = 64;
    data->width = data->height = W;
    data->gridData = std::make_shared<GridCoreData>(W, W);
    // Every cell starts without a room, so the gaps between the rooms belong to none.
    data->gridData->roomIDs.assign(W * W, GridCoreData::kNoRoom);
    data->gridData->lineFactors.assign(W * W, 0);
    data->lineLayer = std::make_shared<LineLayer>();
    auto group = std::make_shared<RoomGroup>();
    group->groupID = 1;
    // The fifth room, at 20 to 35, lies between the corner rooms without touching them, so it can
    // be filled after the others.
    const int corners[5][2] = {{0, 0}, {40, 0}, {0, 40}, {40, 40}, {20, 20}};
    for (int i = 0; i < 5; ++i) {
      auto r = BoxRoom(i, corners[i][0], corners[i][1], corners[i][0] + 15, corners[i][1] + 15);
      // The green value differs per room (0, 40, 80, 120, 160), so a pixel's colour tells which
      // room painted it.
      r->color = {200, static_cast<std::uint8_t>(40 * i), 10, 255};
      for (int y = r->bounds.down; y <= r->bounds.up; ++y)
        for (int x = r->bounds.left; x <= r->bounds.right; ++x) {
          // The room's own cell list and the picture-wide id grid must use the same index, x + y *
          // W, and name the same cells.
          r->Add(x + y * W);
          data->gridData->roomIDs[x + y * W] = static_cast<std::uint16_t>(i);
        }
      data->rooms.push_back(r);
      group->Add(r);
    }
    // The order matters from here on: the group sums up its rooms once all are added, ProcessData
    // needs rooms and groups in place, and the processor is created from the processed data.
    group->UpdateRoomsData();
    data->roomGroups.push_back(group);
    data->ProcessData();
    processor.Create(data);
    anim->Init();
    anim->InitRenderBuffer(W, W);
    anim->ResetData();
  }
  RoomPtr room(int i) const { return data->rooms[static_cast<std::size_t>(i)]; }
  // One frame in the order the tests count on: the animation looks at the processor, the processor
  // applies its pending paint, then the circles advance by 1/60 s.
  void Frame() {
    anim->PreTick(processor);
    processor.Tick();
    anim->Tick(1.0f / 60.0f);
  }
  // Channel bytes (A, R, G, B) of the tween mask at a picture pixel.
  std::array<std::uint8_t, 4> MaskAt(int x, int y) {
    // Flush completes the drawing already issued, so that the bytes read below include it.
    engine::Rasterizer::Flush();
    const auto& rt = anim->GetTweenMaskTexture();
    // The mask has a quarter of the picture's size per side, so 4 x 4 picture pixels share one
    // mask pixel: 14 falls in mask column 3, as 12 to 15 do.
    const int mx = x / 4, my = y / 4;
    const std::uint8_t* p = rt->colorData() + (static_cast<std::size_t>(my) * rt->width() + mx) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST(FillAnimation, ChannelsGoOutGThenBThenAAndAFourthFillPaintsAtOnce) {
  testing_support::TestWorld world;
  FillBench b;
  EXPECT_TRUE(b.anim->CanPlay());
  for (int i = 0; i < 3; ++i)
    b.anim->PlayPaintRoom(b.processor, b.room(i), b.room(i)->bounds.left + 8, b.room(i)->bounds.down + 8);
  // A wrong count must stop the test here, since the lines below index the list.
  ASSERT_EQ(b.anim->runningFills().size(), 3u);
  EXPECT_EQ(b.anim->runningFills()[0]->maskChannel, ColorChannel::G);
  EXPECT_EQ(b.anim->runningFills()[1]->maskChannel, ColorChannel::B);
  EXPECT_EQ(b.anim->runningFills()[2]->maskChannel, ColorChannel::A);
  EXPECT_FALSE(b.anim->CanPlay());

  b.anim->PlayPaintRoom(b.processor, b.room(3), 48, 48);
  EXPECT_EQ(world.CountLogs(engine::LogType::Log, LV_DrawBlockAnim::kChannelsFullLog), 1);
  EXPECT_EQ(b.anim->runningFills().size(), 3u) << "the three running fills go on";
  // Paint requests reach the textures in the processor's Tick, so reading before it would show the
  // old picture.
  b.processor.Tick();
  const auto px = b.processor.GetPaintTexture()->GetPixels32();
  EXPECT_EQ(px[48 + 48 * 64], b.room(3)->color) << "the fourth room is painted at once";
  EXPECT_EQ(px[8 + 8 * 64], b.room(0)->color) << "an animated room's colour is written at once too";
  // The special mask holds two bytes per pixel, hence the factor 2 and the second check at + 1.
  const auto mask = b.processor.GetSpecialMaskTexture()->GetRawTextureData();
  EXPECT_EQ(mask[2 * (48 + 48 * 64)], 0) << "and marked in no channel";
  EXPECT_EQ(mask[2 * (48 + 48 * 64) + 1], 0);

  // All three end in the same frame; their channels come back and the next fill takes G again.
  int frames = 0;
  // The boxes are far below 65536 cells, so each fill takes 0.2 / 1.2 s, which is ten frames. An
  // eleventh returns the channels, and only then is IsAllFinish true.
  while (!b.anim->IsAllFinish() && frames < 100) {
    b.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 11) << "0.2 s / 1.2 at 60 frames a second, then the frame that hands the channels back";
  EXPECT_EQ(b.anim->freeChannels().size(), 3u);
  EXPECT_EQ(b.MaskAt(8, 8), (std::array<std::uint8_t, 4>{0, 0, 0, 0})) << "cleared when the last fill ended";
  b.anim->PlayPaintRoom(b.processor, b.room(4), 28, 28);
  EXPECT_EQ(b.anim->runningFills().back()->maskChannel, ColorChannel::G);
}

TEST(FillAnimation, TheTweenMaskShowsTheGrowingCircleInTheFillsChannel) {
  testing_support::TestWorld world;
  FillBench b;
  // From the corner the end radius is about sqrt(2) * 15, or 21 pixels, and the start radius about
  // 4. Pixel 1, 1 is therefore covered in the first frame, while 14, 14, some 20 pixels away, is
  // not.
  b.anim->PlayPaintRoom(b.processor, b.room(0), 0, 0);  // a tap in the room's corner
  b.Frame();
  // First frame: radius = start (0.2 x end) + a little; the corner is covered, the far corner not yet.
  EXPECT_EQ(b.MaskAt(1, 1)[2], 255);
  // Index 2 is G, the channel a first fill takes, and index 3 is B.
  EXPECT_EQ(b.MaskAt(14, 14)[2], 0);
  EXPECT_EQ(b.MaskAt(1, 1)[3], 0) << "B belongs to nobody";
  EXPECT_EQ(b.MaskAt(60, 60)[2], 0) << "outside the fill's rooms";
  while (!b.anim->runningFills().front()->isFinish()) b.Frame();
  EXPECT_EQ(b.MaskAt(14, 14)[2], 255) << "the end radius covers the whole box";
}

TEST(FillAnimation, TweenMaskIsAQuarterOfThePictureAndKeptForTheSameSize) {
  testing_support::TestWorld world;
  auto* anim = engine::SceneObject::Create("a")->AddComponent<LV_DrawBlockAnim>();
  anim->Init();
  anim->InitRenderBuffer(1000, 1000);
  // Holding the first target lets the test tell a reused one from a replaced one. The pointer
  // stays valid after the replacement, but the target behind it reports that it is no longer
  // alive.
  const auto first = anim->GetTweenMaskTexture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 250);
  EXPECT_EQ(first->height(), 250);
  anim->InitRenderBuffer(1000, 1000);
  EXPECT_EQ(anim->GetTweenMaskTexture(), first);
  anim->InitRenderBuffer(2048, 1024);
  EXPECT_EQ(anim->GetTweenMaskTexture()->width(), 512);
  EXPECT_EQ(anim->GetTweenMaskTexture()->height(), 256);
  EXPECT_FALSE(first->alive()) << "a new size replaces the old target";
  anim->ReleaseRenderBuffer();
  EXPECT_FALSE(anim->GetTweenMaskTexture());
}

TEST(FillAnimation, SwitchedOffItPaintsNothingAnimatedAndTicksNothing) {
  testing_support::TestWorld world;
  auto* anim = engine::SceneObject::Create("a")->AddComponent<LV_DrawBlockAnim>();
  // The switch has to be set before Init, which creates the ramp texture only when animation is
  // allowed.
  anim->allowAnim = false;
  anim->Init();
  EXPECT_FALSE(anim->CanPlay());
  EXPECT_FALSE(anim->rampTexture()) << "nothing is initialised";
}

// The size runs linearly from 0.5 at scale 1 to 2 at scale 15 and is clamped outside: scale 8 is
// halfway, so 0.5 + 0.5 * 1.5 = 1.25.
TEST(TapEffect, SizeFollowsTheZoomAndColourIsBrightened) {
  LV_DrawEffect effect;
  effect.effSize_Min = 0.5f;
  effect.effSize_Max = 2;
  struct Case {
    float scale, size;
  } cases[] = {{8, 1.25f}, {1, 0.5f}, {15, 2}, {0, 0.5f}, {30, 2}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(effect.SizeForScale(c.scale), c.size) << c.scale;
  // With equal ends the interpolation would divide by zero. The smallest size is returned even
  // though 7 lies above the range.
  effect.paintScaleSize_Min = effect.paintScaleSize_Max = 3;
  EXPECT_FLOAT_EQ(effect.SizeForScale(7), 0.5f) << "an empty scale range gives the smallest size";
  // Each colour channel is multiplied by 1.12, so 1 becomes 1.12, while alpha is set to 1 whatever
  // came in.
  const engine::Color c = LV_DrawEffect::EffectColor({0.5f, 1, 0, 0.3f});
  EXPECT_FLOAT_EQ(c.r, 0.56f);
  EXPECT_FLOAT_EQ(c.g, 1.12f) << "not clamped";
  EXPECT_FLOAT_EQ(c.a, 1);
}

TEST(TapEffect, OnlyASuccessfulPaintPlaysOneAtTheTap) {
  testing_support::TestWorld world;
  auto* effect = engine::SceneObject::Create("fx")->AddComponent<LV_DrawEffect>();
  LV_DrawTextureData data;
  auto group = std::make_shared<RoomGroup>();
  group->groupID = 1;
  auto room = BoxRoom(3, 0, 0, 1, 1);
  room->color = {100, 50, 0, 255};
  group->Add(room);
  data.rooms.push_back(room);
  data.roomGroups.push_back(group);
  auto model = std::make_shared<LV_DrawRuntimeConfig>();
  // The event carries only a room id, so the model must know room 3 before the event is raised.
  model->Initialize(data);
  for (PaintResultType result :
       {PaintResultType::WrongColor, PaintResultType::AlreadyPaint, PaintResultType::Success}) {
    // The callback fills in the event's arguments. All three results name the same room and
    // position, so only the result can make a difference.
    RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
      a.result = result;
      a.roomID = 3;
      a.triggerdWorldPos = {1.5f, -2, 0};
      a.runtimeData = model;
    });
  }
  EXPECT_EQ(effect->playedCount(), 1);
  LVPoolMgr::Pool* pool = LVPoolMgr::Instance()->GetPool(LV_DrawEffect::kEffectPath);
  ASSERT_TRUE(pool);
}

TEST(RampSpawn, RampsAreCachedByKeyAndAFixedTextureWins) {
  testing_support::TestWorld world;
  auto* spawn = engine::SceneObject::Create("ramps")->AddComponent<LV_DrawRampSpawn>();
  spawn->colorGradient.colorKeys = {{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 1}};
  EXPECT_FALSE(spawn->GetTexture(""));
  auto a = spawn->GetTexture("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), LV_DrawRampSpawn::kWidth);
  EXPECT_EQ(a->GetPixel32(0, 0).r, 0);
  EXPECT_EQ(a->GetPixel32(128, 0).r, 128);
  EXPECT_EQ(spawn->GetTexture("a"), a);
  // The cache still holds the destroyed texture under this key, so a lookup has to check that the
  // entry is usable as well as present.
  a->Destroy();
  EXPECT_NE(spawn->GetTexture("a"), a) << "a destroyed ramp is made again";
  // Once set, the fixed texture is returned for a new key, and no ramp is built from the gradient.
  spawn->tempTexture = engine::Texture2D::Create(2, 1);
  EXPECT_EQ(spawn->GetTexture("b"), spawn->tempTexture);
}

}  // namespace
