/*
 * Fixes the JSON that a picture save writes, and what reading gives back when keys are absent,
 * null or unknown.
 */
#include "storage/PictureSaveData.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureSaveDataTest, StoredKeysInDeclarationOrder) {
  PictureSaveData save;
  save.appVersion = "1.2";
  save.picNameID = "p";
  save.timestamp = "17";
  save.record.steps.push_back({4, 5, 6});
  EXPECT_EQ(engine::ToJson(save), R"({"appVersion":"1.2","dataVersion":0,"picNameID":"p","timestamp":"17",)"
                                  R"("record":{"steps":[{"roomID":4,"x":5,"y":6}]}})");
}

TEST(PictureSaveDataTest, NoStepsIsAnEmptyArray) { EXPECT_EQ(engine::ToJson(RecordInfo{}), R"({"steps":[]})"); }

// Leaves out dataVersion, nulls the record and adds a key the stored form lacks: parsing must
// still succeed.
TEST(PictureSaveDataTest, MissingKeysKeepDefaultsAndNullRecordIsEmpty) {
  const auto save = engine::FromJson<PictureSaveData>(R"({"picNameID":"q","record":null,"extra":[1]})");
  EXPECT_EQ(save.picNameID, "q");
  EXPECT_EQ(save.dataVersion, 0);
  EXPECT_TRUE(save.record.steps.empty());
}

}  // namespace
