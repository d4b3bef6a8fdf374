/*
 * Declares the saved record of funnel steps, together with the JSON form of a step set. Callers
 * pass enum-typed steps to inline overloads, which cast them to int and forward to the methods
 * that set or test bits. Pictures keep two masks, one for normal and one for special steps, and
 * the enum type of the argument selects the mask. Story books keep a single LVInt set, looked up
 * directly in the saved map.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/codec/json.h"
#include "framework/hubs/HubEnums.h"
#include "framework/LVInt.h"

// A step set is stored as an object with its one public property: {"MultipleIntValue": mask}.
template <>
struct engine::JsonValue<LVInt> {
  static constexpr JsonKind kind = JsonKind::Custom;
  static void Write(JsonWriter& w, const LVInt& v) {
    w.BeginObject();
    w.Key("MultipleIntValue");
    w.UInt(v.MultipleIntValue());
    w.EndObject();
  }
  // Null reads as a default LVInt, and an object without the key reads as mask 0. A value of
  // another kind is reported through FailType.
  static void Read(const Json& j, LVInt& out, JsonReadContext& ctx) {
    if (j.is_null()) {
      out = LVInt();
      return;
    }
    if (!j.is_object()) json_detail::FailType(j, "an object", ctx);
    std::uint64_t mask = 0;
    if (auto it = j.find("MultipleIntValue"); it != j.end()) {
      // The key pushed here must be popped after the read, so that the context does not keep it
      // for the values that follow.
      ctx.PushKey("MultipleIntValue");
      JsonValue<std::uint64_t>::Read(*it, mask, ctx);
      ctx.Pop();
    }
    out = LVInt(mask);
  }
};

// The funnel steps already sent for one picture: step n is bit 1 << (n % 64).
struct StatisticsSpecialDataImagePropertyDefine {
  uint64_t NormalOperation = 0;
  // The field name doubles as the JSON key, so renaming it would stop records already saved from
  // being read into it.
  uint64_t SpecailOperation = 0;
  std::string PicName;
  BRIMVALE_JSON(StatisticsSpecialDataImagePropertyDefine, NormalOperation, SpecailOperation, PicName)
};

// The steps already sent for one story book.
struct StatisticsStoryBookPropertyDefine {
  // Starts from an explicit mask of 0, so a new story book has no steps set.
  LVInt Operation{std::uint64_t{0}};
  std::string StoryName;
  BRIMVALE_JSON(StatisticsStoryBookPropertyDefine, Operation, StoryName)
};

// The record of funnel steps already sent; saved as JSON of DataImageFunnel and StoryBookFunnel only.
class LV_StatisticsTSConfig {
 public:
  std::vector<std::shared_ptr<StatisticsSpecialDataImagePropertyDefine>> DataImageFunnel;
  std::map<std::string, StatisticsStoryBookPropertyDefine> StoryBookFunnel;

  // After loading: every non-null list entry is indexed under its picture name (the first one wins).
  void CheckAndReset();
  void AddPictureOperation(const std::string& picName, int type);
  void AddPictureSpecialOperation(const std::string& picName, int type);
  bool HasPictureOperation(const std::string& picName, int type) const;
  bool HasPictureSpecialOperation(const std::string& picName, int type) const;
  void AddStoryOperation(const std::string& storyName, int type);
  bool HasStoryOperation(const std::string& storyName, int type) const;

  void AddPictureOperation(const std::string& picName, StatisticsImageFunnelOperationNormalType type) {
    AddPictureOperation(picName, static_cast<int>(type));
  }
  // Shares its name with the overload above but writes SpecailOperation; equal step numbers in the
  // two enums therefore do not collide.
  void AddPictureOperation(const std::string& picName, StatisticsImageFunnelOperationSpecialType type) {
    AddPictureSpecialOperation(picName, static_cast<int>(type));
  }
  void AddStoryBookOperation(const std::string& storyName, StatisticsStoryBookOperationType type) {
    AddStoryOperation(storyName, static_cast<int>(type));
  }
  bool IsPicExistOperation(const std::string& picName, StatisticsImageFunnelOperationNormalType type) const {
    return HasPictureOperation(picName, static_cast<int>(type));
  }
  bool IsPicExistOperation(const std::string& picName, StatisticsImageFunnelOperationSpecialType type) const {
    return HasPictureSpecialOperation(picName, static_cast<int>(type));
  }
  bool IsStoryBookExistOperation(const std::string& storyName, StatisticsStoryBookOperationType type) const {
    return HasStoryOperation(storyName, static_cast<int>(type));
  }

  // The 64-bit one is needed for steps from 32 up. Steps repeat modulo 64, so 0 and 64 share bit
  // 0, and the unsigned cast keeps the shift count in range for negative input: -1 gives bit 63.
  static uint64_t Bit(int n) { return uint64_t{1} << (static_cast<unsigned>(n) % 64); }

  BRIMVALE_JSON(LV_StatisticsTSConfig, DataImageFunnel, StoryBookFunnel)

 private:
  StatisticsSpecialDataImagePropertyDefine& Entry(const std::string& picName);
  // Index by PicName, left out of the JSON and rebuilt by CheckAndReset.
  std::unordered_map<std::string, std::shared_ptr<StatisticsSpecialDataImagePropertyDefine>> m_Pictures;
};
