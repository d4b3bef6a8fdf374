/*
 * Checks a queue whose head is index zero and which also allows inserting at a position, indexing
 * and removal by a condition.
 */
#include "storage/LV_Queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> Items(const LV_Queue<int>& q) { return {q.begin(), q.end()}; }

TEST(LV_QueueTest, HeadIsElementZero) {
  LV_Queue<int> q;
  q.Enqueue(2);
  q.Enqueue(3);
  q.InsertToFirst(1);
  // Index 3 equals the count, so this appends. Inserting 9 at index 1 then moves 2, 3 and 4 back
  // by one.
  q.Insert(3, 4);
  q.Insert(1, 9);
  EXPECT_EQ(Items(q), (std::vector<int>{1, 9, 2, 3, 4}));
  EXPECT_EQ(q.Peek(), 1);
  EXPECT_EQ(q.Dequeue(), 1);
  EXPECT_EQ(q[0], 9);
  q[0] = 8;
  EXPECT_EQ(q.Count(), 4u);
  // Both 3 and 4 match, but just the one nearer the head is removed.
  EXPECT_EQ(q.FindAndRemove([](int v) { return v == 3 || v == 4; }), 3);
  EXPECT_EQ(Items(q), (std::vector<int>{8, 2, 4}));
}

TEST(LV_QueueTest, EmptyAndMissAnswerTheDefault) {
  LV_Queue<std::shared_ptr<int>> q;
  // An empty queue answers with the element type's default, here a null pointer.
  EXPECT_EQ(q.Dequeue(), nullptr);
  EXPECT_EQ(q.Peek(), nullptr);
  q.Enqueue(std::make_shared<int>(5));
  auto is7 = [](const std::shared_ptr<int>& p) { return *p == 7; };
  EXPECT_FALSE(q.Exist(is7));
  EXPECT_EQ(q.Find(is7), nullptr);
  EXPECT_EQ(q.FindAndRemove(is7), nullptr);
  EXPECT_EQ(q.Count(), 1u);
  q.Clear();
  EXPECT_EQ(q.Count(), 0u);
}

}  // namespace
