#pragma once

#include <gtest/gtest.h>

#include "engine/render/builtin_programs.h"
#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"

// Programs registered, state reset around each test: no active target, no globals, no GL state, empty pool.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterBuiltinShaderPrograms(); }
  void TearDown() override {
    engine::Rasterizer::Flush();
    engine::RenderTarget::setActive(nullptr);
    engine::RenderTarget::ClearTemporaryPool();
    engine::Shader::ResetGlobals();
    engine::GL::Reset();
    engine::RenderWorkers::SetThreadCount(0);
  }

  // The ARGB32 pixel (x, y) of a target, as RGBA.
  static engine::Color32 PixelOf(engine::RenderTarget& rt, int x, int y) {
    const engine::TextureImage img = rt.deviceImage();
    return engine::pixel::Read(engine::TextureFormat::ARGB32,
                               img.data + (static_cast<std::size_t>(y) * img.width + x) * 4);
  }

  // A quad in GL ortho space (0..1) given in pixels of the active target.
  static void QuadPx(float x0, float y0, float x1, float y1, int w, int h) {
    engine::GL::TexCoord2(0, 0);
    engine::GL::Vertex3(x0 / w, y0 / h, 0);
    engine::GL::TexCoord2(0, 1);
    engine::GL::Vertex3(x0 / w, y1 / h, 0);
    engine::GL::TexCoord2(1, 1);
    engine::GL::Vertex3(x1 / w, y1 / h, 0);
    engine::GL::TexCoord2(1, 0);
    engine::GL::Vertex3(x1 / w, y0 / h, 0);
  }
};
