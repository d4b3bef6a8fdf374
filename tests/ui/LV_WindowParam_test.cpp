/*
 * Exercises a bag that maps string keys to std::any values and, separately, names to callbacks.
 * Both halves follow one pattern: an empty key is ignored, adding under an existing key replaces
 * what was there, and a lookup that finds nothing usable gives an empty result instead of failing.
 */
#include "ui/LV_WindowParam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LV_WindowParamTest, AFreshBagReadsNothing) {
  LV_WindowParam p;
  EXPECT_FALSE(p["picName"].has_value());
  EXPECT_FALSE(p.ContainsKey("picName"));
  EXPECT_EQ(p.begin(), p.end());
  EXPECT_EQ(p.GetEnumerator(), nullptr);
  EXPECT_FALSE(p.GetAction("x"));
}

TEST(LV_WindowParamTest, KeysAreStoredReplacedAndRemoved) {
  LV_WindowParam p("MessageBoxData");
  p.Set("", std::string("ignored"));
  EXPECT_EQ(p.GetEnumerator(), nullptr);  // an empty key creates nothing
  p.Set(LV_WindowParam::KeyPicName, std::string("pic_1"));
  p.Add(LV_WindowParam::KeyPicName, std::string("pic_2"));
  p.Set(LV_WindowParam::KeyCoin, 80);
  // An empty std::any still creates the key, so ContainsKey and has_value answer different
  // questions below.
  p.Set("nothing", std::any());
  ASSERT_NE(p.Get<std::string>("picName"), nullptr);
  EXPECT_EQ(*p.Get<std::string>("picName"), "pic_2");
  EXPECT_EQ(p.Get<std::string>("picname"), nullptr);  // keys are case-sensitive
  EXPECT_EQ(p.Get<int>("picName"), nullptr);          // a reader asking for the wrong type gets null
  EXPECT_EQ(*p.Get<int>("coin"), 80);
  EXPECT_TRUE(p.ContainsKey("nothing"));
  EXPECT_FALSE(p["nothing"].has_value());
  EXPECT_FALSE(p[""].has_value());
  std::string order;
  for (const auto& [k, v] : p) order += k + ",";
  // Iteration follows insertion order, and picName keeps its first place although its value was
  // replaced.
  EXPECT_EQ(order, "picName,coin,nothing,");
  p.Remove("coin");
  p.Remove("");
  EXPECT_FALSE(p.ContainsKey("coin"));
  EXPECT_EQ(p.name, "MessageBoxData");
}

TEST(LV_WindowParamTest, ConstructionFromAMapSkipsEmptyKeys) {
  const LV_WindowParam::Entries dic = {{"a", 1}, {"", 2}, {"b", std::string("x")}};
  LV_WindowParam p("n", std::string("gallery wall"), &dic);
  EXPECT_TRUE(p.ContainsKey("a"));
  EXPECT_TRUE(p.ContainsKey("b"));
  ASSERT_NE(p.GetEnumerator(), nullptr);
  // Three pairs go in and two are kept, because the pair with the empty key is dropped.
  EXPECT_EQ(p.GetEnumerator()->size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(p.data), "gallery wall");
}

TEST(LV_WindowParamTest, ActionsFollowTheSameRules) {
  LV_WindowParam p;
  int calls = 0;
  p.AddAction("", [&] { ++calls; });
  p.AddAction("go", nullptr);
  EXPECT_FALSE(p.ContainsActionKey("go"));
  p.AddAction("go", [&] { ++calls; });
  p.AddAction("go", [&] { calls += 10; });
  // The result is 10, not 11, because the second "go" replaced the first callback.
  p.GetAction("go")();
  EXPECT_EQ(calls, 10);
  p.RemoveAction("go");
  EXPECT_FALSE(p.ContainsActionKey("go"));
}

}  // namespace
