#include "game/audio/clip_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/synth/synth.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

std::filesystem::path Recipes() { return std::filesystem::path(ZINDRA_ASSETS_DIR) / "sounds"; }

TEST(ClipLibraryTest, EveryEffectTheGameNamesRendersOnceAndIsKept) {
  ClipLibrary library(Recipes());
  std::vector<std::string_view> names(ClipLibrary::kEffectNames.begin(), ClipLibrary::kEffectNames.end());
  for (const auto* list : {&ClipLibrary::kBossSpawnNames, &ClipLibrary::kBossHitNames, &ClipLibrary::kBossShootNames})
    names.insert(names.end(), list->begin(), list->end());
  names.insert(names.end(), ClipLibrary::kButtonNames.begin(), ClipLibrary::kButtonNames.end());
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    engine::AudioClipPtr clip = library.Effect(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->duration(), 0.0f);
    EXPECT_LT(clip->duration(), 8.0f);
    EXPECT_EQ(library.Effect(name), clip) << "made once";
  }
}

TEST(ClipLibraryTest, EveryTrackHasAMusicRecipe) {
  for (size_t type = 1; type < ClipLibrary::kMusicNames.size(); ++type) {
    std::string name(ClipLibrary::kMusicNames[type]);
    SCOPED_TRACE(name);
    std::string error;
    auto recipe = engine::synth::LoadRecipeFile(Recipes() / "music" / (name + ".json"), &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    EXPECT_TRUE(recipe->loops());
  }
}

TEST(ClipLibraryTest, PrefetchedEffectsAreKeptWithoutTheirRecipes) {
  std::optional<testing::TempFolder> recipes(std::in_place, "zindra-recipes");
  const std::filesystem::path folder = recipes->path();
  std::filesystem::create_directories(folder / "effects");
  for (const char* name : {"Shoot", "Hit"})
    std::filesystem::copy_file(Recipes() / "effects" / (std::string(name) + ".json"),
                               folder / "effects" / (std::string(name) + ".json"));
  ClipLibrary library(folder);
  const std::vector<std::string_view> names = {"Shoot", "Hit", "Nowhere"};
  library.PrefetchEffects(names);
  library.PrefetchEffects(names);  // under way already: no second batch
  library.FinishPrefetch();
  recipes.reset();  // the recipes are gone; the rendered clips stay

  EXPECT_NE(library.Effect("Shoot"), nullptr);
  EXPECT_NE(library.Effect("Hit"), nullptr);
  EXPECT_EQ(library.Effect("Nowhere"), nullptr);
}

TEST(ClipLibraryTest, AMissingRecipeGivesNoClipAndNoCrash) {
  const testing::TempFolder folder("zindra-recipes");
  ClipLibrary library(folder / "missing");
  EXPECT_EQ(library.Effect("Shoot"), nullptr);
  EXPECT_EQ(library.Effect("Shoot"), nullptr);
  EXPECT_EQ(library.MusicNow("Home"), nullptr);
  EXPECT_TRUE(library.MusicFailed("Home"));
}

}  // namespace
}  // namespace zindra
