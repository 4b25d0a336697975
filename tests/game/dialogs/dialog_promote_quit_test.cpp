// The start scene's quit question with a promoted app: what it shows for each kind of
// promotion, where its buttons lead, and when the back key asks it instead of the plain
// question.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_promote_quit.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"
#include "game/progress/promote_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/game/progress/temp_settings.h"
#include "tests/game/scenes/scene_test_fixture.h"
#include "tests/support/fake_address_handler.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

// Serves as the key of the cached file: CachePicture writes to the path that CUtils::GetLocalPath
// derives from it.
constexpr const char* kPictureUrl = "http://127.0.0.1:8000/v1/pictures/marble-garden.png";
constexpr const char* kPackage = "org.example.marblegarden";

// A cached picture wider than the part of it a promotion shows.
void CachePicture(const std::string& url, int width = 64, int height = 40) {
  // The folder has to exist before the file is written. It is the one CacheIn has set, so a
  // CacheIn must be alive when this is called.
  std::filesystem::create_directories(CUtils::CacheFolder());
  // Four bytes for each pixel, 64 * 40 * 4 = 10240 by default. The cast comes first so that the
  // whole product is computed as size_t.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 180);
  // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
  // failure recorded.
  ASSERT_TRUE(engine::WritePng(CUtils::GetLocalPath(url), width, height, rgba));
}

// The feature size of 40 by 20 is smaller than the default cached picture of 64 by 40, so a dialog
// that showed the whole picture would be caught.
Promote MakePromote(const std::string& message, Promote::RewardType reward = Promote::RewardType::None) {
  Promote p;
  p.package = kPackage;
  p.featureUrl = kPictureUrl;
  p.featureWidth = 40;
  p.featureHeight = 20;
  p.message = message;
  p.rewardType = reward;
  return p;
}

// Cached pictures go to the folder for as long as this lives.
class CacheIn {
 public:
  explicit CacheIn(const testing::TempFolder& folder) { CUtils::SetCacheFolder(folder.path().string()); }
  ~CacheIn() { CUtils::SetCacheFolder(""); }
  // A copy's destructor would reset the shared folder while the first object still relies on it.
  CacheIn(const CacheIn&) = delete;
  CacheIn& operator=(const CacheIn&) = delete;
};

// Where an element's centre sits in `room`: right of its middle and below its top edge,
// the way the window reads, so a window growing or shrinking about its centre leaves it.
engine::Vec2 CentreIn(const engine::RectTransform& room, const engine::RectTransform& element) {
  // The element's own origin is taken to the canvas and from there back into the room's
  // coordinates. The result is dereferenced unchecked, so the room's transform must be invertible.
  const engine::Vec2 p = *engine::InverseApply(room.ToCanvas(), element.ToCanvas().Apply({0, 0}));
  const engine::Rect r = room.rect();
  // Flips y so that it counts downward. In a room with x -100, y -50, width 200 and height 100,
  // the point (20, 10) gives 20 to the right of the middle and 40 below the top.
  return {p.x - (r.x + r.width / 2), r.y + r.height - p.y};
}

class PromoteQuitDialogTest : public testing::DialogFixture {
 protected:
  testing::TempSettings settings;
  testing::TempFolder pictures{"zindra-promote-pictures"};
  // Declared after `pictures` on purpose: members are built in order and destroyed in reverse, so
  // the cache folder is set once the folder exists and reset before it goes.
  CacheIn cache{pictures};

  PromoteQuitDialogTest() {
    controller().baseDialogs[static_cast<size_t>(DialogType::PromoteQuit)] = {DialogTemplates::kPromoteQuit};
  }
  // The scene's promotion list, as PromoteController holds it once read.
  void Promotes(std::optional<std::vector<Promote>> list) {
    // The tests look this object up by its name to destroy it before another case adds its own
    // list.
    auto& promotes = e.scene().CreateObject("Promotes").AddComponent<PromoteController>();
    promotes.promotes = std::move(list);
  }

  // Settles before returning, so sizes and places are read after the opening animation. The
  // reference dies with the dialog; tests that check for closing keep a Ref as well.
  PromoteQuitDialog& OpenPromoteQuit() {
    auto* dialog = dynamic_cast<PromoteQuitDialog*>(Open(DialogType::PromoteQuit).get());
    EXPECT_NE(dialog, nullptr);
    Settle();
    return *dialog;
  }

  // This and the next two helpers rely on the template's nesting: the message sits directly in its
  // panel, the install button directly in the room, and the room directly in the window. An extra
  // layer between them would make the helpers return the wrong element.
  static engine::RectTransform& Panel(const PromoteQuitDialog& d) {
    return *d.promoteMessage->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  }
  static engine::RectTransform& Room(const PromoteQuitDialog& d) {
    return *d.installBtn->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  }
  static engine::RectTransform& Window(const PromoteQuitDialog& d) {
    return *Room(d).transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  }
  // The install button's place in its room and the room's in the window, before anything
  // could move them.
  struct Layout {
    engine::Vec2 install;
    engine::Vec2 room;
  };
  // Measures a fresh copy before a frame has run on it, then destroys the copy and steps once so
  // that it is gone before the test opens a dialog of its own.
  Layout TemplateLayout() {
    engine::GameObject* copy = engine::Templates::Instantiate(e.scene(), DialogTemplates::kPromoteQuit);
    auto& fresh = *copy->GetComponent<PromoteQuitDialog>();
    const Layout layout{CentreIn(Room(fresh), *fresh.installBtn), CentreIn(Window(fresh), Room(fresh))};
    e.scene().Destroy(*copy);
    Frame();
    return layout;
  }
  // The promoted line's width on one line, as the dialog's font measures it.
  static float NeededWidth(const engine::Text& text, const std::string& line) {
    // Measured without a wrapping width, so a long line gives its full length even where the panel
    // would break it.
    return text.ResolvedFont()->Measure(line, text.fontSize, text.lineSpacing).x;
  }
};

TEST_F(PromoteQuitDialogTest, ThePromotionShowsItsCachedPictureAndItsLineUnlessThereIsNothingToSay) {
  struct Case {
    const char* what;
    std::string message;
    Promote::RewardType reward;
    bool lineShown;
  };
  // The line is hidden for two separate reasons: an empty message, or a remove-ads reward, which
  // hides it even though there is text.
  const Case cases[] = {
      {"a line", "Grow a garden of marbles!", Promote::RewardType::None, true},
      {"a rubies reward", "Race the star lanes.", Promote::RewardType::Currency, true},
      {"no line", "", Promote::RewardType::None, false},
      {"a remove-ads reward", "Install it and play without ads", Promote::RewardType::RemoveAds, false},
  };
  CachePicture(kPictureUrl);
  // Taken once before the loop as the common reference, so a shift that added up from one case to
  // the next would show.
  const Layout original = TemplateLayout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Promotes(std::vector<Promote>{MakePromote(c.message, c.reward)});
    PromoteQuitDialog& dialog = OpenPromoteQuit();
    ASSERT_TRUE(dialog.promote);
    EXPECT_EQ(dialog.promote->package, kPackage);

    // The promotion's part of the cached picture, fitted into the frame at its own shape.
    ASSERT_TRUE(dialog.feature->sprite);
    // The sprite has the promotion's 40 by 20 pixels, not the cached file's 64 by 40.
    EXPECT_EQ(dialog.feature->sprite.pixelSize(), engine::Vec2(40, 20));
    const engine::Vec2 shown = dialog.feature->rectTransform().size();
    // 40 to 20 means twice as wide as high; a room of 300 by 100, for example, would give a
    // picture of 200 by 100.
    EXPECT_FLOAT_EQ(shown.x, 2 * shown.y);
    EXPECT_LE(shown.x, dialog.featureRoom.x);
    EXPECT_LE(shown.y, dialog.featureRoom.y);
    // A fit that keeps the shape fills the room in at least one direction, whichever limit is
    // reached first.
    EXPECT_TRUE(shown.x == dialog.featureRoom.x || shown.y == dialog.featureRoom.y) << "as large as the room allows";

    engine::RectTransform& panel = Panel(dialog);
    EXPECT_EQ(panel.gameObject().activeSelf(), c.lineShown);
    const engine::Vec2 install = CentreIn(Room(dialog), *dialog.installBtn);
    if (c.lineShown) {
      EXPECT_EQ(dialog.promoteMessage->text, c.message);
      // The panel follows the text: its measured width plus 30.
      EXPECT_NEAR(panel.size().x, NeededWidth(*dialog.promoteMessage, c.message) + 30, 0.01f);
      // With the line shown, neither the button nor the room may have moved from the template's
      // layout.
      EXPECT_NEAR(install.x, original.install.x, 0.01f);
      EXPECT_NEAR(install.y, original.install.y, 0.01f);
      EXPECT_NEAR(CentreIn(Window(dialog), Room(dialog)).y, original.room.y, 0.01f);
    } else {
      // The hidden line still has a place, and the install button moves there. CentreIn counts
      // downward, so subtracting 10 means higher up.
      const engine::Vec2 line = CentreIn(Room(dialog), dialog.promoteMessage->rectTransform());
      EXPECT_NEAR(install.x, line.x, 0.01f);
      EXPECT_NEAR(install.y, line.y - 10, 0.01f) << "a tenth of a unit above where the line was";
      // Positive when the button went up. A button going from 200 to 150 climbs 50, and the room's
      // centre then sits 25 lower in the window.
      const float climb = original.install.y - install.y;
      EXPECT_NEAR(CentreIn(Window(dialog), Room(dialog)).y, original.room.y + climb / 2, 0.01f)
          << "the block moves down by half the climb, once";
    }
    dialog.Close();
    Settle();
    // Without this the next case would find two promotion controllers in the scene.
    e.scene().Destroy(*e.scene().Find("Promotes"));
    Frame();
  }
}

TEST_F(PromoteQuitDialogTest, ALineTooLongForTheWindowWrapsOnTheWidestPanel) {
  CachePicture(kPictureUrl);
  const std::string longLine(400, 'w');
  Promotes(std::vector<Promote>{MakePromote(longLine)});
  PromoteQuitDialog& dialog = OpenPromoteQuit();
  // Confirms that the line really is too long for the panel; otherwise the width check below would
  // say nothing about wrapping.
  EXPECT_GT(NeededWidth(*dialog.promoteMessage, longLine), dialog.maxMessageWidth);
  EXPECT_FLOAT_EQ(Panel(dialog).size().x, dialog.maxMessageWidth);
}

TEST_F(PromoteQuitDialogTest, WithoutAPromotionTheLineIsHiddenAndInstallOnlyCloses) {
  struct Case {
    const char* what;
    bool controller;
    bool cached;
  };
  const Case cases[] = {
      {"no promotion controller in the scene", false, false},
      {"its picture not cached", true, false},
  };
  // Addresses are recorded instead of opened, so the empty record below shows that Install led
  // nowhere.
  engine::SetOpenAddressRecordOnly(true);
  engine::ClearRecordedOpenedAddresses();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.controller) Promotes(std::vector<Promote>{MakePromote("Grow a garden of marbles!")});
    PromoteQuitDialog& dialog = OpenPromoteQuit();
    EXPECT_FALSE(dialog.promote);
    EXPECT_FALSE(dialog.feature->sprite);
    EXPECT_FALSE(Panel(dialog).gameObject().activeSelf());
    const engine::Vec2 line = CentreIn(Room(dialog), dialog.promoteMessage->rectTransform());
    const engine::Vec2 install = CentreIn(Room(dialog), *dialog.installBtn);
    EXPECT_NEAR(install.y, line.y - 10, 0.01f);

    // The dialog is destroyed while settling, so its closing is checked through a Ref and not
    // through the reference.
    engine::Ref<Dialog> ref = &dialog;
    dialog.OnInstallClick();
    Settle();
    EXPECT_FALSE(ref) << "closed";
    EXPECT_TRUE(engine::RecordedOpenedAddresses().empty());
    // Without a promotion there is no package to remember, so the tap must leave no stored mark.
    EXPECT_FALSE(CPlayerPrefs::GetBool(PrefKeys::ClickedInstall(kPackage)));
    // The first case adds no controller, so the lookup can come back null.
    if (engine::GameObject* promotes = e.scene().Find("Promotes")) e.scene().Destroy(*promotes);
    Frame();
  }
  engine::SetOpenAddressRecordOnly(false);
}

TEST_F(PromoteQuitDialogTest, InstallOpensOnlyThePackagesStorePageAndRemembersTheTap) {
  // The script writes its arguments, one to a line, to a .part file and then renames it. The wait
  // below looks only for the final name, so it cannot read a half-written file.
  testing::FakeAddressHandler handler(R"(printf '%s\n' "$@" > "$ZINDRA_OPENED_FILE.part" && mv "$ZINDRA_OPENED_FILE.part" "$ZINDRA_OPENED_FILE")");
  const std::filesystem::path openedFile = handler.dir() / "opened";
  ::setenv("ZINDRA_OPENED_FILE", openedFile.c_str(), 1);
  // The handler has to be run for real here, so record-only mode is switched off whatever an
  // earlier test left behind.
  engine::SetOpenAddressRecordOnly(false);
  CachePicture(kPictureUrl);
  Promotes(std::vector<Promote>{MakePromote("Grow a garden of marbles!")});
  PromoteQuitDialog& dialog = OpenPromoteQuit();
  engine::Ref<Dialog> ref = &dialog;

  dialog.OnInstallClick();
  // A second tap reaches the dialog before it has had a frame to close.
  dialog.OnInstallClick();
  EXPECT_TRUE(CPlayerPrefs::GetBool(PrefKeys::ClickedInstall(kPackage)));
  Settle();
  EXPECT_FALSE(ref) << "closed";
  EXPECT_FALSE(e.quitRequested()) << "installing is not quitting";

  // The handler is a separate process that frames do not pace, so real time is waited: at most
  // 3000 times 10 ms, about 30 seconds, and less once the file is there.
  for (int i = 0; i < 3000 && !std::filesystem::exists(openedFile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(openedFile);
  const std::string arguments{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With one line per argument, an exact match also proves that the handler was given a single
  // argument.
  EXPECT_EQ(arguments, std::string("https://zindra.example.org/store?id=") + kPackage + "\n")
      << "the store page, and nothing beside it";
  ::unsetenv("ZINDRA_OPENED_FILE");
}

TEST_F(PromoteQuitDialogTest, QuitEndsTheGameAndStayOnlyCloses) {
  CachePicture(kPictureUrl);
  Promotes(std::vector<Promote>{MakePromote("Grow a garden of marbles!")});
  PromoteQuitDialog& stay = OpenPromoteQuit();
  stay.OnNoClick();
  Settle();
  EXPECT_FALSE(controller().IsDialogShowing());
  EXPECT_FALSE(e.quitRequested());
  OpenPromoteQuit().OnYesClick();
  EXPECT_TRUE(e.quitRequested());
  // Neither Stay nor Quit may count as a tap on Install.
  EXPECT_FALSE(CPlayerPrefs::GetBool(PrefKeys::ClickedInstall(kPackage)));
}

// The back key of the start scene, with the promotion list as an earlier run stored it.
TEST(PromoteQuitInStartScene, TheBackKeyOffersAPromotedAppOnlyWhenItsPictureIsCached) {
  struct Case {
    const char* what;
    const char* stored;  // the stored promotion list; null: none stored
    bool cached;
    DialogType shown;
  };
  // The raw strings are cut inside the JSON quotes: one piece ends with an opening quote and the
  // next begins with the closing one, so the inserted values need none of their own.
  const std::string quitEntry = std::string(R"({"type": 0, "package": ")") + kPackage + R"(", "featureUrl": ")" +
                                kPictureUrl + R"(", "featureWidth": 40, "featureHeight": 20, "message": "Hi"})";
  const std::string popupEntry = std::string(R"({"type": 1, "package": ")") + kPackage + R"(", "featureUrl": ")" +
                                 kPictureUrl + R"(", "featureWidth": 40, "featureHeight": 20})";
  const std::string quitList = R"({"promotes": [)" + quitEntry + "]}";
  const std::string popupList = R"({"promotes": [)" + popupEntry + "]}";
  // The cases keep pointers into quitList and popupList, so both strings must outlive the array
  // and stay unchanged.
  const Case cases[] = {
      {"a quit promotion with its picture", quitList.c_str(), true, DialogType::PromoteQuit},
      {"its picture never downloaded", quitList.c_str(), false, DialogType::QuitGame},
      {"only a pop-up promotion", popupList.c_str(), true, DialogType::QuitGame},
      {"no list stored (first start offline)", nullptr, false, DialogType::QuitGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder pictures("zindra-promote-pictures");
    // Set before the game exists and, by reverse destruction, reset after it has gone, so the
    // scene has the temporary folder for its whole life.
    CacheIn cache(pictures);
    testing::SceneFixture game;
    // The list and the picture are put in place before the scene opens, as they would be when an
    // earlier run had left them.
    if (c.stored) CPlayerPrefs::SetPlainString(PrefKeys::Promotes("v1"), c.stored);
    if (c.cached) CachePicture(kPictureUrl);
    game.Open(SceneIds::kStart);
    game.PressKey(engine::Key::Back);
    DialogController& dialogs = *DialogController::instance;
    EXPECT_TRUE(dialogs.IsDialogShowing(c.shown));
    // The cast gives null for the plain quit question, so the next check ties the dialog's class
    // to the expected type.
    auto* offer = dynamic_cast<PromoteQuitDialog*>(dialogs.current.get());
    EXPECT_EQ(offer != nullptr, c.shown == DialogType::PromoteQuit);
    if (offer) {
      // Gives the dialog half a second to start and fill in its promotion before its fields are
      // read.
      game.StepSeconds(0.5f);
      ASSERT_TRUE(offer->promote);
      EXPECT_EQ(offer->promote->message, "Hi");
      EXPECT_TRUE(offer->feature->sprite);
    }
  }
}

}  // namespace
}  // namespace zindra
