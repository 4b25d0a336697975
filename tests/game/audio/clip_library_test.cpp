/*
 * Checks the clip library against the recipes it reads: effects and tracks are looked up by name,
 * and the same clip is handed out again on a later request. The expected lengths and samples come
 * from loading or rendering the same recipe files directly through the synth, so a clip is
 * compared with its source and not with stored numbers. Temporary folders stand in for the assets
 * where a recipe has to be absent, deleted or changed.
 */
#include "game/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/synth/synth.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

// The shipped recipes, with effects and music in subfolders of those names; ZINDRA_ASSETS_DIR has
// to be defined by the build.
std::filesystem::path Recipes() { return std::filesystem::path(ZINDRA_ASSETS_DIR) / "sounds"; }

// Every effect the game names: its own, the bosses' and the button's.
std::vector<std::string_view> EveryEffectName() {
  std::vector<std::string_view> names(ClipLibrary::kEffectNames.begin(), ClipLibrary::kEffectNames.end());
  for (const auto* list : {&ClipLibrary::kBossSpawnNames, &ClipLibrary::kBossHitNames, &ClipLibrary::kBossShootNames})
    names.insert(names.end(), list->begin(), list->end());
  names.insert(names.end(), ClipLibrary::kButtonNames.begin(), ClipLibrary::kButtonNames.end());
  return names;
}

TEST(ClipLibraryTest, EveryEffectTheGameNamesRendersOnceAndIsKept) {
  ClipLibrary library(Recipes());
  for (std::string_view name : EveryEffectName()) {
    SCOPED_TRACE(std::string(name));
    engine::AudioClipPtr clip = library.Effect(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->duration(), 0.0f);
    EXPECT_LT(clip->duration(), 8.0f);
    // Compares pointers, so a second clip with equal contents would fail.
    EXPECT_EQ(library.Effect(name), clip) << "made once";
  }
}

TEST(ClipLibraryTest, EveryTrackHasAMusicRecipe) {
  // Starts at 1 because slot 0 is no track and has no recipe to load.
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
  // Held in an optional so that the folder can be deleted halfway through the test by reset().
  std::optional<testing::TempFolder> recipes(std::in_place, "zindra-recipes");
  const std::filesystem::path folder = recipes->path();
  std::filesystem::create_directories(folder / "effects");
  for (const char* name : {"Shoot", "Hit"})
    std::filesystem::copy_file(Recipes() / "effects" / (std::string(name) + ".json"),
                               folder / "effects" / (std::string(name) + ".json"));
  ClipLibrary library(folder);
  // Nowhere has no recipe file: prefetching has to pass over it without disturbing the other two,
  // and asking for it later gives null.
  const std::vector<std::string_view> names = {"Shoot", "Hit", "Nowhere"};
  library.PrefetchEffects(names);
  library.PrefetchEffects(names);  // made already: the same clips
  recipes.reset();  // the recipes are gone; the clips stay, and can still make their samples

  for (const char* name : {"Shoot", "Hit"}) {
    SCOPED_TRACE(name);
    engine::AudioClipPtr clip = library.Effect(name);
    ASSERT_NE(clip, nullptr);
    // Samples are interleaved, so their number is frames times channels; a stereo clip of 100
    // frames holds 200.
    EXPECT_EQ(clip->samples().size(), clip->frameCount() * static_cast<size_t>(clip->channels()));
  }
  EXPECT_EQ(library.Effect("Nowhere"), nullptr);
}

TEST(ClipLibraryTest, AMissingRecipeGivesNoClipAndNoCrash) {
  const testing::TempFolder folder("zindra-recipes");
  ClipLibrary library(folder / "missing");
  EXPECT_EQ(library.Effect("Shoot"), nullptr);
  // Asked twice because a failed lookup has to give null again, not just the first time.
  EXPECT_EQ(library.Effect("Shoot"), nullptr);
  EXPECT_EQ(library.Track("Home"), nullptr);
  EXPECT_EQ(library.Track(""), nullptr);
}

// What a whole render of the recipe gives, as 16-bit samples.
std::vector<int16_t> Rendered(const std::filesystem::path& file) {
  std::string error;
  std::optional<engine::synth::Pcm> pcm = engine::synth::RenderRecipeFile(file, &error);
  // A failed render is reported here and yields an empty vector, so the caller carries on to its
  // own comparisons.
  EXPECT_TRUE(pcm.has_value()) << error;
  std::vector<int16_t> samples;
  // Uses the engine's own 16-bit conversion, which lets callers compare for exact equality instead
  // of within a tolerance.
  if (pcm) std::transform(pcm->samples.begin(), pcm->samples.end(), std::back_inserter(samples), engine::ToPcm16);
  return samples;
}

TEST(ClipLibraryTest, EveryEffectKnowsItsLengthUnrenderedAndMakesTheSamplesOfItsRecipe) {
  ClipLibrary library(Recipes());
  for (std::string_view name : EveryEffectName()) {
    SCOPED_TRACE(std::string(name));
    engine::AudioClipPtr clip = library.Effect(name);
    ASSERT_NE(clip, nullptr);
    // Has to come before samples() is called below, since that call makes the samples.
    EXPECT_FALSE(clip->samplesReady()) << "the build measured it: nothing rendered for its length";
    const std::vector<int16_t> expected = Rendered(Recipes() / "effects" / (std::string(name) + ".json"));
    EXPECT_EQ(clip->frameCount() * static_cast<size_t>(clip->channels()), expected.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two long sample vectors.
    EXPECT_TRUE(clip->samples() == expected) << "the samples made on demand are the recipe's";
  }
}

TEST(ClipLibraryTest, EveryTrackIsStreamedAndLastsItsLoopToTheFrame) {
  ClipLibrary library(Recipes());
  for (size_t type = 1; type < ClipLibrary::kMusicNames.size(); ++type) {
    const std::string name(ClipLibrary::kMusicNames[type]);
    SCOPED_TRACE(name);
    std::string error;
    auto recipe = engine::synth::LoadRecipeFile(Recipes() / "music" / (name + ".json"), &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    engine::AudioClipPtr track = library.Track(name);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->streamed());
    EXPECT_EQ(track->channels(), recipe->channels);
    // The loop's seconds become frames at 44100 Hz, rounded to the nearest: a loop of 1 second is
    // 44100 frames.
    EXPECT_EQ(track->frameCount(), static_cast<size_t>(std::llround(recipe->timing.LoopSeconds() * 44100)));
    EXPECT_EQ(library.Track(name), track) << "made once";
  }
}

TEST(ClipLibraryTest, EditedRecipesTheBuildDidNotMeasureStillGetTheirExactLengthAndSamples) {
  const testing::TempFolder folder("zindra-recipes");
  std::filesystem::create_directories(folder / "effects");
  std::filesystem::create_directories(folder / "music");
  // The same sounds, other texts: the build never saw them.
  std::ifstream shoot(Recipes() / "effects" / "Shoot.json");
  // The extra newline changes the file's text but not the JSON it holds, so the sound must equal
  // the shipped one. The temporary stream closes at the end of the statement, which puts the text
  // on disk before the library reads it.
  std::ofstream(folder / "effects" / "Shoot.json") << shoot.rdbuf() << "\n";
  // Four beats at 240 bpm last one second, while the bell's release alone is 1.5 seconds, so notes
  // ring on past the end of the loop.
  std::ofstream(folder / "music" / "Tick.json") << R"({
    "type": "music", "bpm": 240, "beats_per_bar": 4, "bars": 1,
    "instruments": {"bell": {"oscillators": [{"wave": "sine"}], "amp": {"release": 1.5}}},
    "patterns": {"a": "C5 E5 G5 C6"},
    "tracks": [{"instrument": "bell", "sequence": ["a"]}],
    "reverb": {"size": 0.7, "level": 0.4}
  })";
  ClipLibrary edited(folder.path());
  ClipLibrary shipped(Recipes());

  engine::AudioClipPtr effect = edited.Effect("Shoot");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->frameCount(), shipped.Effect("Shoot")->frameCount());
  EXPECT_TRUE(effect->samples() == shipped.Effect("Shoot")->samples());

  // The whole track as a device streams it, in blocks that do not divide it, twice round.
  engine::AudioClipPtr track = edited.Track("Tick");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->frameCount(), 44100u);
  const std::vector<int16_t> whole = Rendered(folder / "music" / "Tick.json");
  // The second pass opens a new reader at the start and must give the same samples as the first.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::string error;
    std::unique_ptr<engine::ClipReader> reader = track->OpenReader(0, &error);
    ASSERT_NE(reader, nullptr) << error;
    // Room for 1000 stereo frames. Read returns frames, not samples, hence the factor of two when
    // copying; 44100 frames are 44 full blocks and a last one of 100, so a short block is covered
    // too.
    std::vector<int16_t> streamed, block(2 * 1000);
    while (size_t frames = reader->Read(block)) streamed.insert(streamed.end(), block.begin(), block.begin() + 2 * frames);
    EXPECT_TRUE(streamed == whole);
  }
  EXPECT_FALSE(track->samplesReady()) << "streaming keeps nothing whole";
}

}  // namespace
}  // namespace zindra
