/*
 * Checks the list of registrations by which GameState tells whether the board is busy. Each Begin
 * call appends a state, the matching End removes one, and the board is normal only while nothing
 * but State::Normal is listed. The list and the pause flags are static and outlive a test, so the
 * fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include "game/core/game_state.h"

namespace zindra {
namespace {

using State = GameState::State;

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override { GameState::Reset(); }
  void TearDown() override { GameState::Reset(); }
};

TEST_F(GameStateTest, RegistrationsCountAndEachEndRemovesOne) {
  GameState::Init();
  GameState::BeginFlying();
  GameState::BeginFlying();
  GameState::EndFlying();
  EXPECT_FALSE(GameState::IsNormal());
  EXPECT_TRUE(GameState::IsFlying());
  GameState::EndFlying();
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_FALSE(GameState::IsFlying());
}

TEST_F(GameStateTest, AnyRegistrationMakesTheBoardBusyUntilItEnds) {
  struct Case {
    void (*begin)();
    void (*end)();
    State state;
  };
  const Case cases[] = {
      {GameState::BeginFlying, GameState::EndFlying, State::Flying},
      {GameState::BeginJoining, GameState::EndJoining, State::Joining},
      {GameState::BeginReversing, GameState::EndReversing, State::Reversing},
      {GameState::BeginBackwarding, GameState::EndBackwarding, State::Backwarding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    GameState::Init();
    c.begin();
    EXPECT_FALSE(GameState::IsNormal());
    // Normal stays in the list beneath the registration, so IsNormal cannot simply look for it
    // there.
    EXPECT_EQ(GameState::states, (std::vector<State>{State::Normal, c.state}));
    // Ending any other state leaves this registration in place.
    for (const Case& other : cases)
      if (other.state != c.state) other.end();
    EXPECT_FALSE(GameState::IsNormal());
    c.end();
    EXPECT_TRUE(GameState::IsNormal());
  }
}

TEST_F(GameStateTest, EndRemovesTheFirstOccurrenceAndKeepsTheOrderOfTheRest) {
  GameState::BeginJoining();
  GameState::BeginBackwarding();
  GameState::BeginJoining();
  GameState::BeginFlying();
  GameState::EndJoining();
  // Before EndJoining the list was Normal, Joining, Backwarding, Joining, Flying. Removing the
  // later Joining instead would leave Joining ahead of Backwarding.
  EXPECT_EQ(GameState::states, (std::vector<State>{State::Normal, State::Backwarding, State::Joining, State::Flying}));
  EXPECT_TRUE(GameState::IsBackwarding());
  GameState::EndBackwarding();
  EXPECT_FALSE(GameState::IsBackwarding());

  // Neither state is registered any more, so both End calls must leave the list as it was.
  auto before = GameState::states;
  GameState::EndReversing();
  GameState::EndBackwarding();
  EXPECT_EQ(GameState::states, before);
}

TEST_F(GameStateTest, InitDropsEveryRegistrationButNotThePauseFlags) {
  GameState::BeginReversing();
  GameState::BeginFlying();
  GameState::pauseByItem = true;
  GameState::pauseGame = true;
  GameState::Init();
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_TRUE(GameState::pauseByItem);
  EXPECT_TRUE(GameState::pauseGame);
  GameState::Reset();
  EXPECT_FALSE(GameState::pauseByItem);
  EXPECT_FALSE(GameState::pauseGame);
}

}  // namespace
}  // namespace zindra
