/*
 * Checks the static currency, level and booster functions, plus the component that shows the
 * balance in a label. These functions work on the current settings store, so a TempSettings has to
 * exist before the first call; a fresh one holds a balance of 90, from which the expected numbers
 * follow. Where persistence matters, the tests read the file again instead of relying on values in
 * memory.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_ballance.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using testing::TempSettings;

// Records the notifications of both lists, in order, with the balance stored at the time.
class BalanceListener {
 public:
  // Both callbacks append to the same vector, so the order between two separate events can be
  // checked.
  BalanceListener() {
    changed_ = CurrencyController::onBalanceChanged.Subscribe(
        [this] { calls.push_back("changed " + std::to_string(CurrencyController::GetBalance())); });
    increased_ = CurrencyController::onBallanceIncreased.Subscribe([this](int amount) {
      calls.push_back("increased " + std::to_string(amount) + " " + std::to_string(CurrencyController::GetBalance()));
    });
  }
  // The events are static and outlive the listener, while the callbacks capture this; a
  // subscription left behind would write into a destroyed object at the next credit.
  ~BalanceListener() {
    CurrencyController::onBalanceChanged.Unsubscribe(changed_);
    CurrencyController::onBallanceIncreased.Unsubscribe(increased_);
  }
  std::vector<std::string> calls;

 private:
  engine::Event<>::Token changed_, increased_;
};

TEST(CurrencyControllerTest, DebitSucceedsUpToTheBalanceAndRefusesBeyondIt) {
  struct Case {
    int amount;
    bool accepted;
    int balanceAfter;
  };
  // Each row starts from a fresh 90: debiting 91 is refused and leaves 90, while debiting 0 is
  // accepted and still announces "changed 90".
  const Case cases[] = {{90, true, 0}, {91, false, 90}, {0, true, 90}, {1, true, 89}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    TempSettings settings;
    BalanceListener listener;
    EXPECT_EQ(CurrencyController::DebitBalance(c.amount), c.accepted);
    EXPECT_EQ(CurrencyController::GetBalance(), c.balanceAfter);
    std::vector<std::string> expected;
    if (c.accepted) expected.push_back("changed " + std::to_string(c.balanceAfter));
    EXPECT_EQ(listener.calls, expected);
  }
}

TEST(CurrencyControllerTest, CreditStoresSavesThenNotifiesChangedBeforeIncreased) {
  TempSettings settings;
  BalanceListener listener;
  CurrencyController::CreditBalance(10);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"changed 100", "increased 10 100"}));

  // Saved already: a fresh look at the file sees the new balance.
  engine::SettingsStore reread(settings.file());
  engine::SettingsStore::SetCurrent(&reread);
  EXPECT_EQ(CurrencyController::GetBalance(), 100);
  // The second store is destroyed before settings, so the current store must be switched back
  // before the scope ends.
  engine::SettingsStore::SetCurrent(&settings.store());
}

TEST(CurrencyControllerTest, BalanceStopsAtTheIntegerLimitsInsteadOfWrapping) {
  TempSettings settings;
  // 90 plus the largest int does not fit in an int, so the sum has to be clamped to the maximum.
  CurrencyController::CreditBalance(std::numeric_limits<int>::max());
  EXPECT_EQ(CurrencyController::GetBalance(), std::numeric_limits<int>::max());
  // A negative debit adds to the balance. The smallest int has no positive counterpart in int, so
  // simply negating it would overflow.
  EXPECT_TRUE(CurrencyController::DebitBalance(std::numeric_limits<int>::min()));
  EXPECT_EQ(CurrencyController::GetBalance(), std::numeric_limits<int>::max());
}

template <class Label>
void CheckLabelFollowsTheBalance() {
  TempSettings settings;
  engine::Engine e;
  auto& object = e.scene().CreateObject("balance");
  auto& label = object.AddComponent<Label>();
  object.AddComponent<CurrencyBallance>();
  // Counted after AddComponent but before the first frame, so the final comparison holds only if
  // the component subscribes during that frame and unsubscribes when its object is destroyed.
  size_t listenersBefore = CurrencyController::onBalanceChanged.size();
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(label.text, "90");
  CurrencyController::CreditBalance(15);
  EXPECT_EQ(label.text, "105");
  CurrencyController::DebitBalance(5);
  EXPECT_EQ(label.text, "100");

  e.scene().Destroy(object);
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(CurrencyController::onBalanceChanged.size(), listenersBefore);
  CurrencyController::CreditBalance(1);  // must not reach the destroyed label
}

TEST(CurrencyBallanceTest, LabelFollowsTheBalanceUntilDestroyed) {
  CheckLabelFollowsTheBalance<engine::Text>();
  CheckLabelFollowsTheBalance<engine::TextRenderer>();
}

TEST(LevelControllerTest, StarsKeepTheBestCountPerLevel) {
  struct Case {
    std::vector<int> written;
    int kept;
  };
  // A later, lower count must not replace a better one: 2, 2, 1, 3, 0 ends at 3. The row with a
  // single 0 reads back 0 and not the default 1, so a stored zero differs from no entry.
  const Case cases[] = {{{3, 2}, 3}, {{1, 2}, 2}, {{0}, 0}, {{2, 2, 1, 3, 0}, 3}};
  for (const Case& c : cases) {
    TempSettings settings;
    for (int stars : c.written) LevelController::SetNumStar(5, stars);
    EXPECT_EQ(LevelController::GetNumStar(5, 1), c.kept);
    EXPECT_EQ(LevelController::GetNumStar(6, 1), 1) << "other levels untouched";
  }
}

TEST(LevelControllerTest, LevelsAndCountersPersistAcrossReopening) {
  TempSettings settings;
  LevelController::SetCurrentLevel(12);
  LevelController::SetUnlockLevel(14);
  Corvane::UtilsProgress::IncreaseNumAttempts(12);
  Corvane::UtilsProgress::IncreaseNumAttempts(12);
  std::vector<int> changedIds;
  auto token = Corvane::UtilsProgress::onBoosterNumberChanged.Subscribe([&](int id) { changedIds.push_back(id); });
  Corvane::UtilsProgress::ChangeBoosterNumber(3, -1);
  Corvane::UtilsProgress::ChangeBoosterNumber(0, 5);
  // Sets the count without a notification, which is why id 1 is absent from the expected ids.
  Corvane::UtilsProgress::SetBoosterNumber(1, 2);
  Corvane::UtilsProgress::onBoosterNumberChanged.Unsubscribe(token);
  EXPECT_EQ(changedIds, (std::vector<int>{3, 0})) << "only changes notify";
  ASSERT_TRUE(CPlayerPrefs::Save());
  settings.Reopen();

  EXPECT_EQ(LevelController::GetCurrentLevel(), 12);
  EXPECT_EQ(LevelController::GetUnlockLevel(), 14);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(12), 2);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(11), 0);
  std::vector<int> counts;
  for (int id = 0; id <= 4; ++id) counts.push_back(Corvane::UtilsProgress::GetBoosterNumber(id));
  // Untouched boosters read 7, so id 0 gives 7 + 5 = 12 and id 3 gives 7 - 1 = 6, while id 1 holds
  // the 2 set directly.
  EXPECT_EQ(counts, (std::vector<int>{12, 2, 7, 6, 7}));
  // The key names belong to the saved format: under a changed name, values saved earlier would no
  // longer be found.
  EXPECT_TRUE(settings.store().HasKey("num_attempt_level_12"));
  EXPECT_TRUE(settings.store().HasKey("booster_3_number"));
}

}  // namespace
}  // namespace zindra
