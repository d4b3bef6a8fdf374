/*
 * Checks the line-based UI scripts from text to played frames: one JSON object per line becomes a
 * UiStep, a fault on a line gives an error and no steps at all, and a UiScriptPlayer carries good
 * steps out on a scene. The parse tests need no world, as they look only at the returned UiScript.
 * The play tests run in the DriverScene fixture and move the steps into the player after checking
 * ok(). Line numbers matter in both halves, since the player names a step's line in its log and in
 * its failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_scene.h"
#include "ui/driver/UiScript.h"
#include "ui/driver/UiScriptPlayer.h"

namespace {

TEST(UiScript, EveryStepFormParsesWithItsLineNumber) {
  const UiScript s = ParseUiScript(
      "# a comment and a blank line keep their numbers\n"
      "\n"
      "{\"step\": \"find\", \"path\": \"UI Root/Canvas\"}\n"
      "{\"step\": \"tap\", \"path\": \"A/B\", \"frames\": 5}\n"
      "{\"step\": \"tap\", \"at\": [540, 960.5]}\n"
      "{\"step\": \"drag\", \"from\": \"List\", \"by\": [0, -600], \"frames\": 20}\n"
      "{\"step\": \"drag\", \"from\": [10, 20], \"to\": \"Target\"}\n"
      "{\"step\": \"back\"}\r\n"
      "{\"step\": \"wait_shown\", \"window\": \"LVWindow_MessageBox\", \"seconds\": 1.5}\n"
      "{\"step\": \"wait_hidden\", \"window\": \"LVWindow_Tips\"}\n"
      "{\"step\": \"wait\", \"frames\": 0}\n"
      "{\"step\": \"screenshot\", \"file\": \"out/a.png\"}\n");
  // The text after << is built only when the assertion fails, so error is dereferenced only when
  // there is one.
  ASSERT_TRUE(s.ok()) << FormatUiScriptError(*s.error);
  ASSERT_EQ(s.steps.size(), 10u);
  std::vector<int> lines;
  for (const UiStep& step : s.steps) lines.push_back(step.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(s.steps[0].target.path, "UI Root/Canvas");
  EXPECT_EQ(s.steps[1].frames, 5);
  // The point is optional, as a target may be a path instead; it is asserted first because the
  // next line dereferences it.
  ASSERT_TRUE(s.steps[2].target.point);
  EXPECT_FLOAT_EQ(s.steps[2].target.point->y, 960.5f);
  // This tap gives no frames and gets the default, while the 5 written in the step before it is
  // kept.
  EXPECT_EQ(s.steps[2].frames, UiStep::kDefaultTapSettleFrames);
  ASSERT_TRUE(s.steps[3].by);
  EXPECT_FLOAT_EQ(s.steps[3].by->y, -600.f);
  EXPECT_EQ(s.steps[3].frames, 20);
  EXPECT_EQ(s.steps[4].to.path, "Target");
  EXPECT_EQ(s.steps[4].frames, UiStep::kDefaultDragFrames);
  EXPECT_EQ(s.steps[5].kind, UiStep::Kind::Back);
  // A wait keeps its limit in seconds or in frames. This one was written in seconds; the next step
  // gives neither and falls back to the default number of frames.
  EXPECT_DOUBLE_EQ(s.steps[6].timeout.seconds, 1.5);
  EXPECT_EQ(s.steps[7].timeout.frames, UiStep::kDefaultWaitFrames);
  // Zero is a legal wait and must stay 0, not be taken for a value left out.
  EXPECT_EQ(s.steps[8].frames, 0);
  EXPECT_EQ(s.steps[9].file, "out/a.png");
  // Paths are quoted, points stand in brackets and whole coordinates print without decimals. The
  // player's log and failure texts use the same wording.
  EXPECT_EQ(DescribeUiStep(s.steps[3]), "drag \"List\" by [0, -600]");
  EXPECT_EQ(DescribeUiStep(s.steps[4]), "drag [10, 20] to \"Target\"");
}

// Typing goes to the focused field as it is written, Unicode and markup alike.
TEST(UiScript, TheTypeStepKeepsItsText) {
  const UiScript s = ParseUiScript("{\"step\": \"type\", \"text\": \"h\u00e9llo <b>\"}\n");
  ASSERT_TRUE(s.ok()) << FormatUiScriptError(*s.error);
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].kind, UiStep::Kind::Type);
  EXPECT_EQ(s.steps[0].text, "h\u00e9llo <b>");
  EXPECT_EQ(DescribeUiStep(s.steps[0]), "type \"h\u00e9llo <b>\"");
}

// A faulty line and a fragment that its error must contain. A fragment is enough, so a case fixes
// the telling words and leaves the rest of the message free.
struct BadLine {
  const char* line;
  const char* message;
};

TEST(UiScript, ABadLineIsRefusedWithItsNumberAndWhy) {
  // Limits are tried just past the edge: 1000001 frames is one over the maximum. The minimum
  // depends on the step: a tap may settle for 0 frames, a drag needs at least 1. Unknown keys are
  // refused as well, so "frame" written for "frames" cannot silently leave the default in force.
  const BadLine cases[] = {
      {"tap OkBtn", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"{\"path\": \"A\"}", "needs \"step\""},
      {"{\"step\": 3}", "needs \"step\""},
      {"{\"step\": \"jump\"}", "unknown step \"jump\""},
      {"{\"step\": \"tap\"}", "\"tap\" needs one of \"path\" and \"at\""},
      {"{\"step\": \"tap\", \"path\": \"A\", \"at\": [1, 2]}", "\"tap\" needs one of \"path\" and \"at\""},
      {"{\"step\": \"tap\", \"path\": \"\"}", "\"path\" must be an object path"},
      {"{\"step\": \"tap\", \"path\": \"A//B\"}", "path \"A//B\" has an empty segment"},
      {"{\"step\": \"tap\", \"path\": \"/A\"}", "has an empty segment"},
      {"{\"step\": \"tap\", \"at\": [1]}", "\"at\" must be [x, y]"},
      {"{\"step\": \"tap\", \"at\": [1, 1e300]}", "\"at\" is out of range"},
      {"{\"step\": \"tap\", \"path\": \"A\", \"frame\": 3}", "\"tap\" takes no \"frame\""},
      {"{\"step\": \"tap\", \"path\": \"A\", \"frames\": -1}", "\"frames\" must be a whole number from 0"},
      {"{\"step\": \"find\"}", "needs \"path\""},
      {"{\"step\": \"drag\", \"to\": \"A\"}", "\"drag\" needs \"from\""},
      {"{\"step\": \"drag\", \"from\": \"A\"}", "\"drag\" needs one of \"to\" and \"by\""},
      {"{\"step\": \"drag\", \"from\": 5, \"to\": \"B\"}", "\"from\" must be an object path or [x, y]"},
      {"{\"step\": \"drag\", \"from\": \"A\", \"by\": [0, 1], \"frames\": 0}",
       "\"frames\" must be a whole number from 1"},
      {"{\"step\": \"back\", \"key\": \"escape\"}", "\"back\" takes no \"key\""},
      {"{\"step\": \"wait\"}", "\"wait\" needs \"frames\""},
      {"{\"step\": \"wait\", \"frames\": 1.5}", "\"frames\" must be a whole number"},
      {"{\"step\": \"wait\", \"frames\": \"3\"}", "\"frames\" must be a whole number"},
      {"{\"step\": \"wait\", \"frames\": 1000001}", "\"frames\" must be a whole number from 0 to 1000000"},
      {"{\"step\": \"wait_shown\"}", "needs \"window\""},
      {"{\"step\": \"wait_shown\", \"window\": \"X\", \"frames\": 3, \"seconds\": 1}", "not both"},
      {"{\"step\": \"wait_hidden\", \"window\": \"X\", \"seconds\": 0}", "\"seconds\" must be above 0"},
      {"{\"step\": \"wait_hidden\", \"window\": \"X\", \"seconds\": 4000}", "at most 3600"},
      {"{\"step\": \"screenshot\"}", "needs \"file\""},
      {"{\"step\": \"type\"}", "needs \"text\""},
      {"{\"step\": \"type\", \"text\": \"\"}", "needs \"text\""},
      {"{\"step\": \"type\", \"text\": 5}", "needs \"text\""},
      {"{\"step\": \"type\", \"text\": \"a\", \"path\": \"A\"}", "\"type\" takes no \"path\""},
  };
  for (const BadLine& c : cases) {
    const std::string text = std::string("{\"step\": \"back\"}\n# fine so far\n") + c.line + "\n{\"step\": \"back\"}\n";
    const UiScript s = ParseUiScript(text);
    ASSERT_FALSE(s.ok()) << c.line;
    EXPECT_EQ(s.error->line, 3) << c.line;
    EXPECT_NE(s.error->message.find(c.message), std::string::npos) << c.line << " -> " << s.error->message;
    EXPECT_TRUE(s.steps.empty()) << "a bad script runs no step";
  }
}

TEST(UiScript, AnEmptyOrUnreadableScriptIsRefused) {
  // Comments and blanks alone count as no steps, just like an empty text, and the formatted error
  // then names no line.
  for (const char* text : {"", "\n# only a comment\n\n"}) {
    const UiScript s = ParseUiScript(text);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(FormatUiScriptError(*s.error), "the script has no steps");
  }
  const UiScript missing = LoadUiScript("/nonexistent/brimvale/script.jsonl");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error->line, 0);
  EXPECT_EQ(FormatUiScriptError(*missing.error), "cannot read /nonexistent/brimvale/script.jsonl");
}

// Plays a script as the host does: BeforeFrame, then a frame, until the player answers false (bounded).
int Play(UiScriptPlayer& player, testing_support::TestWorld& world) {
  int frames = 0;
  // BeforeFrame runs once more than the frames counted: its last call answers false and no frame
  // follows. The bound turns a script that never ends into a failed expectation instead of a hang.
  while (player.BeforeFrame() && frames < 10'000) {
    world.StepFrame();
    ++frames;
  }
  return frames;
}

TEST_F(DriverScene, APlayedScriptDrivesTheSceneToItsEnd) {
  // Not const, because the steps are moved into the player below.
  UiScript s = ParseUiScript(
      "{\"step\": \"find\", \"path\": \"Canvas/Panel/OkBtn\"}\n"
      "{\"step\": \"tap\", \"path\": \"Canvas/OkBtn\"}\n"
      "{\"step\": \"drag\", \"from\": \"Canvas/Slider\", \"by\": [200, 0], \"frames\": 4}\n"
      "{\"step\": \"back\"}\n"
      "{\"step\": \"wait\", \"frames\": 3}\n"
      "{\"step\": \"wait_hidden\", \"window\": \"LVWindow_Never\", \"frames\": 5}\n");
  ASSERT_TRUE(s.ok());
  UiScriptPlayer player(std::move(s.steps));
  const int frames = Play(player, world);
  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(player.failed());
  // Tap 2, drag 6 (its 4 frames and 2 more), back 2 and wait 3 make 13. The find and the wait for
  // a window that is not shown are met at once and add no frame.
  EXPECT_EQ(frames, 2 + 6 + 2 + 3);
  EXPECT_EQ(player.frames(), frames);
  // These counters belong to the fixture's scene: the tap, the drag and the back press must each
  // have arrived exactly once.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drags->ends, 1);
  EXPECT_EQ(backs->presses, 1);
  EXPECT_EQ(world.CountLogs(engine::LogType::Log, "ui script: line 2: tap \"Canvas/OkBtn\" done (2 frames)"), 1);
}

TEST_F(DriverScene, AStepThatCannotBeDoneStopsThePlayWithItsLine) {
  world.ExpectLog(engine::LogType::Warning, "ui script: line 3");
  UiScript s = ParseUiScript(
      "{\"step\": \"wait\", \"frames\": 2}\n"
      "\n"
      "{\"step\": \"tap\", \"path\": \"Canvas/Panel/Missing\"}\n"
      "{\"step\": \"tap\", \"path\": \"Canvas/OkBtn\"}\n");
  ASSERT_TRUE(s.ok());
  UiScriptPlayer player(std::move(s.steps));
  // Only the two frames of the wait are played. The tap fails inside BeforeFrame, which answers
  // false, so no frame is stepped for it.
  EXPECT_EQ(Play(player, world), 2);
  EXPECT_TRUE(player.failed());
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.failure(), "line 3: tap \"Canvas/Panel/Missing\": no object \"Missing\" under \"Canvas/Panel\"");
  EXPECT_EQ(clicks, 0) << "no step after the failed one";
  EXPECT_FALSE(player.BeforeFrame()) << "stays over";
}

}  // namespace

// The paint view's steps: a room by id, a point whatever takes it, and a two-finger pinch.
TEST(UiScript, ThePaintViewStepsParseAndRefuseBadValues) {
  const UiScript s = ParseUiScript(
      "{\"step\": \"tap_room\", \"room\": 12}\n"
      "{\"step\": \"tap_point\", \"x\": 540, \"y\": 900.5}\n"
      "{\"step\": \"pinch\", \"at\": [540, 960], \"from\": 200, \"to\": 600, \"frames\": 12}\n"
      "{\"step\": \"paint_colour\", \"all\": true, \"frames\": 90}\n");
  ASSERT_TRUE(s.ok()) << FormatUiScriptError(*s.error);
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_TRUE(s.steps[3].allColours);
  EXPECT_EQ(s.steps[3].frames, 90);
  EXPECT_EQ(DescribeUiStep(s.steps[3]), "paint_colour all");
  EXPECT_EQ(s.steps[0].kind, UiStep::Kind::TapRoom);
  EXPECT_EQ(s.steps[0].room, 12);
  // tap_point has no kind of its own: x and y become a Tap with a point as its target, the form
  // that "at" gives a plain tap.
  EXPECT_EQ(s.steps[1].kind, UiStep::Kind::Tap);
  ASSERT_TRUE(s.steps[1].target.point);
  EXPECT_FLOAT_EQ(s.steps[1].target.point->y, 900.5f);
  EXPECT_EQ(s.steps[2].kind, UiStep::Kind::Pinch);
  // A pinch reads "to" as a number, the span it ends with, where a drag reads it as a place.
  EXPECT_FLOAT_EQ(s.steps[2].spanTo, 600.f);
  EXPECT_EQ(s.steps[2].frames, 12);
  EXPECT_EQ(DescribeUiStep(s.steps[0]), "tap_room 12");
  const BadLine cases[] = {
      {"{\"step\": \"tap_room\"}", "needs \"room\""},
      {"{\"step\": \"tap_room\", \"room\": 1.5}", "\"room\" must be a whole number"},
      {"{\"step\": \"tap_room\", \"room\": -3}", "\"room\" must be a number from 0"},
      {"{\"step\": \"tap_point\", \"x\": 5}", "needs \"y\""},
      {"{\"step\": \"paint_colour\", \"all\": 1}", "\"all\" must be true or false"},
      {"{\"step\": \"pinch\", \"from\": 1, \"to\": 2}", "\"pinch\" needs \"at\""},
      {"{\"step\": \"pinch\", \"at\": [1, 2], \"from\": 0, \"to\": 2}", "\"from\" must be a number from 1"},
  };
  for (const BadLine& c : cases) {
    // The bad line stands alone here, so only the wording is checked.
    const UiScript bad = ParseUiScript(std::string(c.line) + "\n");
    ASSERT_FALSE(bad.ok()) << c.line;
    EXPECT_NE(bad.error->message.find(c.message), std::string::npos) << c.line << " -> " << bad.error->message;
  }
}
