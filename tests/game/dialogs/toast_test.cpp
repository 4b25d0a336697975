/*
 * Checks the toast's queue, its timing and its panel by reading the visible text frame by frame
 * against engine time. A message holds the screen for its own time plus kHideSeconds, and the next
 * one starts only after that. ShowMessage adds to the queue, while ShowLatest may take over the
 * place of an earlier message with the same topic, waiting or on show. Frames are discrete, so the
 * timing checks allow a margin of a frame or two.
 */
#include "game/dialogs/toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/game/dialogs/toast_on_screen.h"

namespace zindra {
namespace {

class ToastTest : public testing::DialogFixture {
 protected:
  static std::string Shown() { return testing::ToastOnScreen(); }
  // Each text in the order it came on show over the next `seconds`, a repeat only after
  // the toast was empty in between.
  std::vector<std::string> Watch(float seconds) {
    std::vector<std::string> seen;
    // A text already on show when watching starts counts as the first one seen.
    std::string last = Shown();
    if (!last.empty()) seen.push_back(last);
    const float start = engine::Time::time;
    while (engine::Time::time - start < seconds) {
      Frame();
      const std::string now = Shown();
      if (!now.empty() && now != last) seen.push_back(now);
      // Empty readings are stored too, which is what lets the same text count again after a gap.
      last = now;
    }
    return seen;
  }
};

TEST_F(ToastTest, QueuedMessagesFollowEachOtherEachForItsTimePlusTheHide) {
  struct Case {
    std::vector<Toast::Message> messages;
  };
  const Case cases[] = {
      {{{"one", 1.5f}, {"two", 1.5f}, {"three", 1.5f}}},
      {{{"short", 0.5f}, {"long", 2.0f}}},
  };
  for (const Case& c : cases) {
    const float start = engine::Time::time;
    // All are requested within one frame, so every message after the first has to wait in the
    // queue.
    for (const auto& m : c.messages) toast().ShowMessage(m.msg, m.time);
    EXPECT_EQ(Shown(), c.messages[0].msg) << "the first one shows at once";

    // When each message was first seen, from the frames.
    std::vector<std::string> seen;
    std::vector<float> seenAt;
    float end = 0;
    // Sum of the full turns: three messages of 1.5 give 4.5 seconds plus three hides. The loop
    // below runs half a second longer so that the last hide is over.
    for (const auto& m : c.messages) end += m.time + Toast::kHideSeconds;
    while (engine::Time::time - start < end + 0.5f) {
      const std::string now = Shown();
      // Compares with the last text recorded, so neighbouring messages in a case need different
      // texts to be told apart.
      if (!now.empty() && (seen.empty() || seen.back() != now)) {
        seen.push_back(now);
        seenAt.push_back(engine::Time::time - start);
      }
      // Advances after the reading, so the first message is recorded at time 0.
      Frame();
    }

    ASSERT_EQ(seen.size(), c.messages.size());
    float expected = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i], c.messages[i].msg);
      EXPECT_NEAR(seenAt[i], expected, 1.5f * static_cast<float>(engine::Engine::kHeadlessFrame)) << seen[i];
      // The next message is due after this one's time and its hide: "long" is expected at 0.5 plus
      // kHideSeconds.
      expected += c.messages[i].time + Toast::kHideSeconds;
    }
    EXPECT_FALSE(toast().isShowing);
    EXPECT_TRUE(toast().queue.empty());
    EXPECT_EQ(Shown(), "");
  }
}

TEST_F(ToastTest, AMessageCountsAsShownFromItsRequestUntilItHasSlidOut) {
  toast().ShowMessage("one", 1.0f);
  toast().ShowMessage("two", 1.0f);
  const char* asked[] = {"one", "two", "three"};
  const bool expected[] = {true, true, false};
  for (size_t i = 0; i < std::size(asked); ++i) EXPECT_EQ(toast().IsShowingOrQueued(asked[i]), expected[i]) << asked[i];

  // Halfway through the hide of "one": its second is over but it hasn't left yet.
  Step(1.0f + Toast::kHideSeconds * 0.5f);
  EXPECT_TRUE(toast().IsShowingOrQueued("one")) << "still sliding out";
  // The other half of the hide and a little more, which puts "two" on show.
  Step(Toast::kHideSeconds * 0.5f + 0.1f);
  EXPECT_FALSE(toast().IsShowingOrQueued("one"));
  EXPECT_TRUE(toast().IsShowingOrQueued("two")) << "on show now";
  Step(1.0f + Toast::kHideSeconds + 0.1f);
  EXPECT_FALSE(toast().IsShowingOrQueued("two"));
}

// Answers to a quick run of taps: a later one of a topic takes the earlier one's place
// while it waits, and messages of other topics, or of none, keep theirs.
TEST_F(ToastTest, ALatestMessageTakesTheTurnOfTheStaleOneOfItsTopic) {
  // Goes on show at once and so keeps the later ones waiting, where they can still be replaced.
  toast().ShowMessage("plain", 1.0f);
  toast().ShowLatest("shop", "Successful", 1.0f);
  toast().ShowLatest("video", "No video", 1.0f);
  toast().ShowMessage("plain again", 1.0f);
  toast().ShowLatest("shop", "Successful", 1.0f);
  // Replaces the second "Successful", which had itself replaced the first. The place before "No
  // video" is kept, so the newest text is shown second, not last.
  toast().ShowLatest("shop", "Not enough rubies", 1.0f);
  EXPECT_FALSE(toast().IsShowingOrQueued("Successful"));

  const std::vector<std::string> expected{"plain", "Not enough rubies", "No video", "plain again"};
  EXPECT_EQ(Watch(4 * (1.0f + Toast::kHideSeconds) + 0.5f), expected);
  EXPECT_TRUE(toast().queue.empty());
}

// One of its topic on show, the latest answer replaces it at once, even as it slides out,
// and stays its whole time: the replaced one's hiding cuts nothing short. One of another
// topic waits its turn.
TEST_F(ToastTest, ALatestMessageReplacesTheOneOnShowOfItsTopicAtOnceForItsWholeTime) {
  // The first moment falls inside the message's one second on show, the second 70 percent into its
  // hide.
  for (float after : {0.5f, 1.0f + Toast::kHideSeconds * 0.7f}) {
    SCOPED_TRACE(after < 1.0f ? "on show" : "sliding out");
    toast().ShowLatest("shop", "Successful", 1.0f);
    Step(after);
    toast().ShowLatest("shop", "Not enough rubies", 1.5f);
    const float replaced = engine::Time::time;
    EXPECT_EQ(Shown(), "Not enough rubies") << "at once";
    // Stops 0.1 before the new message's time is up. In the first round the old message would have
    // run out 0.5 after the replacement, so a timer left over from it would show up here.
    Step(1.4f);
    EXPECT_EQ(Shown(), "Not enough rubies");
    EXPECT_FLOAT_EQ(toast().fade->alpha, 1) << "in full view";
    while (toast().isShowing) {
      EXPECT_EQ(Shown(), "Not enough rubies");
      Frame();
    }
    // Measured from the replacement, not from the first request: the new message gets its whole
    // 1.5 seconds and a full hide.
    EXPECT_NEAR(engine::Time::time - replaced, 1.5f + Toast::kHideSeconds, 2.0f * engine::Engine::kHeadlessFrame);
  }

  toast().ShowLatest("shop", "Successful", 1.0f);
  Step(0.5f);
  toast().ShowLatest("video", "No video", 1.0f);
  // The topics differ, so "Successful" stays and "No video" follows it. Watching starts while the
  // first is still on show, so both are seen.
  const std::vector<std::string> expected{"Successful", "No video"};
  EXPECT_EQ(Watch(2 * (1.0f + Toast::kHideSeconds) + 0.5f), expected);
}

TEST_F(ToastTest, ThePanelFitsTheTextAndFadesAwayBeforeItIsHidden) {
  const std::string message = "Not enough rubies, please buy more.";
  toast().ShowMessage(message, 1.5f);
  auto* text = toast().messageTransform->GetComponent<engine::Text>();
  // Measured with the font and size the text really uses, so the expected width follows any change
  // to either.
  const float needed = text->ResolvedFont()->Measure(message, text->fontSize).x;
  EXPECT_FLOAT_EQ(toast().backgroundTransform->sizeDelta.x, needed + Toast::kPanelPadding);

  Step(1.0f);
  EXPECT_FLOAT_EQ(toast().fade->alpha, 1);
  // Now 2.1 seconds in, 0.6 past the message's time: the fade is finished but the toast still
  // counts as showing.
  Step(0.5f + 0.6f);
  EXPECT_TRUE(toast().isShowing) << "still within its hide second";
  EXPECT_FLOAT_EQ(toast().fade->alpha, 0) << "already faded out";

  // Reaches 2.6 seconds, 1.1 past the message's time, so the toast is free and the long text
  // appears without queueing.
  Step(0.5f);
  toast().ShowMessage(std::string(200, 'w'), 1.5f);
  EXPECT_EQ(Shown(), std::string(200, 'w'));
  EXPECT_FLOAT_EQ(toast().backgroundTransform->sizeDelta.x, toast().maxPanelWidth) << "a long text shrinks instead";
}

}  // namespace
}  // namespace zindra
