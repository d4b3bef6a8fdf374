/*
 * Checks how LVCenter delivers events: listeners register for a message type with a priority, and
 * SendMessage calls the matching ones from the highest priority down, with global listeners after
 * them. The listeners append to one shared log, so comparing the log checks both who was called
 * and in which order. Other tests change the listeners during a send, send through the shared
 * instance with LVEvent::SendMsg, and check the keyed values and actions that LVEvent and
 * LVContextData carry.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/LVCenter.h"
#include "framework/LVContextData.h"
#include "framework/hubs/LVEvent.h"

namespace {

// A listener object whose methods record their calls, so identities are object + method.
struct Recorder {
  // Not owned: it points at the fixture's log. Listeners are registered by the recorder's address,
  // so a recorder must outlive the sends that reach it.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnA(LVEvent& e) { log->push_back(name + ":" + e.type); }
  // The extra "b" shows which method ran: recorder "a" logs "a:m" from OnA and "ab:m" from OnB.
  void OnB(LVEvent& e) { log->push_back(name + "b:" + e.type); }
};

class MessageCentre : public ::testing::Test {
 protected:
  // The SendMsg test registers a lambda on the shared instance that refers to its own locals.
  // Resetting the instance keeps later tests from calling it.
  void TearDown() override { LVCenter::ResetInstanceForTests(); }
  Recorder rec(const std::string& name) { return Recorder{&log, name}; }

  // Separate from LVCenter::Instance(), so most tests here work on a centre of their own.
  LVCenter center;
  std::vector<std::string> log;
};

TEST_F(MessageCentre, PriorityOrderKeepsAddingOrderWithinAPriorityAndGlobalsRunLast) {
  Recorder a = rec("5a"), ten = rec("10"), b = rec("5b"), g = rec("g"), other = rec("x");
  // Added first and with the highest number, yet expected last: a global listener's priority does
  // not lift it above the ordinary ones.
  center.AddGlobalListener("m", {&g, &Recorder::OnA}, 100);
  center.AddListener("m", {&a, &Recorder::OnA}, 5);
  center.AddListener("m", {&ten, &Recorder::OnA}, 10);
  center.AddListener("m", {&b, &Recorder::OnA}, 5);
  center.AddListener("other", {&other, &Recorder::OnA}, 50);
  LVEvent e("m");
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"10:m", "5a:m", "5b:m", "g:m"}));
}

TEST_F(MessageCentre, SameCallbackOnceWhateverItsPriorityAndBadRegistrationsIgnored) {
  Recorder a = rec("a");
  center.AddListener("m", {&a, &Recorder::OnA}, 1);
  // Ignored as a repeat. Both 1 and 9 lie above the 0 of OnB, so the expected order does not show
  // which priority is kept.
  center.AddListener("m", {&a, &Recorder::OnA}, 9);
  center.AddListener("m", {&a, &Recorder::OnB}, 0);  // another operation of the same object is another listener
  center.AddListener("", {&a, &Recorder::OnA}, 0);
  center.AddListener("m", LVCenter::DispatchEvent{}, 0);
  // A null event is ignored, so the log below holds the calls of the second send only.
  center.SendMessage(nullptr);
  LVEvent e("m");
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"a:m", "ab:m"}));
}

TEST_F(MessageCentre, RemovalDuringDispatchSkipsTheRemovedAndAddedOnesWaitForTheNextSend) {
  Recorder later = rec("later"), added = rec("added");
  // Kept in a variable because the same callback is used twice, once to register it and once to
  // remove it.
  LVCenter::DispatchEvent laterCb{&later, &Recorder::OnA};
  // A lambda has no object and method to be recognised by, so the address of this local serves as
  // its identity.
  int key = 0;
  center.AddListener("m",
                     LVCenter::DispatchEvent(&key,
                                             [&](LVEvent&) {
                                               log.push_back("first");
                                               center.RemoveListener("m", laterCb);
                                               // At -5 this listener would still be ahead in the
                                               // running send, so its absence from the first log
                                               // shows that additions wait.
                                               center.AddListener("m", {&added, &Recorder::OnA}, -5);
                                             }),
                     10);
  center.AddListener("m", laterCb, 0);
  LVEvent e("m");
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // The lambda runs again, but its removal finds nothing and its addition is a repeat, so "added"
  // is called once.
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added:m"}));
}

TEST_F(MessageCentre, NestedSendLosesNoListenerOfTheOuterSend) {
  Recorder tail = rec("tail"), inner = rec("inner");
  int key = 0;
  center.AddListener("outer",
                     LVCenter::DispatchEvent(&key,
                                             [&](LVEvent&) {
                                               // The event can live on the stack because
                                               // SendMessage is synchronous: the inner listener has
                                               // finished before the outer send moves on to "tail".
                                               LVEvent nested("inner");
                                               center.SendMessage(&nested);
                                             }),
                     10);
  center.AddListener("outer", {&tail, &Recorder::OnA}, 0);
  center.AddListener("inner", {&inner, &Recorder::OnA}, 0);
  LVEvent e("outer");
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"inner:inner", "tail:outer"}));
}

TEST_F(MessageCentre, RemoveAllClearsOrdinaryListenersAndKeepsGlobalOnes) {
  Recorder a = rec("a"), g = rec("g");
  center.AddListener("m", {&a, &Recorder::OnA}, 0);
  center.AddGlobalListener("m", {&g, &Recorder::OnA}, 0);
  center.RemoveListener("m", {&g, &Recorder::OnA});  // globals cannot be removed one by one
  center.RemoveAllListener();
  LVEvent e("m");
  center.SendMessage(&e);
  EXPECT_EQ(log, (std::vector<std::string>{"g:m"}));
}

TEST_F(MessageCentre, SendMsgGoesThroughTheCentreWithContentAndReply) {
  std::any seen;
  std::string answered;
  // The fixture's address serves as the listener's identity. The handler is called by both sends
  // below, so seen is checked before the second one overwrites it.
  LVCenter::Instance()->AddListener("ask", LVCenter::DispatchEvent(this, [&](LVEvent& e) {
                                      seen = e.content;
                                      // The first SendMsg passes no reply, so the delegate has to
                                      // be tested before it is called.
                                      if (e.reply) e.reply(std::string("yes"));
                                    }));
  LVEvent::SendMsg("ask", std::any(7));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(std::any_cast<int>(seen), 7);
  // Naming the delegate type marks the lambda as the reply. A bare lambda could also be converted
  // to the std::any content.
  LVEvent::SendMsg("ask", LVEvent::MessageReplyDelegate([&](std::any a) { answered = std::any_cast<std::string>(a); }));
  EXPECT_EQ(answered, "yes");
}

TEST(LVEventValues, EmptyTypeThrowsAndKeyedValuesFollowTheRules) {
  try {
    LVEvent bad("");
    FAIL() << "no error for an empty type";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Message() : messageType should not be null !");
  }
  LVEvent e("m");
  // There is no table until a value is stored, and the empty key added below does not create one
  // either.
  EXPECT_EQ(e.GetEnumerator(), nullptr);
  EXPECT_FALSE(e.ContainsKey("k"));
  e.Add("", 1);
  EXPECT_EQ(e.GetEnumerator(), nullptr);
  e.Add("k", 1);
  // Replaces the value under the same key, so the table still has one entry.
  e.Set("k", 2);
  ASSERT_NE(e.Get<int>("k"), nullptr);
  EXPECT_EQ(*e.Get<int>("k"), 2);
  EXPECT_EQ(e.GetEnumerator()->size(), 1u);
  EXPECT_FALSE(e[""].has_value());
  // The new event takes its own copy of the values, so removing "k" from e leaves it in copy.
  LVEvent copy("n", std::any{}, std::any{}, e.GetEnumerator());
  EXPECT_EQ(*copy.Get<int>("k"), 2);
  e.Remove("k");
  EXPECT_FALSE(e.ContainsKey("k"));
  EXPECT_TRUE(copy.ContainsKey("k"));
}

TEST(LVContextDataActions, AddReplaceRemoveAndIgnoreBadOnes) {
  LVContextData d("ctx", std::string("payload"));
  EXPECT_EQ(d.name, "ctx");
  int calls = 0;
  d.AddAction("", [&] { ++calls; });
  // A null action is not stored, so the key stays unknown and GetAction answers an empty function.
  d.AddAction("go", nullptr);
  EXPECT_FALSE(d.ContainsActionKey("go"));
  EXPECT_FALSE(static_cast<bool>(d.GetAction("go")));
  d.AddAction("go", [&] { calls += 1; });
  // Replaces the earlier action instead of joining it: one call gives 10, not 11.
  d.AddAction("go", [&] { calls += 10; });
  d.GetAction("go")();
  EXPECT_EQ(calls, 10);
  d.RemoveAction("go");
  EXPECT_FALSE(d.ContainsActionKey("go"));
  d.Add("v", 3);
  EXPECT_EQ(*d.Get<int>("v"), 3);
}

}  // namespace
