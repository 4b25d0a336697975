// The remote configuration and the promotion list over the real download path, against a
// server on 127.0.0.1 that this test starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/net/web_client.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/config_controller.h"
#include "game/progress/pref_keys.h"
#include "game/progress/promote_controller.h"
#include "tests/game/progress/temp_settings.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

using test_support::HttpTestServer;

// The two configurations differ in adPeriod, 30 against 7, so a single number tells which one is
// in use.
const std::string kGoodConfig = R"({"adPeriod": 30, "admob": {"androidBanner": "new-banner"}})";
const std::string kOldConfig = R"({"adPeriod": 7})";

// Binary mode keeps the bytes unchanged, which the picture comparisons need. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// WritePng writes to a path, so the picture takes a detour through a scratch folder and comes back
// as bytes. The buffer holds four bytes per pixel, all 200; for 6 by 4 pixels that is 96 bytes.
std::string Png(int width, int height) {
  zindra::testing::TempFolder scratch("zindra-test-picture");
  const std::filesystem::path file = scratch / "picture.png";
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
  EXPECT_TRUE(engine::WritePng(file.string(), width, height, rgba));
  return ReadFile(file);
}

// 69 bytes whose header claims 8192x8192 at 16 bits RGBA: half a gigabyte to decode.
const std::string kForgedPng(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x20\x00\x00\x00\x20\x00\x10\x06\x00\x00\x00\x22\x3a\x16\x1a"
    "\x00\x00\x00\x0cIDAT\x78\x9c\x63\x60\xa0\x0c\x00\x00\x00\x40\x00\x01\xb7\x34\x7c\xef"
    "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
    69);

// Gives each test its own settings, picture folder, engine, web client and server, and collects
// log lines of level Warning and above. The usual course is to set replies on the server, call
// Make, then Settle, and look at the stored text, the picture cache and the warnings.
class RemoteDownloadTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the settings, declared first, outlast the engine
  // and the web client.
  zindra::testing::TempSettings settings;
  zindra::testing::TempFolder pictures{"zindra-remote-pictures"};
  engine::Engine e;
  engine::WebClient web;
  HttpTestServer server;
  std::vector<std::string> warnings;

  void SetUp() override {
    CUtils::SetCacheFolder(pictures.path().string());
    engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
      if (level >= engine::Log::Level::Warning) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink captures the fixture, so it must be removed before the fixture is destroyed; the
    // cache folder is likewise static state that would carry over into the next test.
    engine::Log::SetSink(nullptr);
    CUtils::SetCacheFolder("");
  }

  // The scene's controllers, as the start scene sets them up, given `root`.
  template <class T>
  T& Make(const std::string& root) {
    // The fields must be filled in before EndConstruction, because the controller starts its work
    // from them: the tests find its instance and its stored configuration ready as soon as Make
    // returns.
    e.scene().BeginConstruction();
    auto& controller = e.scene().CreateObject("controller").AddComponent<T>();
    controller.rootUrl = root;
    controller.versionAPI = "v1";
    // Short, so that the case in which the server never answers ends quickly, well within the 30
    // given to WaitForResults.
    controller.timeoutSeconds = 1;
    e.scene().EndConstruction();
    return controller;
  }
  // Lets every transfer finish on its worker, hands the results over, and lets the
  // routines waiting for them see them, until nothing more is asked.
  void Settle() {
    // One round is not enough, because downloads follow one another: the pictures can be asked for
    // only after the promotion list has arrived. Within a round the order matters too: wait for
    // the workers, deliver with Poll, then run a frame so that the waiting routines continue.
    for (int frame = 0; frame < 8; ++frame) {
      EXPECT_TRUE(web.WaitForResults(30));
      web.Poll();
      e.Iterate(engine::Engine::kHeadlessFrame);
    }
  }
  std::string StoredConfig() { return CPlayerPrefs::GetPlainString(PrefKeys::GameConfig("v1")); }
};

TEST_F(RemoteDownloadTest, OnlyAGoodConfigurationReplacesTheLastGoodCopy) {
  struct Case {
    const char* what;  // also the folder it is served from
    std::string reply;  // empty: the server never answers
    bool replaced;
    const char* warning;
  };
  // Only the first row may replace the stored copy. Refused content and failed transfers each give
  // one warning of their own kind, while an empty reply changes nothing and stays silent.
  const std::vector<Case> cases = {
      {"good", HttpTestServer::Ok(kGoodConfig), true, nullptr},
      {"captive-portal", HttpTestServer::Ok("<html><body>Sign in</body></html>"), false, "is refused (not valid JSON"},
      {"cut-short", HttpTestServer::Ok(kGoodConfig.substr(0, 20)), false, "is refused (not valid JSON"},
      {"wrong-field", HttpTestServer::Ok(R"({"adPeriod": "soon"})"), false, "is refused (adPeriod: expected"},
      {"oversized", HttpTestServer::Ok(R"({"facebookPageID": ")" + std::string(70 * 1024, 'f') + "\"}"), false,
       "Error: GetDataFromServer - "},
      {"missing", HttpTestServer::Response("404 Not Found", "Content-Length: 0\r\n", ""), false,
       "Error: GetDataFromServer - "},
      {"slow", "", false, "Error: GetDataFromServer - "},
      {"empty", HttpTestServer::Ok(""), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each row, since the good row leaves its own document in the store.
    CPlayerPrefs::SetPlainString(PrefKeys::GameConfig("v1"), kOldConfig);
    warnings.clear();
    const std::string path = std::string("/") + c.what + "/";
    // The slow row gets no reply set, so its request stays open until the timeout.
    if (!c.reply.empty()) server.SetReply(path + "v1/config.txt", c.reply);
    ConfigController& controller = Make<ConfigController>(server.Url(path));
    ASSERT_EQ(ConfigController::instance, &controller);
    ASSERT_TRUE(controller.config);
    EXPECT_EQ(controller.config->adPeriod, 7) << "the stored copy serves until a download replaces it";
    Settle();

    // Both the stored text and the configuration in memory are checked, as a refused download must
    // leave both alone.
    EXPECT_EQ(StoredConfig(), c.replaced ? kGoodConfig : kOldConfig);
    ASSERT_TRUE(ConfigController::Config());
    EXPECT_EQ(ConfigController::Config()->adPeriod, c.replaced ? 30 : 7);
    EXPECT_EQ(ConfigController::Config()->admob.androidBanner, c.replaced ? "new-banner" : "");
    if (c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_EQ(warnings[0].find("127.0.0.1"), std::string::npos) << "addresses are never logged: " << warnings[0];
    } else {
      // The message is built only when the check fails, so warnings[0] is not touched while the
      // list is empty.
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
    // The next row creates another controller, so this one has to go first; the frame after
    // Destroy completes the removal and clears the instance.
    e.scene().Destroy(controller.gameObject());
    e.Iterate(engine::Engine::kHeadlessFrame);
    EXPECT_EQ(ConfigController::instance, nullptr);
  }
  // One request for each row, the slow one included, so a failed download is not tried again.
  EXPECT_EQ(server.Requested().size(), cases.size());
}

TEST_F(RemoteDownloadTest, OfflineNothingIsAskedAndTheStoredCopyServes) {
  CPlayerPrefs::SetPlainString(PrefKeys::GameConfig("v1"), kOldConfig);
  // An empty root stands for being offline: the controllers must not send a request and work from
  // what is stored.
  ConfigController& config = Make<ConfigController>("");
  PromoteController& promote = Make<PromoteController>("");
  Settle();
  EXPECT_TRUE(server.Requested().empty());
  ASSERT_TRUE(config.config);
  EXPECT_EQ(config.config->adPeriod, 7);
  EXPECT_FALSE(promote.promotes) << "a first start offline has no promotions";
  EXPECT_FALSE(promote.GetPromote(Promote::PromoteType::QuitDialog));
}

TEST_F(RemoteDownloadTest, AStoredCopyThatCannotBeReadGivesNoConfiguration) {
  // The text breaks off after the key. The warning is expected without Settle, because the stored
  // copy is read while the controller is being set up.
  CPlayerPrefs::SetPlainString(PrefKeys::GameConfig("v1"), "{\"adPeriod\": ");
  ConfigController& config = Make<ConfigController>("");
  EXPECT_FALSE(config.config);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the stored configuration cannot be read"), std::string::npos) << warnings[0];
}

// Builds one entry as JSON text. Type 0 is the quit dialog and type 1 the popup; the size is
// always given as 6 by 4, whatever picture the address leads to.
std::string PromoteEntry(int type, const std::string& package, const std::string& url) {
  return R"({"type": )" + std::to_string(type) + R"(, "package": ")" + package + R"(", "featureUrl": ")" + url +
         R"(", "featureWidth": 6, "featureHeight": 4, "message": "Play )" + package + "\"}";
}

TEST_F(RemoteDownloadTest, PromotionsCacheOnlyRealPicturesAndKeepTheLastGoodList) {
  const std::string good = Png(6, 4);
  server.SetReply("/pictures/good.png", HttpTestServer::Ok(good));
  server.SetReply("/pictures/forged.png", HttpTestServer::Ok(kForgedPng));
  server.SetReply("/pictures/page.png", HttpTestServer::Ok("<html>maintenance</html>"));
  server.SetReply("/pictures/missing.png", HttpTestServer::Response("404 Not Found", "Content-Length: 0\r\n", ""));
  // Four quit-dialog entries, of which just the first has a usable picture, and a popup entry that
  // shares the same picture address.
  const std::string list = R"({"promotes": [)" + PromoteEntry(0, "org.example.good", server.Url("/pictures/good.png")) +
                           "," + PromoteEntry(0, "org.example.forged", server.Url("/pictures/forged.png")) + "," +
                           PromoteEntry(0, "org.example.page", server.Url("/pictures/page.png")) + "," +
                           PromoteEntry(0, "org.example.gone", server.Url("/pictures/missing.png")) + "," +
                           PromoteEntry(1, "org.example.popup", server.Url("/pictures/good.png")) + "]}";
  server.SetReply("/first/v1/promote.txt", HttpTestServer::Ok(list));

  PromoteController& first = Make<PromoteController>(server.Url("/first/"));
  EXPECT_EQ(PromoteController::instance, &first);
  Settle();
  // The downloaded text is stored unchanged, so it can be compared with the served list character
  // by character.
  EXPECT_EQ(CPlayerPrefs::GetPlainString(PrefKeys::Promotes("v1")), list);
  ASSERT_TRUE(first.promotes);
  // Entries whose picture was refused stay in the list; they are left out only when a promotion is
  // chosen.
  EXPECT_EQ(first.promotes->size(), 5u);
  EXPECT_EQ(ReadFile(CUtils::GetLocalPath(server.Url("/pictures/good.png"))), good);
  // A forged header, a web page in place of a picture and a 404 must leave no cache file, because
  // the existence of that file is what makes an entry eligible.
  for (const char* refused : {"/pictures/forged.png", "/pictures/page.png", "/pictures/missing.png"})
    EXPECT_FALSE(CUtils::IsCacheExists(server.Url(refused))) << refused;
  // Only the quit-dialog promotion with a cached picture is ever chosen.
  for (int draw = 0; draw < 20; ++draw) {
    // Repeated because the choice is random: with four quit entries listed, a single draw could
    // find the good one by luck.
    std::optional<Promote> chosen = first.GetPromote(Promote::PromoteType::QuitDialog);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->package, "org.example.good");
  }
  ASSERT_TRUE(first.GetPromote(Promote::PromoteType::PopupDialog));
  e.scene().Destroy(first.gameObject());
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(PromoteController::instance, nullptr);

  // The next entry brings a list that does not read: the stored one stays in use.
  warnings.clear();
  // Half of the text ends in the middle of the JSON, so the list is refused as a whole and the
  // five stored entries are used.
  server.SetReply("/second/v1/promote.txt", HttpTestServer::Ok(list.substr(0, list.size() / 2)));
  PromoteController& second = Make<PromoteController>(server.Url("/second/"));
  Settle();
  EXPECT_EQ(CPlayerPrefs::GetPlainString(PrefKeys::Promotes("v1")), list);
  ASSERT_TRUE(second.promotes);
  EXPECT_EQ(second.promotes->size(), 5u);
  ASSERT_TRUE(second.GetPromote(Promote::PromoteType::QuitDialog));
  ASSERT_FALSE(warnings.empty());
  // Looks at the last warning only, so others may come before it.
  EXPECT_NE(warnings.back().find("the downloaded promotion list is refused"), std::string::npos) << warnings.back();
}

TEST_F(RemoteDownloadTest, TwoCachedQuitPromotionsAreBothChosen) {
  // The pictures measure 2 by 2 and 3 by 3 while their entries say 6 by 4, so a differing size
  // does not keep a picture out of the cache.
  server.SetReply("/pictures/a.png", HttpTestServer::Ok(Png(2, 2)));
  server.SetReply("/pictures/b.png", HttpTestServer::Ok(Png(3, 3)));
  server.SetReply("/v1/promote.txt",
                  HttpTestServer::Ok(R"({"promotes": [)" + PromoteEntry(0, "a", server.Url("/pictures/a.png")) + "," +
                                     PromoteEntry(0, "b", server.Url("/pictures/b.png")) + "]}"));
  PromoteController& controller = Make<PromoteController>(server.Url("/"));
  Settle();
  // A fixed seed makes the draws repeat from run to run. It is set after Settle, so random numbers
  // used during the downloads do not shift them.
  engine::Random::InitState(5);
  std::set<std::string> chosen;
  for (int draw = 0; draw < 100; ++draw) {
    std::optional<Promote> promote = controller.GetPromote(Promote::PromoteType::QuitDialog);
    ASSERT_TRUE(promote);
    chosen.insert(promote->package);
  }
  // Comparing the whole set shows that both entries turn up within 100 draws and that no other
  // package does.
  EXPECT_EQ(chosen, (std::set<std::string>{"a", "b"}));
}

// The sample server folder of docs/remote.md, served as it is, but on the test's own port.
TEST_F(RemoteDownloadTest, TheSampleFolderIsKeptWhole) {
  const std::filesystem::path folder = std::filesystem::path(ZINDRA_ASSETS_DIR) / "remote-sample";
  const std::string samplePort = "http://127.0.0.1:8000/";
  std::string promotes = ReadFile(folder / "v1" / "promote.txt");
  // The sample list names its pictures at port 8000, where this server does not listen, so the
  // addresses are rewritten in memory; the file itself stays as it is.
  for (size_t at = promotes.find(samplePort); at != std::string::npos; at = promotes.find(samplePort, at))
    promotes.replace(at, samplePort.size(), server.Url("/"));
  server.SetReply("/v1/config.txt", HttpTestServer::Ok(ReadFile(folder / "v1" / "config.txt")));
  server.SetReply("/v1/promote.txt", HttpTestServer::Ok(promotes));
  for (const char* picture : {"marble-garden.png", "star-lanes.png"})
    server.SetReply(std::string("/v1/pictures/") + picture,
                    HttpTestServer::Ok(ReadFile(folder / "v1" / "pictures" / picture)));

  ConfigController& config = Make<ConfigController>(server.Url("/"));
  PromoteController& promote = Make<PromoteController>(server.Url("/"));
  Settle();
  // The absence of warnings covers both documents and both pictures, since a refusal or a failed
  // transfer would be logged.
  EXPECT_TRUE(warnings.empty()) << warnings[0];
  ASSERT_TRUE(config.config);
  EXPECT_EQ(config.config->adPeriod, 90);
  EXPECT_EQ(config.config->admob.iosRewarded, "sample-ios-rewarded");
  EXPECT_EQ(config.config->facebookPageID, "zindra.sample");
  ASSERT_TRUE(promote.promotes);
  ASSERT_EQ(promote.promotes->size(), 2u);
  for (const Promote& p : *promote.promotes) EXPECT_TRUE(CUtils::IsCacheExists(p.featureUrl)) << p.featureUrl;
  EXPECT_TRUE(promote.GetPromote(Promote::PromoteType::QuitDialog));
}

TEST(PromoteInstallTest, AnInstallClickIsRemembered) {
  zindra::testing::TempSettings settings;
  // A static call that needs a settings store but no controller or scene. The package name becomes
  // part of the key, here "org.example.game_clicked_install".
  PromoteController::OnInstallClick("org.example.game");
  EXPECT_TRUE(CPlayerPrefs::GetBool("org.example.game_clicked_install"));
}

}  // namespace
}  // namespace zindra
