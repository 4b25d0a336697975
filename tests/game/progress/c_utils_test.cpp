/*
 * Covers the general helpers: weighted and seeded random choice, curve points, the screen area,
 * timed actions, store visits, 2D transform changes, text setting and pictures loaded through a
 * cache. Several helpers keep process-wide state, such as the clock, the play area, the cache
 * folder, the random seed and the log sink, so tests that replace the clock, play area, cache
 * folder or sink put it back. Picture loading involves a worker and a routine that runs frame by
 * frame; the fixture's Load drives both until the result has arrived.
 */
#include "game/progress/c_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/net/open_address.h"
#include "engine/net/web_client.h"
#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/progress/c_extension.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/currency_controller.h"
#include "game/progress/job_worker.h"
#include "game/progress/picture_cache.h"
#include "tests/support/http_test_server.h"
#include "tests/support/loopback.h"
#include "tests/support/temp_folder.h"
#include "game/progress/plugin_extension.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using engine::Vec3;

TEST(ChooseRandomWithProbsTest, DrawsEachIndexInProportionToItsWeight) {
  // A fixed seed makes the draws the same in each run, so the tolerances below cannot fail by bad
  // luck.
  engine::Random::InitState(20240611);
  const std::array<float, 3> weights = {1, 0, 3};
  std::array<int, 3> counts{};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) {
    int j = CUtils::ChooseRandomWithProbs(weights);
    ASSERT_GE(j, 0);
    ASSERT_LT(j, 3);
    ++counts[j];
  }
  EXPECT_EQ(counts[1], 0) << "a zero weight is never drawn";
  // The weights add up to 4, so the shares are 1/4 and 3/4. Over 40000 draws the share strays by
  // about 0.002 on average, well inside 0.015.
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.015);
  EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.015);
}

TEST(ChooseRandomWithProbsTest, EdgeLists) {
  // With no weights there is no index to return, and -1 says so.
  EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{}), -1);
  // Nothing can be drawn from all-zero weights: the last index, as the walk ends there.
  EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{0, 0}), 1);
  EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{5}), 0);
  // GetRandom returns an optional, so an empty list gives no value instead of a made-up item.
  EXPECT_FALSE(CUtils::GetRandom(std::vector<int>{}).has_value());
  EXPECT_EQ(CUtils::GetRandom(std::vector<int>{7}), 7);
}

// The normal has unit length, so delta is a distance and not a share of the segment. From (0,0) to
// (3,4) the midpoint is (1.5, 2) and the left normal (-0.8, 0.6); with delta 5 the point moves by
// (-4, 3) to (-2.5, 5).
TEST(GetMiddlePointTest, MidpointMovedAlongTheLeftNormal) {
  struct Case {
    Vec3 begin, end;
    float delta;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 0}, 1, {1, 1, 0}},
      {{0, 0, 0}, {2, 0, 0}, -1, {1, -1, 0}},   // negative bends right
      {{0, 0, 0}, {0, 2, 0}, 1, {-1, 1, 0}},    // left of "up" is -x
      {{2, 0, 0}, {0, 0, 0}, 1, {1, -1, 0}},    // reversed segment, other side
      {{0, 0, 2}, {2, 0, 4}, 1, {1, 1, 3}},     // z is the midpoint's, the normal flat
      {{0, 0, 0}, {0, 0, 5}, 1, {0, 0, 2.5f}},  // no length in the x-y plane: no bend
      {{1, 1, 0}, {1, 1, 0}, 3, {1, 1, 0}},     // equal points: the point itself
      {{0, 0, 0}, {3, 4, 0}, 5, {-2.5f, 5, 0}},
  };
  for (const Case& c : cases) {
    Vec3 got = CUtils::GetMiddlePoint(c.begin, c.end, c.delta);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5);
  }
}

TEST(ScreenAreaTest, OutOfScreenAgainstTheSettablePlayArea) {
  EXPECT_EQ(CUtils::PlayAreaHalfSize(), (engine::Vec2{3.6f, 6.4f}));
  // The edge itself still counts as inside.
  EXPECT_FALSE(CUtils::IsOutOfScreen({3.6f, -6.4f, 0}));
  EXPECT_TRUE(CUtils::IsOutOfScreen({3.61f, 0, 0}));
  // The margin widens the area: 3.6 + 0.5 = 4.1, so 3.9 is still inside.
  EXPECT_FALSE(CUtils::IsOutOfScreen({3.9f, 0, 0}, 0.5f));
  CUtils::SetPlayAreaHalfSize({2, 3});
  // A height of 3.5 is inside the default half height of 6.4 but outside the new 3, which shows
  // that the set size is used.
  EXPECT_TRUE(CUtils::IsOutOfScreen({0, 3.5f, 0}));
  // The area is shared state, so the default is put back for later tests.
  CUtils::SetPlayAreaHalfSize({3.6f, 6.4f});
}

// Gives each test fresh settings and a clock that reads the now member, so time moves when a test
// adds to now. The clock is reset in TearDown, while the member it reads still exists.
class TimedActionTest : public ::testing::Test {
 protected:
  testing::TempSettings settings;
  double now = 1'700'000'000;
  void SetUp() override { CUtils::SetClock([this] { return now; }); }
  void TearDown() override { CUtils::SetClock(nullptr); }
};

TEST_F(TimedActionTest, NotAvailableFirstTimeStartsTheClock) {
  // The last argument says whether an action never used before is available. With false the first
  // question answers no and stores the present time, from which the 60 seconds are counted.
  EXPECT_FALSE(CUtils::IsActionAvailable("x", 60, false));
  EXPECT_DOUBLE_EQ(CUtils::GetActionTime("x"), 1'700'000'000);
  now += 59.9;
  EXPECT_FALSE(CUtils::IsActionAvailable("x", 60, false)) << "59.9 s counts as 59 whole seconds";
  now += 0.1;
  EXPECT_TRUE(CUtils::IsActionAvailable("x", 60, false));
  // Asking never records a use; only SetActionTime does.
  now += 1000;
  EXPECT_TRUE(CUtils::IsActionAvailable("x", 60, false));
  // Records a use, so the 60 seconds start again and the next question answers no.
  CUtils::SetActionTime("x");
  EXPECT_FALSE(CUtils::IsActionAvailable("x", 60, false));
}

TEST_F(TimedActionTest, AvailableFirstTimeStoresNothing) {
  EXPECT_TRUE(CUtils::IsActionAvailable("gift", 3600));
  // The time of an action is stored under its name followed by "_time".
  EXPECT_FALSE(CPlayerPrefs::HasKey("gift_time"));
  EXPECT_DOUBLE_EQ(CUtils::GetActionTime("gift"), 0);
}

TEST(DeviceClockTest, ReadsTheLocalWallClock) {
  CUtils::SetClock(nullptr);
  double t = CUtils::GetCurrentTime();
  // Within a day of UTC (time zones), and after this code was written.
  EXPECT_GT(t, 1'600'000'000);
  // The clock gives local time while std::time counts in UTC, so the two may differ by the time
  // zone's offset.
  EXPECT_NEAR(t, static_cast<double>(std::time(nullptr)), 86400);
}

TEST(StoreHelpersTest, CountsEntriesAndRecordsStoreVisits) {
  testing::TempSettings settings;
  // Entries are counted for each scene name separately, and the new count is returned.
  EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Home"), 1);
  EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Home"), 2);
  EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Game"), 1);
  EXPECT_FALSE(CUtils::IsAppInstalled("org.example.other"));

  // Addresses are recorded instead of being opened on the machine that runs the tests. The list is
  // shared by the process, so it is cleared before use.
  engine::SetOpenAddressRecordOnly(true);
  engine::ClearRecordedOpenedAddresses();
  engine::Engine e;
  // The worker has to exist before the store calls, as it carries the event they raise.
  auto& worker = e.scene().CreateObject("Services").AddComponent<JobWorker>();
  int told = 0;
  worker.onLink2Store += [&] { ++told; };
  CUtils::RateGame();
  CUtils::OpenStore("org.example.other");
  // Two store addresses are opened, but the event is expected once: just one of the two calls
  // raises it.
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(CPlayerPrefs::GetBool("rate_game"));
  ASSERT_EQ(engine::RecordedOpenedAddresses().size(), 2u);
  EXPECT_NE(engine::RecordedOpenedAddresses()[1].find("org.example.other"), std::string::npos);
  engine::SetOpenAddressRecordOnly(false);
}

TEST(JobWorkerTest, EveryCreditAddsToTheLifetimeTotal) {
  testing::TempSettings settings;
  engine::Engine e;
  engine::GameObject& services = e.scene().CreateObject("Services");
  services.AddComponent<JobWorker>();
  // Runs a frame so the new component has started before the first credit is made.
  e.Iterate(engine::Engine::kHeadlessFrame);
  CurrencyController::CreditBalance(10);
  CurrencyController::CreditBalance(10);
  // The total adds up credits, 10 + 10, and leaves out the 90 coins a new player starts with.
  EXPECT_EQ(CPlayerPrefs::GetInt("leaderboard_score"), 20);
  // Once it is gone it no longer listens.
  e.scene().Destroy(services);
  // Lets the removal finish before the instance is checked and another credit is made.
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(JobWorker::instance, nullptr);
  CurrencyController::CreditBalance(10);
  // It would read 30 if the destroyed worker were still listening.
  EXPECT_EQ(CPlayerPrefs::GetInt("leaderboard_score"), 20);
}

TEST(PluginExtensionTest, LookAt2DPointsTheUpAxisAtTheTarget) {
  engine::Engine e;
  engine::Transform& t = e.scene().CreateObject("turret").transform();
  t.SetPosition({1, 1, 0});
  struct Case {
    Vec3 target;
    float angle, expectedUpX, expectedUpY;
  };
  // The turret stands at (1, 1), so a target at (4, 1) lies to its right and up becomes (1, 0).
  // The angle is added on top: with the target straight above, 90 turns up a quarter
  // counterclockwise to (-1, 0).
  for (const Case& c : {Case{{1, 5, 0}, 0, 0, 1}, Case{{4, 1, 0}, 0, 1, 0}, Case{{-2, 1, 0}, 0, -1, 0},
                        Case{{1, -3, 0}, 0, 0, -1}, Case{{1, 5, 0}, 90, -1, 0}}) {
    PluginExtension::LookAt2D(t, c.target, c.angle);
    EXPECT_NEAR(t.up().x, c.expectedUpX, 1e-5);
    EXPECT_NEAR(t.up().y, c.expectedUpY, 1e-5);
  }
  // The 9 passed as z is not taken over; the position stays at z 0.
  PluginExtension::SetPosition2D(t, {5, 6, 9});
  EXPECT_EQ(t.position(), (Vec3{5, 6, 0}));
  // SetZ and SetX each change one coordinate, taking (5, 6, 0) to (-1, 6, 2).
  PluginExtension::SetZ(t, 2);
  PluginExtension::SetX(t, -1);
  EXPECT_EQ(t.position(), (Vec3{-1, 6, 2}));
}

TEST(PluginExtensionTest, ShuffleKeepsTheItemsAndRepeatsForASeed) {
  // Seeds again on every call, so two calls with the same seed start from the same random state
  // and the same list.
  auto shuffled = [](uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    PluginExtension::Shuffle(list);
    return list;
  };
  std::vector<int> a = shuffled(3), b = shuffled(3);
  EXPECT_EQ(a, b);
  // Sorting a copy shows that no item was lost or doubled, while a keeps its shuffled order for
  // the last check.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CExtensionTest, WritesWhicheverTextTheObjectHas) {
  engine::Engine e;
  engine::GameObject& world = e.scene().CreateObject("score");
  auto& label = world.AddComponent<engine::TextRenderer>();
  engine::GameObject& ui = e.scene().CreateObject("title");
  auto& text = ui.AddComponent<engine::Text>();
  engine::GameObject& plain = e.scene().CreateObject("plain");
  CExtension::SetText(world, "120");
  CExtension::SetText(ui, "Level 3");
  // This object has neither kind of text, and the call must simply do nothing.
  CExtension::SetText(plain, "ignored");
  EXPECT_EQ(label.text, "120");
  EXPECT_EQ(text.text, "Level 3");
}

// --- Picture cache ----------------------------------------------------------------------

TEST(PictureCacheTest, FileNamesNeverLeaveTheCacheFolder) {
  struct Case {
    const char* url;
    const char* expected;  // null: a hashed fallback name
  };
  const std::string longName(300, 'a');
  // The table keeps a pointer into this string, so it has to outlive the loop below.
  const std::string longUrl = "http://h/" + longName;
  const Case cases[] = {
      {"https://cdn.example.org/promo/banner.png", "banner.png"},
      {"https://cdn.example.org/promo/banner.png?v=3#top", "banner.png"},
      {"https://other.example.org/x/banner.png", "banner.png"},  // same last segment, same file
      {"http://h/..", nullptr},
      {"http://h/a/.", nullptr},
      {"http://h/a/b/", nullptr},
      {"http://h", nullptr},
      {"", nullptr},
      {"..", nullptr},
      {"a/b", "b"},
      {"http://h/a\\..\\b.png", nullptr},
      {"http://h/x\ty.png", nullptr},
      {"http://h/%2e%2e", "%2e%2e"},      // escapes are kept as written, so they stay inert
      {"http://h/a%2Fb.png", "a%2Fb.png"},
      {"http://h/..?x=/../../etc", nullptr},
      {longUrl.c_str(), nullptr},
  };
  zindra::testing::TempFolder cache("zindra-cache-names");
  CUtils::SetCacheFolder(cache.path().string());
  for (const Case& c : cases) {
    std::string name = PictureCacheFileName(c.url);
    if (c.expected) {
      EXPECT_EQ(name, c.expected) << c.url;
    } else {
      EXPECT_EQ(name.rfind("picture-", 0), 0u) << c.url << " -> " << name;
    }
    // Checks the full path as well: whatever the address, the file must sit directly in the cache
    // folder.
    std::filesystem::path path = CUtils::GetLocalPath(c.url);
    EXPECT_EQ(path.parent_path(), cache.path()) << c.url;
    EXPECT_NE(path.filename(), "..");
    EXPECT_NE(path.filename(), ".");
  }
  // The hashed name must be the same each time, or a cached picture could not be found again, and
  // it must differ between addresses.
  EXPECT_EQ(PictureCacheFileName("http://h/.."), PictureCacheFileName("http://h/.."));
  EXPECT_NE(PictureCacheFileName("http://h/.."), PictureCacheFileName("http://g/.."));
  CUtils::SetCacheFolder("");
}


using test_support::HttpTestServer;

// Binary mode keeps the bytes unchanged, so pictures can be compared exactly.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads pictures with a cache folder of its own and a host component that runs the loading
// routine. The callback counts deliveries and notes the width, by which tests tell the pictures
// apart.
class PictureLoadTest : public ::testing::Test {
 protected:
  zindra::testing::TempFolder folder{"zindra-pictures"};
  engine::Engine e;
  engine::WebClient web;
  engine::Component* host = nullptr;
  int delivered = 0;
  int deliveredWidth = 0;

  void SetUp() override {
    CUtils::SetCacheFolder(folder.path().string());
    host = &e.scene().CreateObject("host").AddComponent<engine::Component>();
  }
  void TearDown() override { CUtils::SetCacheFolder(""); }
  // Produces real PNG bytes by writing a picture to a scratch folder and reading it back while the
  // folder is still in scope.
  static std::string Png(int width, int height) {
    zindra::testing::TempFolder scratch("zindra-test-picture");
    const std::filesystem::path file = scratch / "picture.png";
    // Four bytes a pixel; the cast makes the product use size_t instead of int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
    EXPECT_TRUE(engine::WritePng(file.string(), width, height, rgba));
    return ReadFile(file);
  }
  void Load(const std::string& url, bool useCached) {
    host->StartRoutine(CUtils::LoadPicture(url, [this](std::shared_ptr<engine::Texture> t) {
      ++delivered;
      deliveredWidth = t->width();
    }, useCached));
    // Let the transfer finish on its worker, hand its result over, and let the routine see it.
    for (int frame = 0; frame < 5; ++frame) {
      // The number of rounds is fixed, so a load that delivers nothing ends too, and the test can
      // then check that nothing came.
      web.WaitForResults(10);
      web.Poll();
      e.Iterate(engine::Engine::kHeadlessFrame);
    }
  }
};

TEST_F(PictureLoadTest, OfflineWithACachedCopyDeliversIt) {
  const std::string url = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/promo/icon.png";
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the load reads it.
  std::ofstream(CUtils::GetLocalPath(url), std::ios::binary) << Png(6, 4);
  ASSERT_TRUE(CUtils::IsCacheExists(url));
  // With false the network is tried first; the closed port makes that fail, and the cached copy is
  // the fallback.
  Load(url, false);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(deliveredWidth, 6);
}

TEST_F(PictureLoadTest, OfflineWithoutACachedCopyDeliversNothing) {
  const std::string url = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/promo/icon.png";
  Load(url, false);
  EXPECT_EQ(delivered, 0);
  // A failed download must not leave a file behind, or it would later pass for a cached picture.
  EXPECT_FALSE(CUtils::IsCacheExists(url));
}

TEST_F(PictureLoadTest, ADownloadIsDeliveredAndCachedAndACachedCopyCanBeUsedFirst) {
  const std::string picture = Png(5, 3);
  HttpTestServer server({{"/promo/game.png", HttpTestServer::Ok(picture)}});
  const std::string url = server.Url("/promo/game.png");
  Load(url, false);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(deliveredWidth, 5);
  // The cache holds the bytes as they were received, not a picture encoded again.
  EXPECT_EQ(ReadFile(CUtils::GetLocalPath(url)), picture);
  // The cached copy now serves even an address that cannot be reached.
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/elsewhere/game.png";
  // Cached files are named by the last part of the address, so another folder ending in game.png
  // finds the same copy.
  Load(unreachable, true);
  EXPECT_EQ(delivered, 2);
}

// The server reports success but sends a web page. The old 2 pixel wide picture must be delivered
// and its file left as it was.
TEST_F(PictureLoadTest, ADownloadThatIsNotAPictureKeepsTheCachedCopy) {
  HttpTestServer server({{"/promo/game.png", HttpTestServer::Ok("<html>maintenance</html>")}});
  const std::string url = server.Url("/promo/game.png");
  const std::string old = Png(2, 2);
  std::ofstream(CUtils::GetLocalPath(url), std::ios::binary) << old;
  Load(url, false);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(deliveredWidth, 2);
  EXPECT_EQ(ReadFile(CUtils::GetLocalPath(url)), old);
}

// The byte string is built with its explicit length, because it contains zero bytes at which a
// plain conversion would stop.
TEST_F(PictureLoadTest, AForgedPictureIsRefusedFromItsHeaderLoggedByItsFileNameAndNeverCached) {
  // 69 bytes whose header claims 8192x8192 at 16 bits RGBA: half a gigabyte to decode.
  const std::string forged(
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x20\x00\x00\x00\x20\x00\x10\x06\x00\x00\x00\x22\x3a\x16\x1a"
      "\x00\x00\x00\x0cIDAT\x78\x9c\x63\x60\xa0\x0c\x00\x00\x00\x40\x00\x01\xb7\x34\x7c\xef"
      "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
      69);
  std::vector<std::string> warnings;
  engine::Log::SetSink([&warnings](engine::Log::Level level, std::string_view line) {
    // Takes errors as well as warnings, so the single line expected below is the only one of
    // either kind.
    if (level >= engine::Log::Level::Warning) warnings.emplace_back(line);
  });
  HttpTestServer server({{"/promo/huge.png", HttpTestServer::Ok(forged)}});
  const std::string url = server.Url("/promo/huge.png");
  Load(url, false);
  // The sink refers to the local warnings list, so it is removed before the checks.
  engine::Log::SetSink(nullptr);
  EXPECT_EQ(delivered, 0);
  EXPECT_FALSE(CUtils::IsCacheExists(url));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("picture huge.png cannot be shown: a picture of 8192x8192"), std::string::npos)
      << warnings[0];
  EXPECT_EQ(warnings[0].find("127.0.0.1"), std::string::npos) << "addresses are never logged: " << warnings[0];
}

// At 100 pixels a unit, 100x50 pixels become 1.0 by 0.5. On a 200x100 texture that is half of each
// side, and the rectangle starts at 0.5 vertically because texture rows are counted from the top.
TEST(PictureSpriteTest, SpriteOverTheBottomLeftRectangle) {
  engine::Image image(200, 100);
  auto texture = engine::Texture::FromImage(image);
  engine::Sprite sprite = CUtils::CreateSprite(texture, 100, 50);
  EXPECT_EQ(sprite.size, (engine::Vec2{1.0f, 0.5f}));
  EXPECT_EQ(sprite.uv, (engine::Rect{0, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(sprite.pivot, (engine::Vec2{0.5f, 0.5f}));
  // Without a texture the sprite comes back empty and tests as false.
  EXPECT_FALSE(CUtils::CreateSprite(nullptr, 10, 10));
}

}  // namespace
}  // namespace zindra
