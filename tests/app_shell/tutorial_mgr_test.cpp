/*
 * Checks the shader vectors through which the tutorial mask gets its circular and rectangular
 * holes. The manager writes to a material given by the caller, and the fixture reads both vectors
 * back after each step. The steps form one sequence on one material, so each also shows that the
 * other hole was left as it was.
 */
#include "app_shell/TutorialMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/test_world.h"

namespace {

using engine::Vector4;

class TutorialMgrTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the world exists before
  // Instance() is called and outlasts the material.
  testing_support::TestWorld world_;
  std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>(nullptr);
  TutorialMgr* mgr_ = TutorialMgr::Instance();
  Vector4 Circle() const { return material_->GetVector(TutorialMgr::kCircle); }
  Vector4 Rect() const { return material_->GetVector(TutorialMgr::kRectangle); }
};

void ExpectVector(Vector4 actual, Vector4 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
  EXPECT_FLOAT_EQ(actual.w, expected.w);
}

TEST_F(TutorialMgrTest, EachHoleIsWrittenAloneAndSwitchedOffByItsFirstComponent) {
  struct Case {
    const char* name;
    void (*apply)(TutorialMgr&, engine::Material*);
    Vector4 circle, rect;
  };
  // Off means -9999 in the first component and zeros in the rest. A circle is stored as x, y,
  // radius, 0 and a rectangle as x, y and its two sizes, so the z of the position (99 and 5 below)
  // is dropped.
  const Vector4 off{-9999.f, 0, 0, 0};
  const Vector4 circle{12.5f, -40.f, 160.f, 0.f};
  const Vector4 rect{-3.f, 7.f, 100.f, 150.f};
  const Case cases[] = {
      {"circle",
       [](TutorialMgr& m, engine::Material* mat) {
         m._MakeCircleMask(mat, {12.5f, -40.f, 99.f}, 160.f);
       },
       circle, off},
      {"rectangle",
       [](TutorialMgr& m, engine::Material* mat) {
         m._MakeRectTangleMask(mat, {-3.f, 7.f, 5.f}, 100.f, 150.f);
       },
       circle, rect},
      {"circle off", [](TutorialMgr& m, engine::Material* mat) { m.ClearCircleMask(mat); }, off, rect},
      {"circle again",
       [](TutorialMgr& m, engine::Material* mat) {
         m._MakeCircleMask(mat, {12.5f, -40.f, 0}, 160.f);
       },
       circle, rect},
      {"rectangle off", [](TutorialMgr& m, engine::Material* mat) { m.ClearRectTangleMask(mat); }, circle, off},
      {"reset", [](TutorialMgr& m, engine::Material* mat) { m.ResetMask(mat); }, off, off},
  };
  ASSERT_NE(mgr_, nullptr);
  // Both holes start switched off, which is what the first step expects of the rectangle.
  // Reordering the steps would change the expected values.
  mgr_->ResetMask(material_.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply(*mgr_, material_.get());
    ExpectVector(Circle(), c.circle);
    ExpectVector(Rect(), c.rect);
  }
  mgr_->ResetMask(nullptr);  // no material: nothing to write, no fault
}

}  // namespace
