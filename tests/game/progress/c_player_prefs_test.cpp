/*
 * Checks the typed player preferences and the progress classes built on them: defaults, exact
 * values after reopening, sealing, damaged entries and the unsealed mode. With the switch on,
 * integers, flags and texts are stored as sealed Base64 text, while doubles and the remote texts
 * stay readable. Tests write through the game's own calls, then look at the saved JSON, where an
 * entry has a type "t" and a value "v", or alter it and load it back with Rewrite. Each test
 * creates its TempSettings before touching a preference, because the preferences are reached
 * through static calls.
 */
#include "game/progress/c_player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/crypto.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/level/guide.h"
#include "game/progress/c_utils.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/progress/pref_keys.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using testing::TempSettings;

// Counts warning lines for the life of the object.
class WarningCounter {
 public:
  // The log has one sink for the whole process and it captures this object, so use one counter at
  // a time and do not replace the sink while it lives.
  WarningCounter() {
    engine::Log::SetSink([this](engine::Log::Level level, std::string_view) {
      // Counts lines of exactly this level; errors are not included.
      if (level == engine::Log::Level::Warning) ++count_;
    });
  }
  // Removes the sink before the object it points to is gone.
  ~WarningCounter() { engine::Log::SetSink(nullptr); }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(PlayerPrefsTest, FreshStoreGivesTheNewPlayerDefaults) {
  TempSettings settings;
  EXPECT_EQ(CurrencyController::GetBalance(), 90);
  EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
  EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
  // The second argument is the fallback for a level with no stored stars.
  EXPECT_EQ(LevelController::GetNumStar(6, 1), 1);
  EXPECT_EQ(Corvane::UtilsProgress::GetNumAttempts(5), 0);
  for (int booster = 0; booster <= 4; ++booster) EXPECT_EQ(Corvane::UtilsProgress::GetBoosterNumber(booster), 7);
  EXPECT_TRUE(Music::IsEnabled());
  EXPECT_TRUE(Sound::IsEnabled());
  EXPECT_FALSE(Guide::IsDone(Guide::Type::SwitchBalls));
  EXPECT_EQ(Corvane::UtilsProgress::GetAskRateTime(), 0.0);
  EXPECT_TRUE(settings.store().keys().empty()) << "reading must not write anything";
}

TEST(PlayerPrefsTest, ValuesReadBackExactlyAfterReopening) {
  TempSettings settings;
  // Both ends of the int range are included, because the value passes through text when it is
  // sealed.
  const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (size_t i = 0; i < ints.size(); ++i) CPlayerPrefs::SetInt("int_" + std::to_string(i), ints[i]);
  const std::vector<std::string> texts = {"", "plain", "quote \" and \\ and\nnewline", "rubíes ルビー 🙂"};
  for (size_t i = 0; i < texts.size(); ++i) CPlayerPrefs::SetString("text_" + std::to_string(i), texts[i]);
  // These are compared for exact equality later, so the stored text must carry enough digits to
  // give back the same double, even for 1/3.
  const std::vector<double> doubles = {0.1, -2.5e-300, 1e300, 1.0 / 3.0, 1752000000.123456};
  for (size_t i = 0; i < doubles.size(); ++i) CPlayerPrefs::SetDouble("double_" + std::to_string(i), doubles[i]);
  CPlayerPrefs::SetBool("yes", true);
  CPlayerPrefs::SetBool("no", false);
  CPlayerPrefs::SetInt("two", 2);
  ASSERT_TRUE(CPlayerPrefs::Save());
  // Makes the reads below come from the saved file instead of values still in memory.
  settings.Reopen();

  // The fallback 7 is not among the stored values, so an entry that failed to load cannot pass by
  // chance.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(CPlayerPrefs::GetInt("int_" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(CPlayerPrefs::GetString("text_" + std::to_string(i), "x"), texts[i]);
  for (size_t i = 0; i < doubles.size(); ++i) EXPECT_EQ(CPlayerPrefs::GetDouble("double_" + std::to_string(i)), doubles[i]);
  // Each flag is read with the opposite fallback, so a lost entry would give the wrong answer.
  EXPECT_TRUE(CPlayerPrefs::GetBool("yes", false));
  EXPECT_FALSE(CPlayerPrefs::GetBool("no", true));
  EXPECT_FALSE(CPlayerPrefs::GetBool("two", true)) << "only 1 reads as true";
}

TEST(PlayerPrefsTest, FileHoldsSealedBase64ForEncryptedKeysAndReadableJsonForRemoteTexts) {
  TempSettings settings;
  // A new player starts with 90, so this credit makes the balance 123457, a number easy to search
  // for in the saved file.
  CurrencyController::CreditBalance(123457 - 90);
  // The same text goes under two keys so that their sealed forms can be compared: they must
  // differ, or equal values could be spotted in the file.
  CPlayerPrefs::SetString("first", "secret-text");
  CPlayerPrefs::SetString("second", "secret-text");
  const std::string config = R"({"versionAPI":"v7","ads":{"every":3}})";
  CPlayerPrefs::SetPlainString(PrefKeys::GameConfig("v7"), config);
  CPlayerPrefs::SetPlainString(PrefKeys::Promotes("v7"), R"([{"package":"a.b"}])");
  EXPECT_TRUE(CPlayerPrefs::rijndaelEnabled()) << "the plain access turns the switch back on";
  // Written after the plain texts to show that sealing is in force again.
  CPlayerPrefs::SetString("after", "secret-text");

  std::string text = settings.SavedText();
  EXPECT_EQ(text.find("123457"), std::string::npos);
  EXPECT_EQ(text.find("secret-text"), std::string::npos);

  nlohmann::json entries = settings.SavedJson()["entries"];
  for (const char* key : {"coins", "first", "second", "after"}) {
    // Even the coin balance, a number, is stored as a text entry once sealed.
    ASSERT_EQ(entries[key]["t"], "s") << key;
    EXPECT_TRUE(engine::Crypto::Base64Decode(entries[key]["v"].get<std::string>()).has_value()) << key;
  }
  EXPECT_NE(entries["first"]["v"], entries["second"]["v"]);
  // A remote text is kept as a string that itself contains JSON, so it needs a second parse.
  EXPECT_EQ(nlohmann::json::parse(entries["game_config_v7"]["v"].get<std::string>())["ads"]["every"], 3);
  EXPECT_TRUE(nlohmann::json::parse(entries["promotes_v7"]["v"].get<std::string>()).is_array());
  EXPECT_EQ(CPlayerPrefs::GetPlainString(PrefKeys::GameConfig("v7")), config);
  EXPECT_EQ(CPlayerPrefs::GetString("after"), "secret-text");
}

TEST(PlayerPrefsTest, AlteredOrUnsealedValuesReadAsTheDefaultWithOneWarning) {
  struct Case {
    const char* what;
    // Changes one stored entry in place. The cases are lambdas without captures, which convert to
    // this plain function pointer.
    void (*alter)(nlohmann::json& entry);
  };
  const Case cases[] = {
      {"one character changed",
       [](nlohmann::json& e) {
         std::string v = e["v"];
         // Swaps the middle character for a different letter that is also valid Base64, so the
         // change has to be noticed when the value is opened, not by the decoding.
         v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A';
         e["v"] = v;
       }},
      {"cut short", [](nlohmann::json& e) { e["v"] = e["v"].get<std::string>().substr(0, 8); }},
      {"not Base64", [](nlohmann::json& e) { e["v"] = "12345!"; }},
      {"plain text", [](nlohmann::json& e) { e["v"] = "500"; }},
      {"plain integer", [](nlohmann::json& e) { e = {{"t", "i"}, {"v", 500}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempSettings settings;
    // Stores a balance of 100, and the next line turns music off. Both differ from their defaults,
    // so falling back can be told from reading the stored value.
    CurrencyController::CreditBalance(10);
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
    nlohmann::json document = settings.SavedJson();
    c.alter(document["entries"]["coins"]);
    c.alter(document["entries"]["music_enabled"]);
    settings.Rewrite(document);

    // Created after the setup, so it counts the warnings of the reads below. The balance is read
    // twice and the music flag once, yet two lines are expected.
    WarningCounter warnings;
    EXPECT_EQ(CurrencyController::GetBalance(), 90);
    EXPECT_EQ(CurrencyController::GetBalance(), 90);
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_EQ(warnings.count(), 2) << "one line per unreadable key, not per read";

    // The credit is added to the default the damaged entry reads as, 90 + 5 = 95, and the sum is
    // stored properly sealed.
    CurrencyController::CreditBalance(5);
    EXPECT_EQ(CurrencyController::GetBalance(), 95) << "writing the key again heals it";
  }
}

TEST(PlayerPrefsTest, ASealedNonNumberUnderAnIntegerKeyReadsAsTheDefault) {
  TempSettings settings;
  // The seal itself is intact here; it is the text inside that is no number. It must not be read
  // as 12 from its leading digits.
  CPlayerPrefs::SetString(PrefKeys::UNLOCKED_LEVEL, "12abc");
  EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
  CPlayerPrefs::SetString(PrefKeys::UNLOCKED_LEVEL, "");
  EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
}

TEST(PlayerPrefsTest, AValueCopiedToAnotherKeyReadsAsTheDefaultThere) {
  TempSettings settings;
  CurrencyController::CreditBalance(410);  // 500 under "coins"
  CPlayerPrefs::SetBool(PrefKeys::GuideDone("SwitchBalls"), true);
  CPlayerPrefs::SetBool(PrefKeys::GuideDone("TipSkipBall"), false);
  nlohmann::json document = settings.SavedJson();
  auto& entries = document["entries"];
  // The sealed value is copied whole, so nothing in it is damaged. It must be refused because it
  // was sealed under another key; otherwise 500 coins would become an unlocked level of 500.
  entries[PrefKeys::UNLOCKED_LEVEL] = entries["coins"];
  entries[PrefKeys::NumStarLevel(3)] = entries["coins"];
  entries[PrefKeys::BoosterNumber(0)] = entries["coins"];
  // Each flag gets a value that differs from its default, so opening it would show.
  entries[PrefKeys::RATE_GAME] = entries[PrefKeys::GuideDone("SwitchBalls")];
  entries[PrefKeys::MUSIC_ENABLED] = entries[PrefKeys::GuideDone("TipSkipBall")];
  settings.Rewrite(document);

  // The originals still open after the rewrite, so the defaults below come from the changed keys
  // and not from a broken file.
  EXPECT_EQ(CurrencyController::GetBalance(), 500);
  EXPECT_TRUE(Guide::IsDone(Guide::Type::SwitchBalls));
  EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
  EXPECT_EQ(LevelController::GetNumStar(3, 0), 0);
  EXPECT_EQ(Corvane::UtilsProgress::GetBoosterNumber(0), 7);
  EXPECT_FALSE(CPlayerPrefs::GetBool(PrefKeys::RATE_GAME, false));
  EXPECT_TRUE(Music::IsEnabled());
}

TEST(PlayerPrefsTest, DoublesArePlainTextAndBadTextFallsBack) {
  TempSettings settings;
  // A fraction of .125 is exact in binary, so both the double and its text can be compared
  // exactly.
  CUtils::SetClock([] { return 1752000000.125; });
  Corvane::UtilsProgress::SetAskRateTime();
  CUtils::SetClock(nullptr);
  EXPECT_EQ(Corvane::UtilsProgress::GetAskRateTime(), 1752000000.125);
  nlohmann::json entry = settings.SavedJson()["entries"][PrefKeys::ASK_RATE_TIME];
  EXPECT_EQ(entry["v"], "1752000000.125");

  // Writes through the store directly to plant texts that SetDouble would not produce.
  settings.store().SetString("empty_time", "");
  settings.store().SetString("bad_time", "soon");
  EXPECT_EQ(CPlayerPrefs::GetDouble("empty_time", 4), 0.0);
  EXPECT_EQ(CPlayerPrefs::GetDouble("bad_time", 4), 4.0);
  EXPECT_EQ(CPlayerPrefs::GetDouble("missing_time", 4), 4.0);
}

TEST(PlayerPrefsTest, WithTheSwitchOffValuesArePlainStoreEntries) {
  TempSettings settings;
  // The switch is shared by all preference calls, so it has to be turned on again before the test
  // ends.
  CPlayerPrefs::useRijndael(false);
  CPlayerPrefs::SetInt("plain_int", 3);
  CPlayerPrefs::SetBool("plain_flag", true);
  CPlayerPrefs::SetString("plain_text", "hello");
  EXPECT_EQ(settings.store().GetInt("plain_int", 0), 3);
  // Without sealing a flag is an integer entry, 1 for true.
  EXPECT_EQ(settings.store().GetInt("plain_flag", 0), 1);
  EXPECT_EQ(settings.store().GetString("plain_text"), "hello");
  EXPECT_EQ(CPlayerPrefs::GetInt("plain_text", -1), -1) << "a text entry is no integer";
  CPlayerPrefs::useRijndael(true);
  EXPECT_EQ(CPlayerPrefs::GetInt("plain_int", -1), -1) << "a plain entry is not sealed";
}

}  // namespace
}  // namespace zindra
