/*
 * Checks the two parsers for remotely supplied text, one for the configuration and one for the
 * promotion list, without any network. Each parser returns an optional result and reports a
 * refusal through the error string passed in. The tests first read documents that must be
 * accepted, including their defaults, then run tables of documents that must be refused as a
 * whole. A table row holds only a fragment of the expected reason, so wording around that fragment
 * can change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/game_config.h"
#include "game/progress/promote.h"

namespace zindra {
namespace {

// Keys left out read as an empty string or 0, also inside the admob object, and the unknown
// futureKey is ignored, so a document may carry fields this parser does not know.
TEST(GameConfigTest, AWholeDocumentReadsWithDefaultsForAbsentKeys) {
  std::string error;
  std::optional<GameConfig> config = GameConfig::Parse(R"({
      "admob": {"androidBanner": "ab", "iosRewarded": "ir"},
      "adPeriod": 90, "rewardedVideoAmount": 5, "iosAppID": "123", "futureKey": [1, 2]})",
                                                       error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->admob.androidBanner, "ab");
  EXPECT_EQ(config->admob.iosRewarded, "ir");
  EXPECT_EQ(config->admob.iosBanner, "");
  EXPECT_EQ(config->adPeriod, 90);
  EXPECT_EQ(config->rewardedVideoPeriod, 0);
  EXPECT_EQ(config->rewardedVideoAmount, 5);
  EXPECT_EQ(config->iosAppID, "123");
  EXPECT_EQ(config->facebookPageID, "");
}

TEST(GameConfigTest, AnythingButAWholeGoodDocumentIsRefusedWithItsReason) {
  // Brackets nested 100 deep are well-formed JSON, so this text can be refused only for its depth.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  struct Case {
    std::string text;
    const char* reason;
  };
  // The rows go from text that is not JSON, through a wrong root type and excessive depth, to
  // single bad fields. 18446744073709551615 is the largest unsigned 64-bit value and must be
  // reported as written, not as -1; 99999999999 fits in 64 bits but not in a 32-bit int, so a
  // narrowing read would give a wrong period.
  const std::vector<Case> cases = {
      {"<html><body>Sign in to the network</body></html>", "not valid JSON"},
      {R"({"adPeriod": 90, "admob": {"androidBa)", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1, 2]", "not a JSON object but array"},
      {"\"text\"", "not a JSON object but string"},
      {deep, "nested deeper than"},
      {R"({"adPeriod": "90"})", "adPeriod: expected a whole number, found string"},
      {R"({"adPeriod": 1.5})", "adPeriod: expected a whole number"},
      {R"({"adPeriod": -1})", "adPeriod: -1 is outside"},
      {R"({"adPeriod": 18446744073709551615})", "adPeriod: 18446744073709551615 is outside"},
      {R"({"adPeriod": 99999999999})", "is outside"},
      {R"({"admob": "ab"})", "admob: expected an object"},
      {R"({"admob": {"iosBanner": 7}})", "admob.iosBanner: expected a string"},
      {R"({"iosAppID": ")" + std::string(300, '1') + "\"}", "iosAppID: longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string error;
    EXPECT_FALSE(GameConfig::Parse(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A reason may quote parts of the document, so every character must lie in 0x20 to 0x7e;
    // control characters and bytes outside ASCII would fail here.
    for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "the reason stays printable: " << error;
  }
}

// One complete list entry without the surrounding list, so that tests can splice it into larger
// documents.
const char* kGoodEntry = R"({"type": 1, "package": "org.example.Game_2", "featureUrl": "https://cdn.example.org/a.png",
    "featureWidth": 600, "featureHeight": 300, "message": "Try it", "rewardType": 2, "rewardValue": 50,
    "rewardMessage": "50 rubies"})";

TEST(PromotesTest, AWholeListReads) {
  std::string error;
  // The second entry gives only the package, the address and the two sizes, the fields an entry
  // cannot do without; the other fields must fall back to defaults.
  auto list = ParsePromotes(std::string(R"({"promotes": [)") + kGoodEntry +
                                R"(, {"package": "b", "featureUrl": "http://127.0.0.1:8000/v1/b.png",
                                "featureWidth": 1, "featureHeight": 1}]})",
                            error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->size(), 2u);
  const Promote& a = (*list)[0];
  EXPECT_EQ(a.type, Promote::PromoteType::PopupDialog);
  EXPECT_EQ(a.package, "org.example.Game_2");
  EXPECT_EQ(a.featureUrl, "https://cdn.example.org/a.png");
  EXPECT_EQ(a.featureWidth, 600);
  EXPECT_EQ(a.featureHeight, 300);
  EXPECT_EQ(a.message, "Try it");
  EXPECT_EQ(a.rewardType, Promote::RewardType::Currency);
  EXPECT_EQ(a.rewardValue, 50);
  EXPECT_EQ(a.rewardMessage, "50 rubies");
  const Promote& b = (*list)[1];
  // An absent type reads as QuitDialog and an absent rewardType as None.
  EXPECT_EQ(b.type, Promote::PromoteType::QuitDialog);
  EXPECT_EQ(b.rewardType, Promote::RewardType::None);
  EXPECT_EQ(b.message, "");

  // An empty list is a valid result: the optional holds a list with no entries, which differs from
  // a refusal.
  ASSERT_TRUE(ParsePromotes(R"({"promotes": []})", error)) << error;
}

TEST(PromotesTest, OneBadEntryRefusesTheList) {
  // Puts a good entry at index 0 and the tested one at index 1, hence "promotes[1]" in the
  // reasons, and shows that a good neighbour does not save the list. The given fields come after
  // the default sizes, so a row with "featureWidth": 0 repeats that key and the later value is the
  // one expected to count.
  auto entry = [](const std::string& fields) {
    return R"({"promotes": [)" + std::string(kGoodEntry) + R"(, {"featureWidth": 10, "featureHeight": 10, )" + fields +
           "}]}";
  };
  // A valid address for the rows that test another field, so that the address is not what gets
  // them refused.
  const std::string url = R"("featureUrl": "https://h/p.png")";
  std::string many = R"({"promotes": [)";
  // Builds 65 good entries, one above the limit of 64, so only their number can be the reason; the
  // comma is left out before the first.
  for (int i = 0; i < 65; ++i) many += std::string(i ? "," : "") + kGoodEntry;
  many += "]}";
  struct Case {
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {R"({"promotes": )", "not valid JSON"},
      {R"({"promote": []})", "promotes: expected a list"},
      {R"({"promotes": {}})", "promotes: expected a list"},
      {R"({"promotes": [3]})", "promotes[0]: expected an object"},
      {many, "more than 64 entries"},
      // The package goes into a store address and a settings key: nothing may change either.
      {entry(R"("package": "a&id=evil", )" + url), "promotes[1]: package: not a store package name"},
      {entry(R"("package": "a/../../b", )" + url), "package: not a store package name"},
      {entry(R"("package": "a b", )" + url), "package: not a store package name"},
      {entry(R"("package": ".hidden", )" + url), "package: not a store package name"},
      {entry(R"("package": "", )" + url), "package: not a store package name"},
      {entry(url), "package: not a store package name"},
      {entry(R"("package": "a", "featureUrl": "file:///etc/passwd")"), "featureUrl: not an http or https address"},
      {entry(R"x("package": "a", "featureUrl": "javascript:alert(1)")x"), "featureUrl: not an http or https address"},
      {entry(R"("package": "a", "featureUrl": "https://h/a b.png")"), "featureUrl: not an http or https address"},
      {entry(R"("package": "a")"), "featureUrl: not an http or https address"},
      {entry(R"("package": "a", "type": 2, )" + url), "type: 2 is outside 0..1"},
      {entry(R"("package": "a", "rewardType": 3, )" + url), "rewardType: 3 is outside 0..2"},
      {entry(R"("package": "a", "rewardValue": -5, )" + url), "rewardValue: -5 is outside"},
      {entry(R"("package": "a", "featureWidth": 0, )" + url), "featureWidth: 0 is outside"},
      {entry(R"("package": "a", "featureHeight": 5000, )" + url), "featureHeight: 5000 is outside"},
      {entry(R"("package": "a", "message": 7, )" + url), "message: expected a string"},
      {R"({"promotes": [{"package": "a", "featureUrl": "https://h/p.png"}]})",
       "featureWidth and featureHeight are needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 300));
    std::string error;
    EXPECT_FALSE(ParsePromotes(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zindra
