#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/synth/synth.h"

namespace synth = engine::synth;

namespace {

constexpr int kRate = 44100;

synth::Recipe Parse(const std::string& json) {
  std::string error;
  std::optional<synth::Recipe> recipe = synth::ParseRecipe(json, "fixture.json", &error);
  EXPECT_TRUE(recipe.has_value()) << error;
  return recipe.value_or(synth::Recipe{});
}

synth::Pcm RenderOrFail(const synth::Recipe& recipe, const synth::RenderOptions& options = {}) {
  std::string error;
  std::optional<synth::Pcm> pcm = synth::Render(recipe, options, &error);
  EXPECT_TRUE(pcm.has_value()) << error;
  return pcm.value_or(synth::Pcm{});
}

float PeakDb(const synth::Pcm& pcm) {
  float peak = 0.0f;
  for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
  return 20.0f * std::log10(peak);
}

bool AllFinite(const synth::Pcm& pcm) {
  return std::all_of(pcm.samples.begin(), pcm.samples.end(), [](float s) { return std::isfinite(s); });
}

// The largest jump between the last frame of a loop and its first.
float SeamJump(const synth::Pcm& pcm) {
  float jump = 0.0f;
  const size_t last = pcm.samples.size() - static_cast<size_t>(pcm.channels);
  for (int c = 0; c < pcm.channels; ++c) jump = std::max(jump, std::abs(pcm.samples[last + c] - pcm.samples[c]));
  return jump;
}

int ZeroCrossings(const synth::Pcm& pcm) {
  int count = 0;
  for (size_t i = 1; i < pcm.samples.size(); ++i) count += (pcm.samples[i - 1] < 0.0f) != (pcm.samples[i] < 0.0f);
  return count;
}

const char* kSineEffect = R"({
  "type": "effect",
  "instruments": {"tone": {"oscillators": [{"wave": "sine"}], "amp": {"attack": 0.01, "release": 0.1}}},
  "notes": [{"note": "A4", "at": 0.05, "length": 0.2}]
})";

// Two bars at 120 bpm; the last chord rings for a second past the loop end and the echo
// repeats it, so both must come back at the start.
const char* kLoopMusic = R"({
  "type": "music",
  "bpm": 120,
  "bars": 2,
  "instruments": {
    "pad": {"oscillators": [{"wave": "saw"}, {"wave": "square", "detune": 7}],
            "filter": {"type": "lowpass", "cutoff": [[0, 3000], [1, 800]]},
            "amp": {"attack": 0.02, "decay": 0.2, "sustain": 0.7, "release": 1.0}},
    "hat": {"oscillators": [{"wave": "noise"}], "filter": {"type": "highpass", "cutoff": 7000},
            "amp": {"attack": 0.001, "decay": 0.04, "sustain": 0}}
  },
  "patterns": {
    "chords": "C4+E4+G4 - - - . . . . . . . . . . . . | . . . . . . . . . . . . F3+A3+C4 - - -",
    "hats": "x . x_ . x . x_ . x . x_ . x . x_ ."
  },
  "tracks": [
    {"instrument": "pad", "sequence": ["chords"]},
    {"instrument": "hat", "sequence": ["hats"], "humanize": 0.3}
  ],
  "echo": {"beats": 0.75, "feedback": 0.4, "level": 0.3},
  "reverb": {"size": 0.5, "level": 0.2}
})";

}  // namespace

TEST(SynthRecipe, BadRecipesNameFileFieldAndReason) {
  struct Case {
    const char* what;
    std::string json;
    std::string expected;
  };
  const std::string effectHead = R"({"type": "effect", "instruments": {"a": {"oscillators": [{"wave": "sine"}]}}, )";
  const std::vector<Case> cases = {
      {"unknown oscillator",
       R"({"type": "effect", "instruments": {"a": {"oscillators": [{"wave": "sqare"}]}}, "notes": [{"length": 0.1}]})",
       "fixture.json: instruments.a.oscillators[0].wave: unknown oscillator 'sqare'"},
      {"missing field", effectHead + R"("notes": [{"note": "C4"}]})", "fixture.json: notes[0].length: missing"},
      {"bad note name", effectHead + R"("notes": [{"note": "H4", "length": 0.1}]})",
       "fixture.json: notes[0].note: bad note name 'H4'"},
      {"bad note in a pattern",
       R"({"type": "music", "bpm": 100, "bars": 1, "instruments": {"a": {"oscillators": [{"wave": "saw"}]}},
           "patterns": {"p": "C4 . E#x ."}, "tracks": [{"instrument": "a", "sequence": ["p"]}]})",
       "fixture.json: patterns.p: step 3 'E#x': bad note name"},
      {"misspelt field",
       R"({"type": "effect", "instruments": {"a": {"oscillators": [{"wave": "sine"}], "amp": {"atack": 0.1}}},
           "notes": [{"length": 0.1}]})",
       "fixture.json: instruments.a.amp.atack: unknown field"},
      {"value out of range", effectHead + R"("notes": [{"length": 0.1, "velocity": -2}]})",
       "fixture.json: notes[0].velocity: -2 is out of range"},
      {"unknown pattern",
       R"({"type": "music", "bpm": 100, "bars": 1, "instruments": {"a": {"oscillators": [{"wave": "saw"}]}},
           "patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "sequence": ["q"]}]})",
       "fixture.json: tracks[0].sequence[0]: no pattern named 'q'"},
      {"sequence longer than the loop",
       R"({"type": "music", "bpm": 100, "bars": 1, "instruments": {"a": {"oscillators": [{"wave": "saw"}]}},
           "patterns": {"p": "C4 - - - - - - - - - - - - - - - E4"}, "tracks": [{"instrument": "a", "sequence": ["p"]}]})",
       "fixture.json: tracks[0].sequence: 17 steps, longer than the loop's 16"},
      {"hold with nothing to hold",
       R"({"type": "music", "bpm": 100, "bars": 1, "instruments": {"a": {"oscillators": [{"wave": "saw"}]}},
           "patterns": {"p": "- C4"}, "tracks": [{"instrument": "a", "sequence": ["p"]}]})",
       "fixture.json: patterns.p: step 1 '-': holds nothing"},
      {"not JSON", R"({"type": "effect", )", "fixture.json: not valid JSON"},
      {"wrong type", effectHead + R"("notes": [{"length": "long"}]})", "fixture.json: notes[0].length: must be a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(synth::ParseRecipe(c.json, "fixture.json", &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
  }
}

TEST(SynthRecipe, MissingFileIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(synth::RenderRecipeFile("/nonexistent/none.json", &error).has_value());
  EXPECT_NE(error.find("none.json: cannot be read"), std::string::npos) << error;
}

TEST(SynthRender, EffectLastsUntilItsReleaseEndsAtTheRequestedPeak) {
  synth::Recipe recipe = Parse(kSineEffect);
  synth::Pcm pcm = RenderOrFail(recipe);
  ASSERT_EQ(pcm.channels, 1);
  ASSERT_EQ(pcm.sampleRate, kRate);
  // at + length + release = 0.35 s; the last few ms of the release are below -60 dB.
  EXPECT_NEAR(pcm.seconds(), 0.35, 0.01);
  EXPECT_TRUE(AllFinite(pcm));
  EXPECT_NEAR(PeakDb(pcm), -3.0f, 0.01f);
  EXPECT_EQ(pcm.samples.front(), 0.0f);  // silence before the note, no click
  EXPECT_NEAR(std::abs(pcm.samples.back()), 0.0f, 1e-3f);
  double sum = 0.0;
  for (float s : pcm.samples) sum += s;
  EXPECT_NEAR(sum / static_cast<double>(pcm.samples.size()), 0.0, 1e-3);  // no DC offset

  recipe.duration = 0.5;
  EXPECT_EQ(RenderOrFail(recipe).frames(), static_cast<size_t>(0.5 * kRate));
}

TEST(SynthRender, TransposeRaisesEveryNote) {
  synth::Recipe recipe = Parse(kSineEffect);
  synth::RenderOptions octaveUp;
  octaveUp.transposeSemitones = 12.0f;
  const int base = ZeroCrossings(RenderOrFail(recipe));
  const int raised = ZeroCrossings(RenderOrFail(recipe, octaveUp));
  EXPECT_NEAR(static_cast<double>(raised) / base, 2.0, 0.05);
}

TEST(SynthRender, MusicLoopIsWholeBarsWithItsTailWrappedIntoTheStart) {
  synth::Recipe recipe = Parse(kLoopMusic);
  ASSERT_TRUE(recipe.loops());
  synth::Pcm pcm = RenderOrFail(recipe);
  ASSERT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.frames(), static_cast<size_t>(2 * 4 * 60.0 / 120.0 * kRate));
  EXPECT_TRUE(AllFinite(pcm));
  EXPECT_NEAR(PeakDb(pcm), -6.0f, 0.01f);
  EXPECT_LT(SeamJump(pcm), 0.02f);
  // Only the last chord, with no echo or reverb: its release must still sound at the start.
  recipe.echo.enabled = false;
  recipe.reverb.enabled = false;
  recipe.notes.erase(std::remove_if(recipe.notes.begin(), recipe.notes.end(),
                                    [](const synth::NoteEvent& n) { return n.start < 3.0; }),
                     recipe.notes.end());
  synth::Pcm tailOnly = RenderOrFail(recipe);
  EXPECT_GT(std::abs(tailOnly.samples[static_cast<size_t>(0.3 * kRate) * 2]), 1e-3f)
      << "the last chord's release should ring on at the loop start";
}

TEST(SynthRender, SameRecipeGivesTheSameSamplesWithAnyNumberOfThreads) {
  synth::Recipe recipe = Parse(kLoopMusic);
  synth::RenderOptions one, many;
  one.threads = 1;
  many.threads = 8;
  EXPECT_EQ(RenderOrFail(recipe, one).samples, RenderOrFail(recipe, many).samples);
}

TEST(SynthAssets, EverySoundTheGameNeedsRendersCleanly) {
  const std::vector<std::string> effects = {
      "Shoot",      "Hit",        "Explosion", "Match",      "FireBall",   "MoveBack",  "Pause",     "Win",
      "Fail",       "ChangeColor", "Warming",  "Text1",      "Text2",      "Text3",     "Text4",     "Boss1",
      "Boss2",      "Boss2_hit",  "Boss3",     "StarLevel",  "BallHidden", "Bang",      "Boss2_win", "Boss2_Move",
      "Boss2_Het",  "WinComplete", "FailOver", "Vatcan",     "Gem",        "Click",     "BossSpawn1", "BossSpawn2",
      "BossSpawn3", "BossHit1",   "BossHit2",  "BossHit3",   "BossShoot1", "BossShoot2", "BossShoot3"};
  const std::vector<std::string> music = {"Home", "Main1", "Main2", "Main3"};

  synth::RecipeBook book;
  std::vector<std::string> errors;
  EXPECT_TRUE(book.LoadFolder(std::string(ZINDRA_ASSETS_DIR) + "/sounds", &errors));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  for (const std::string& name : effects) EXPECT_NE(book.Find(name), nullptr) << "missing effect " << name;
  for (const std::string& name : music) EXPECT_NE(book.Find(name), nullptr) << "missing track " << name;

  // A low rate keeps the sanitizer build quick; lengths and levels do not depend on it.
  synth::RenderOptions options;
  options.sampleRate = 11025;
  for (const std::string& name : book.names()) {
    SCOPED_TRACE(name);
    std::string error;
    std::optional<synth::Pcm> pcm = book.Render(name, &error, options);
    ASSERT_TRUE(pcm.has_value()) << error;
    EXPECT_TRUE(AllFinite(*pcm));
    const synth::Recipe& recipe = *book.Find(name);
    if (recipe.loops()) {
      EXPECT_GE(pcm->seconds(), 30.0);
      EXPECT_EQ(pcm->frames(), static_cast<size_t>(std::llround(recipe.timing.LoopSeconds() * options.sampleRate)));
      EXPECT_NEAR(PeakDb(*pcm), -6.0f, 0.5f);
      EXPECT_LT(SeamJump(*pcm), 0.05f);
    } else {
      EXPECT_GT(pcm->seconds(), 0.02);
      EXPECT_LT(pcm->seconds(), 3.0);
      EXPECT_NEAR(PeakDb(*pcm), -3.0f, 0.5f);
    }
  }
}
