#pragma once

#include <memory>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "paint/model/ColorChannel.h"
#include "paint/model/Room.h"

// One running fill: a circle growing from the tapped cell over the bounding box of its rooms, drawn into one channel
// of the tween mask. Radii are in box heights; the box corners are in picture coordinates 0..1. Main thread.
class LV_DrawBlockAnimRenderer {
 public:
  // Fills at most this large (cells) start at a fifth of their end radius and take the short duration.
  static constexpr float kSmallArea = 65536;
  static constexpr float kMediumArea = 262144;
  static constexpr float kLargeArea = 1048576;
  // A fill runs its nominal duration divided by this.
  static constexpr float kSpeedUp = 1.2f;

  // What Prepare needs besides the rooms and the tapped cell.
  struct Settings {
    bool useNoise = false;
    std::shared_ptr<engine::Texture> noiseTex, rampTex, maskTex;
    float maxDuration = 0.5f, minDuration = 0.2f;
    ColorChannel channel = ColorChannel::G;
    int pictureWidth = 1, pictureHeight = 1;
  };

  // The distance from the tap (box units) to the box's farthest point, in box heights.
  static float CalcMaxRadius(engine::Vector2 center, float aspect);
  // Start radius as a fraction of the end radius, and nominal duration, for a box of `area` cells.
  static float StartRadiusFraction(float area);
  static float Duration(float area, float minDuration, float maxDuration);
  static engine::Color ChannelColor(ColorChannel channel);

  // Lays the fill over the rooms' box from the tapped cell (gx, gy) and sets up its material.
  void Prepare(const std::vector<RoomPtr>& rooms, int gx, int gy, const Settings& settings);
  void Tick(float deltaTime);
  // Draws the box as one quad with the current radius (the tween mask is the active target, ortho 0..1).
  void Draw();

  // The pool's actions: a fill taken out starts clean; one put back lets go of its textures and rooms.
  void OnPop();
  void OnPush();

  bool isFinish() const { return m_IsFinish; }
  float curRadius() const { return m_CurRadius; }
  float startRadius() const { return m_StartRadius; }
  float endRadius() const { return m_EndRadius; }
  float duration() const { return m_Duration; }
  float timerFactor() const { return m_TimerFactor; }
  engine::Vector2 center() const { return m_Center; }
  engine::Vector2 bottomLeft() const { return m_BottomLeft; }
  engine::Vector2 topRight() const { return m_TopRight; }
  engine::Material* material() const { return m_Mat.get(); }

  std::vector<RoomPtr> targetRooms;
  ColorChannel maskChannel = ColorChannel::G;

 private:
  engine::Vector2 m_BottomLeft, m_TopLeft, m_TopRight, m_BottomRight;
  engine::MaterialPtr m_Mat;
  engine::Vector2 m_Center;
  float m_CurRadius = 0, m_StartRadius = 0, m_EndRadius = 0;
  float m_Duration = 0;
  float m_TimerFactor = 0;
  bool m_IsFinish = false;
};
