/*
 * Follows a sound from recipe text to samples: ParseRecipe turns JSON into a Recipe or an error
 * that names the field, Render turns the recipe into Pcm, and PrepareLoop with LoopStream gives
 * the same loop in blocks. The refusal tests are tables of small JSON texts, put together by
 * helpers that add the parts a case does not care about. The render tests measure peak level,
 * length, the jump at the loop's seam and zero crossings, while the stream tests demand samples
 * identical to a whole render. The last test loads the game's own recipes and renders each one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/synth/loop_stream.h"
#include "engine/synth/synth.h"
#include "tests/support/temp_folder.h"

namespace synth = engine::synth;

namespace {

// The rate Render uses when the options name none; the expected lengths and sample positions below
// are worked out from it.
constexpr int kRate = 44100;

// For recipes that should be good. A failure is recorded and an empty recipe returned, so a broken
// fixture shows up with its parse error instead of as a crash on an empty optional.
synth::Recipe Parse(const std::string& json) {
  std::string error;
  std::optional<synth::Recipe> recipe = synth::ParseRecipe(json, "fixture.json", &error);
  EXPECT_TRUE(recipe.has_value()) << error;
  return recipe.value_or(synth::Recipe{});
}

// Works like Parse: the render error is reported, and the caller goes on with an empty Pcm.
synth::Pcm RenderOrFail(const synth::Recipe& recipe, const synth::RenderOptions& options = {}) {
  std::string error;
  std::optional<synth::Pcm> pcm = synth::Render(recipe, options, &error);
  EXPECT_TRUE(pcm.has_value()) << error;
  return pcm.value_or(synth::Pcm{});
}

// Level relative to full scale 1.0: a peak of 0.5 gives about -6.02 dB. Silence gives minus
// infinity, which no level check accepts.
float PeakDb(const synth::Pcm& pcm) {
  float peak = 0.0f;
  for (float s : pcm.samples) peak = std::max(peak, std::abs(s));
  return 20.0f * std::log10(peak);
}

// Needed beside PeakDb, because std::max(peak, NaN) keeps the old peak, so a NaN among the samples
// would not show in the level.
bool AllFinite(const synth::Pcm& pcm) {
  return std::all_of(pcm.samples.begin(), pcm.samples.end(), [](float s) { return std::isfinite(s); });
}

// The largest jump between the last frame of a loop and its first.
float SeamJump(const synth::Pcm& pcm) {
  float jump = 0.0f;
  // Index of the first sample of the last frame. With 10 stereo samples it is 8, and sample 8 is
  // compared with 0 and 9 with 1. The Pcm must hold at least one frame.
  const size_t last = pcm.samples.size() - static_cast<size_t>(pcm.channels);
  for (int c = 0; c < pcm.channels; ++c) jump = std::max(jump, std::abs(pcm.samples[last + c] - pcm.samples[c]));
  return jump;
}

// Walks the samples in storage order, so the count stands for pitch only in a mono sound;
// interleaved channels would add crossings of their own.
int ZeroCrossings(const synth::Pcm& pcm) {
  int count = 0;
  for (size_t i = 1; i < pcm.samples.size(); ++i) count += (pcm.samples[i - 1] < 0.0f) != (pcm.samples[i] < 0.0f);
  return count;
}

// One note from 0.05 s to 0.25 s with a release of 0.1 s, so it ends at 0.35 s. It sets no peak,
// channel count or duration, which leaves those to the defaults.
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

// Someone writing a recipe has to find the mistake from the message alone, so each case fixes the
// path to the field as well as the reason.
TEST(SynthRecipe, BadRecipesNameFileFieldAndReason) {
  struct Case {
    const char* what;
    std::string json;
    std::string expected;
  };
  // The object is left open after the instruments; each case adds its notes and the closing brace.
  const std::string effectHead = R"({"type": "effect", "instruments": {"a": {"oscillators": [{"wave": "sine"}]}}, )";
  // Two ways of counting appear in the expected texts: list items count from 0, as in notes[0],
  // while steps of a pattern count from 1, so the bad third step of "C4 . E#x ." is step 3.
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
       "fixture.json: tracks[0].sequence: longer than the loop's 16 steps from item 0 on"},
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

namespace {

// Errors are shown in logs and terminals, so even hostile bytes come out printable.
bool PrintableAscii(const std::string& text) {
  // Also refuses bytes from 0x80 up, whether char is signed or not: as negative values they fail
  // the first comparison, as large ones the second.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// `what` only labels a failure, and `expected` is a part of the message that has to appear after
// the file name.
struct RefusedCase {
  const char* what;
  std::string json;
  std::string expected;
};

// Shared by the refusal tables below. Beyond the expected text it demands that every error starts
// with the file name and can be shown in a terminal.
void ExpectRefused(const std::vector<RefusedCase>& cases) {
  for (const RefusedCase& c : cases) {
    std::string error;
    EXPECT_FALSE(synth::ParseRecipe(c.json, "fixture.json", &error).has_value()) << c.what;
    // rfind with position 0 can match only at the start, which makes this a "starts with" check.
    EXPECT_EQ(error.rfind("fixture.json: ", 0), 0u) << c.what << ": got \"" << error << "\"";
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
    EXPECT_TRUE(PrintableAscii(error)) << c.what << ": got \"" << error << "\"";
  }
}

// These constants are initialized from top to bottom, and kEffectHead is built from kInstrument,
// so their order matters.
const std::string kInstrument = R"("instruments": {"a": {"oscillators": [{"wave": "sine"}]}})";
const std::string kEffectHead = R"({"type": "effect", )" + kInstrument + ", ";
const std::string kNote = R"("notes": [{"length": 0.1}])";
// Wraps fields into a complete effect with one sine instrument "a". A case that tests another
// field passes kNote along, so the notes are valid and only its own field is wrong.
std::string Effect(const std::string& fields) { return kEffectHead + fields + "}"; }
// Does the same for music. The default timing is one bar of 16 steps at 120 bpm, which lasts 2 s;
// a case that tests bpm or bars passes its own timing.
std::string Music(const std::string& fields, const std::string& timing = R"("bpm": 120, "bars": 1)") {
  return R"({"type": "music", )" + timing + ", " + kInstrument + ", " + fields + "}";
}
// Two levels give "[[]]". The brackets match, so depth is the only thing wrong with the text.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(SynthRecipe, HostileTextIsRefusedWithAClearErrorNeverACrash) {
  // The lengths given with the NUL cases keep std::string from stopping at the first NUL. The two
  // channel counts sit either side of the unsigned 64-bit limit: 2^64 - 1 is reported as out of
  // range, while 2^64 is no longer taken as a whole number. The control characters arrive as JSON
  // escapes, so they reach the error as real bytes and must be printed as \x07 and \x1b.
  ExpectRefused({
      {"empty", "", "not valid JSON"},
      {"only NUL bytes", std::string(4, '\0'), "not valid JSON"},
      {"a NUL inside", std::string("{\"type\": \"effect\"\0}", 19), "not valid JSON"},
      {"number over double range", Effect(kNote + R"(, "duration": 1E400)"), "not valid JSON"},
      {"number under double range", Effect(kNote + R"(, "duration": -1E400)"), "not valid JSON"},
      {"number over double range in a list", Effect(R"("notes": [{"length": 0.1, "pan": [1E400]}])"),
       "not valid JSON"},
      {"invalid UTF-8 in a name", "{\"type\": \"effect\", \"\xff\xfe\": 1}", "not valid JSON"},
      {"invalid UTF-8 in a value", "{\"type\": \"eff\xc3\x28" "ect\"}", "not valid JSON"},
      {"control character in a name", Effect(kNote + R"(, "\u0007\u001b[2J": 1)"), "\\x07\\x1b[2J: unknown field"},
      {"deep nesting in a value", Effect(R"("notes": )" + Nested(40)), "nested deeper than 16 levels"},
      {"deep nesting at the top", Nested(200000), "nested deeper than 16 levels"},
      {"duration of 1e30 seconds", Effect(kNote + R"(, "duration": 1e30)"), "duration: 1e+30 is out of range 0..30"},
      {"integer beyond 64 bits", Effect(kNote + R"(, "channels": 18446744073709551616)"),
       "channels: must be a whole number"},
      {"unsigned 64-bit integer", Effect(kNote + R"(, "channels": 18446744073709551615)"),
       "channels: 18446744073709551615 is out of range 1..2"},
      {"most negative integer", Effect(kNote + R"(, "seed": -9223372036854775808)"),
       "seed: -9223372036854775808 is out of range 0..1073741824"},
      {"zero where at least one is needed", Music(R"("tracks": [])", R"("bpm": 120, "bars": 0)"),
       "bars: 0 is out of range 1..512"},
      {"huge length", Effect(R"("notes": [{"length": 1e308}])"), "notes[0].length: 1e+308 is out of range"},
  });
}

// Puts one value of the wrong JSON type at each level of a recipe, from the root down to a curve
// point, and checks that the path in the error leads to it.
TEST(SynthRecipe, AWrongTypeAtAnyLevelNamesItsField) {
  // Takes the JSON text for instrument "a" and supplies a valid rest, so the instrument is the
  // only thing wrong.
  auto withInstrument = [](const std::string& instrument) {
    return R"({"type": "effect", "instruments": {"a": )" + instrument + "}, " + kNote + "}";
  };
  // Left open so that a case can give its own patterns and tracks, then close the object itself.
  const std::string music = R"({"type": "music", "bpm": 120, "bars": 1, )" + kInstrument + ", ";
  ExpectRefused({
      {"root list", "[]", "the recipe must be a JSON object"},
      {"root text", R"("effect")", "the recipe must be a JSON object"},
      {"type", R"({"type": 1})", "type: must be a string"},
      {"instruments", R"({"type": "effect", "instruments": [], "notes": []})", "instruments: must be an object"},
      {"an instrument", withInstrument("5"), "instruments.a: must be an object"},
      {"oscillators", withInstrument(R"({"oscillators": {}})"), "instruments.a.oscillators: must be a non-empty list"},
      {"an oscillator", withInstrument(R"({"oscillators": ["sine"]})"), "instruments.a.oscillators[0]: must be an object"},
      {"wave", withInstrument(R"({"oscillators": [{"wave": 1}]})"), "instruments.a.oscillators[0].wave: must be a string"},
      {"envelope", withInstrument(R"({"oscillators": [{"wave": "sine"}], "amp": []})"), "instruments.a.amp: must be an object"},
      {"envelope time", withInstrument(R"({"oscillators": [{"wave": "sine"}], "amp": {"attack": null}})"),
       "instruments.a.amp.attack: must be a number"},
      {"curve", withInstrument(R"({"oscillators": [{"wave": "sine"}], "pitch": "up"})"),
       "instruments.a.pitch: must be a number or a list"},
      {"curve point", withInstrument(R"({"oscillators": [{"wave": "sine"}], "pitch": [[0]]})"),
       "instruments.a.pitch[0]: must be a [seconds, value] pair"},
      {"curve time", withInstrument(R"({"oscillators": [{"wave": "sine"}], "pitch": [["0", 1]]})"),
       "instruments.a.pitch[0]: must be a [seconds, value] pair"},
      {"filter", withInstrument(R"({"oscillators": [{"wave": "sine"}], "filter": true})"),
       "instruments.a.filter: must be an object"},
      {"fm", withInstrument(R"({"oscillators": [{"wave": "sine", "fm": 2}]})"),
       "instruments.a.oscillators[0].fm: must be an object"},
      {"vibrato", withInstrument(R"({"oscillators": [{"wave": "sine"}], "vibrato": [5, 1]})"),
       "instruments.a.vibrato: must be an object"},
      {"notes", Effect(R"("notes": {})"), "notes: must be a non-empty list"},
      {"a note", Effect(R"("notes": [[0.1]])"), "notes[0]: must be an object"},
      {"note instrument", Effect(R"("notes": [{"length": 0.1, "instrument": 0}])"), "notes[0].instrument: must be a string"},
      {"note name", Effect(R"("notes": [{"length": 0.1, "note": 60}])"), "notes[0].note: must be a string"},
      {"echo", Effect(kNote + R"(, "echo": 0.5)"), "echo: must be an object"},
      {"tempo", Music(R"("tracks": [])", R"("bpm": "fast", "bars": 1)"), "bpm: must be a number"},
      {"bars", Music(R"("tracks": [])", R"("bpm": 120, "bars": 2.5)"), "bars: must be a whole number"},
      {"patterns", music + R"("patterns": [], "tracks": []})", "patterns: must be an object"},
      {"a pattern", music + R"("patterns": {"p": 5}, "tracks": []})", "patterns.p: must be a string"},
      {"tracks", music + R"("patterns": {"p": "C4"}, "tracks": {}})", "tracks: must be a non-empty list"},
      {"a track", music + R"("patterns": {"p": "C4"}, "tracks": ["a"]})", "tracks[0]: must be an object"},
      {"sequence", music + R"("patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "sequence": "p"}]})",
       "tracks[0].sequence: must be a non-empty list"},
      {"sequence item", music + R"("patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "sequence": [1]}]})",
       "tracks[0].sequence[0]: must be a pattern name"},
  });
}

// These recipes are well formed and could be rendered in principle, so the limits must be applied
// while parsing, before any sample is computed or a large buffer reserved.
TEST(SynthRecipe, RecipesThatWouldRenderForAgesOrFillMemoryAreRefused) {
  // Joins copies of an item: three of "x" give "x, x, x", with no separator before the first.
  auto list = [](int count, const std::string& item, const char* between = ", ") {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? between : "") + item;
    return out;
  };
  std::string instruments;
  // The names "0" to "32" make 33 different instruments, one more than allowed. With equal names
  // the JSON object would not hold 33 entries.
  for (int i = 0; i < 33; ++i) instruments += (i ? ", \"" : "\"") + std::to_string(i) + R"(": {"oscillators": [{"wave": "sine"}]})";
  // A pattern of 16 eight-note chords, 128 times over, fills 128 bars of 4/4 at 300 bpm
  // (102 s): each track plays 16384 notes, so two tracks are too many.
  const std::string busy = Music(R"("patterns": {"p": ")" + list(16, "C4+E4+G4+C5+E5+G5+C6+E6", " ") +
                                     R"("}, "tracks": [)" + list(2, R"({"instrument": "a", "sequence": ["p*128"]})") + "]",
                                 R"("bpm": 300, "bars": 128)");
  // Long held notes on many oscillators: few notes, yet hours of oscillators to render.
  const std::string heavy = R"({"type": "effect", "instruments": {"a": {"oscillators": [)" +
                            list(8, R"({"wave": "saw"})") + R"(], "amp": {"release": 30}}}, "notes": [)" +
                            list(60, R"({"length": 30})") + "]}";
  // Several counts exceed their limit by exactly one: 33 instruments, 9 oscillators, 33 curve
  // points, 257 notes, 33 tracks and a chord of 9. The loop of 75 bars has 300 beats of 2 s, hence
  // 600 s. In `busy` the first track's 16384 notes fit under 20000 and the second brings the total
  // to 32768, so the error names tracks[1]. In `heavy` 60 notes of 30 s on 8 oscillators already
  // make 14400 oscillator-seconds before their releases.
  ExpectRefused({
      {"instruments", R"({"type": "effect", "instruments": {)" + instruments + "}, " + kNote + "}",
       "instruments: more than 32 instruments"},
      {"oscillators", R"({"type": "effect", "instruments": {"a": {"oscillators": [)" + list(9, R"({"wave": "sine"})") +
                          "]}}, " + kNote + "}",
       "instruments.a.oscillators: more than 8 oscillators"},
      {"curve points", R"({"type": "effect", "instruments": {"a": {"oscillators": [{"wave": "sine"}], "pitch": [)" +
                           list(33, "[0, 0]") + "]}}, " + kNote + "}",
       "instruments.a.pitch: more than 32 points"},
      {"effect notes", Effect(R"("notes": [)" + list(257, R"({"length": 0.1})") + "]"), "notes: more than 256 notes"},
      {"tracks", Music(R"("patterns": {"p": "C4"}, "tracks": [)" + list(33, R"({"instrument": "a", "sequence": ["p"]})") + "]"),
       "tracks: more than 32 tracks"},
      {"chord", Music(R"("patterns": {"p": "C4+D4+E4+F4+G4+A4+B4+C5+D5"}, "tracks": [{"instrument": "a", "sequence": ["p"]}])"),
       "patterns.p: step 1 'C4+D4+E4+F4+G4+A4+B4+C5+D5': a chord of more than 8 notes"},
      {"loop of ten minutes", Music(R"("tracks": [])", R"("bpm": 30, "bars": 75)"),
       "bars: the loop lasts 600 s, longer than 180 s"},
      {"sequence far longer than the loop",
       Music(R"("patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "sequence": [)" + list(20000, R"("p*1024")") + "]}]"),
       "tracks[0].sequence: longer than the loop's 16 steps from item 0 on"},
      {"notes in all", busy, "tracks[1]: more than 20000 notes in all"},
      {"rendering work", heavy, "oscillator-seconds in all, more than 5000"},
  });
}

TEST(SynthRecipe, MissingFileIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(synth::RenderRecipeFile("/nonexistent/none.json", &error).has_value());
  // Only the end of the path is compared, together with the reason.
  EXPECT_NE(error.find("none.json: cannot be read"), std::string::npos) << error;
}

// A single file that cannot be read is an error, but a folder load passes over entries that are
// not regular files even when their names end in .json.
TEST(SynthRecipe, AFifoOrAFolderIsRefusedAtOnceAndAFolderOfRecipesSkipsThem) {
  zindra::testing::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "Pipe.json").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "Dir.json");
  std::string error;
  // A FIFO opened to read waits for a writer; this one has none, so a wait would hang here.
  EXPECT_FALSE(synth::LoadRecipeFile(folder / "Pipe.json", &error).has_value());
  // The full text is compared here, including the reason, which has the form ReadSmallFile gives.
  EXPECT_EQ(error, (folder / "Pipe.json").string() + ": cannot be read: a FIFO, not a regular file");
  EXPECT_FALSE(synth::LoadRecipeFile(folder / "Dir.json", &error).has_value());
  EXPECT_EQ(error, (folder / "Dir.json").string() + ": cannot be read: a folder, not a regular file");

  // The temporary stream closes at the end of the statement, so the recipe is complete on disk
  // before the folder is loaded.
  std::ofstream(folder / "Tone.json") << kSineEffect;
  synth::RecipeBook book;
  std::vector<std::string> errors;
  // The message allows for a load that fails without listing any error, where front() would have
  // nothing to return.
  EXPECT_TRUE(book.LoadFolder(folder.path(), &errors)) << (errors.empty() ? "" : errors.front());
  // A recipe is known by its file name without the extension, and the pipe and the folder add no
  // names.
  EXPECT_EQ(book.names(), std::vector<std::string>{"Tone"});
}

TEST(SynthRender, EffectLastsUntilItsReleaseEndsAtTheRequestedPeak) {
  synth::Recipe recipe = Parse(kSineEffect);
  synth::Pcm pcm = RenderOrFail(recipe);
  ASSERT_EQ(pcm.channels, 1);
  ASSERT_EQ(pcm.sampleRate, kRate);
  // at + length + release = 0.35 s; the last few ms of the release are below -60 dB.
  EXPECT_NEAR(pcm.seconds(), 0.35, 0.01);
  EXPECT_TRUE(AllFinite(pcm));
  // An effect that asks for no peak is brought to -3 dB, while the music loop further down comes
  // out at -6 dB.
  EXPECT_NEAR(PeakDb(pcm), -3.0f, 0.01f);
  EXPECT_EQ(pcm.samples.front(), 0.0f);  // silence before the note, no click
  EXPECT_NEAR(std::abs(pcm.samples.back()), 0.0f, 1e-3f);
  double sum = 0.0;
  // The mean over all samples shows a constant offset, which would be heard as a click where the
  // sound starts or stops.
  for (float s : pcm.samples) sum += s;
  EXPECT_NEAR(sum / static_cast<double>(pcm.samples.size()), 0.0, 1e-3);  // no DC offset

  // A duration set in the recipe replaces the length worked out from the notes: 0.5 s gives 22050
  // frames, the extra time being silence after the release.
  recipe.duration = 0.5;
  EXPECT_EQ(RenderOrFail(recipe).frames(), static_cast<size_t>(0.5 * kRate));
}

// Twelve semitones double the frequency, so the same stretch of time holds twice as many zero
// crossings. The margin allows for crossings at the edges of the note.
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
  // 2 bars of 4 beats at 0.5 s each make 4 s, or 176400 frames. The tail adds nothing to this
  // length, as it is mixed into the start.
  EXPECT_EQ(pcm.frames(), static_cast<size_t>(2 * 4 * 60.0 / 120.0 * kRate));
  EXPECT_TRUE(AllFinite(pcm));
  EXPECT_NEAR(PeakDb(pcm), -6.0f, 0.01f);
  // A tail cut off at the end, or wrapped to the wrong place, would leave a larger step between
  // the last frame and the first.
  EXPECT_LT(SeamJump(pcm), 0.02f);
  // Only the last chord, with no echo or reverb: its release must still sound at the start.
  recipe.echo.enabled = false;
  // With echo and reverb both off, only a note's own release can be heard after the loop's end.
  recipe.reverb.enabled = false;
  // A step lasts 0.125 s, so the last chord starts at 2 + 12 * 0.125 = 3.5 s and is the only one
  // to pass the 3 s mark; the first chord and the hats before 3 s go.
  recipe.notes.erase(std::remove_if(recipe.notes.begin(), recipe.notes.end(),
                                    [](const synth::NoteEvent& n) { return n.start < 3.0; }),
                     recipe.notes.end());
  synth::Pcm tailOnly = RenderOrFail(recipe);
  // The chord is held until 4.0 s, the loop's end, and its release of 1 s then fills the first
  // second of the loop. The check looks 0.3 s in; the factor 2 turns the frame number into an
  // index of interleaved stereo samples.
  EXPECT_GT(std::abs(tailOnly.samples[static_cast<size_t>(0.3 * kRate) * 2]), 1e-3f)
      << "the last chord's release should ring on at the loop start";
}

TEST(SynthRender, SoundsTooLongForTheirSampleRateAreRefusedBeforeRendering) {
  // A 100 s loop with a single short note: fine at 44.1 kHz, too many samples at 192 kHz.
  const synth::Recipe recipe = Parse(Music(R"("patterns": {"p": "C4"}, "tracks": [{"instrument": "a", "sequence": ["p"]}])",
                                           R"("bpm": 60, "bars": 25)"));
  // 25 bars of 4 beats at 60 bpm last 100 s. At 192000 Hz that makes 19200000 frames against a
  // limit of 11520000, while 44100 Hz needs only 4410000. The other two rates are refused for
  // themselves, whatever the length.
  const struct {
    int rate;
    const char* reason;
  } cases[] = {
      {192000, "fixture.json: renders 100 s at 192000 Hz, more than the 11520000 samples allowed"},
      {500000, "fixture.json: sample rate 500000 is out of range 8000..192000"},
      {100, "fixture.json: sample rate 100 is out of range 8000..192000"},
  };
  for (const auto& c : cases) {
    synth::RenderOptions options;
    options.sampleRate = c.rate;
    std::string error;
    EXPECT_FALSE(synth::Render(recipe, options, &error).has_value()) << c.rate;
    EXPECT_EQ(error, c.reason);
    // Emptied so that the text left by Render cannot pass for an error from PrepareLoop.
    error.clear();
    EXPECT_FALSE(synth::PrepareLoop(recipe, options, &error).has_value()) << "a stream refuses it too";
    EXPECT_EQ(error, c.reason);
  }
}

// Adding floats in another order can change the last bits, so the parts must be summed in an order
// that does not depend on which thread finishes first.
TEST(SynthRender, SameRecipeGivesTheSameSamplesWithAnyNumberOfThreads) {
  synth::Recipe recipe = Parse(kLoopMusic);
  synth::RenderOptions one, many;
  one.threads = 1;
  many.threads = 8;
  // Exact equality, with no tolerance.
  EXPECT_EQ(RenderOrFail(recipe, one).samples, RenderOrFail(recipe, many).samples);
}

// The loop from `firstFrame` on as a stream gives it, `blockFrames` at a time.
std::vector<float> Stream(const synth::Recipe& recipe, size_t blockFrames, size_t firstFrame) {
  std::string error;
  std::optional<synth::LoopStart> start = synth::PrepareLoop(recipe, {}, &error);
  EXPECT_TRUE(start.has_value()) << error;
  // The function returns a value, so the ASSERT macros cannot be used; it returns nothing to
  // compare, and the caller's size check fails.
  if (!start) return {};
  const size_t channels = static_cast<size_t>(start->channels);
  // Counted to the end of one loop. Both this and the channel count are read before `start` is
  // moved into the stream.
  const size_t frames = start->plan.loopFrames - firstFrame;
  std::vector<float> samples(frames * channels);
  synth::LoopStream stream(std::make_shared<const synth::Recipe>(recipe),
                           std::make_shared<const synth::LoopStart>(std::move(*start)), firstFrame);
  size_t done = 0;
  while (done < frames) {
    // Asks for no more than is left, so the last block may be short and the read never passes the
    // end of the buffer.
    const size_t read = stream.Read(samples.data() + done * channels, std::min(blockFrames, frames - done));
    // Without this a stream that ends early would keep the loop going forever; the count check
    // after it reports the shortfall.
    if (read == 0) break;
    done += read;
  }
  EXPECT_EQ(done, frames) << "the stream ended early";
  float after = 0.0f;
  EXPECT_EQ(stream.Read(&after, 1), 0u) << "nothing after the loop's end";
  return samples;
}

// The stream has to fold the tail into the loop's start without holding the whole loop, yet match
// Render bit for bit at any block size and starting frame.
TEST(SynthStream, ALoopStreamedInAnyBlocksFromAnyFrameHasTheSamplesOfTheWholeRender) {
  // Mono, one bar a second; the bell and its echo ring on for several loops, so the tail
  // folds onto every frame of the loop, several times.
  const std::string ringingBell = R"({"type": "music", "channels": 1, "bpm": 240, "bars": 1,
    "instruments": {"bell": {"oscillators": [{"wave": "sine"}, {"wave": "sine", "ratio": 2.76, "gain": 0.3}],
                             "amp": {"attack": 0.001, "release": 2.5}}},
    "patterns": {"p": "C5 . . . . . . . . . . . . . . E5"},
    "tracks": [{"instrument": "bell", "sequence": ["p"]}],
    "echo": {"time": 0.3, "feedback": 0.6, "level": 0.5}})";
  // Nothing rings past the loop: no start to fold.
  const std::string dry = Music(R"("patterns": {"p": "C4 . . . . . . . . . . . . . . ."},
    "tracks": [{"instrument": "a", "sequence": ["p"]}])");
  // The stereo loop has 176400 frames, so a start at 150000 leaves 26400, fewer than the single
  // block of 1048576 asked for. The bell loop lasts 1 s, or 44100 frames, which puts 22050 at its
  // middle.
  const struct {
    const char* what;
    std::string json;
    size_t blockFrames;
    size_t firstFrame;
  } cases[] = {
      {"stereo, echo and reverb, blocks of a prime size", kLoopMusic, 997, 0},
      {"stereo, from inside the folded start", kLoopMusic, 4096, 20000},
      {"stereo, from past the folded start, in one block", kLoopMusic, 1u << 20, 150000},
      {"mono, tail longer than the loop, a frame at a time", ringingBell, 1, 0},
      {"mono, tail longer than the loop", ringingBell, 333, 0},
      {"mono, tail longer than the loop, from its middle", ringingBell, 4096, 22050},
      {"no tail", dry, 1000, 0},
  };
  // Whole renders are kept by recipe text, so the seven cases need only three of them.
  std::map<std::string, synth::Pcm> wholes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const synth::Recipe recipe = Parse(c.json);
    if (!wholes.count(c.json)) wholes.emplace(c.json, RenderOrFail(recipe));
    const synth::Pcm& whole = wholes.at(c.json);
    const std::vector<float> streamed = Stream(recipe, c.blockFrames, c.firstFrame);
    // A frame holds one sample per channel: frame 150000 of the stereo loop starts at sample
    // 300000.
    const std::vector<float> expected(whole.samples.begin() + static_cast<std::ptrdiff_t>(c.firstFrame * whole.channels),
                                      whole.samples.end());
    ASSERT_EQ(streamed.size(), expected.size());
    // Finding the first difference gives a single index when the check fails, where comparing the
    // vectors would print a huge number of samples.
    size_t firstDifference = 0;
    while (firstDifference < expected.size() && streamed[firstDifference] == expected[firstDifference]) ++firstDifference;
    EXPECT_EQ(firstDifference, expected.size()) << "the first sample that differs";
  }
}

// A preparation is started, advanced until it says it is done, then finished. How the work is cut
// into stretches must not show in the result.
TEST(SynthStream, ALoopPreparedAStretchAtATimeKeepsWhatTheWholePassKeeps) {
  const synth::Recipe recipe = Parse(kLoopMusic);
  std::string error;
  const std::optional<synth::LoopStart> whole = synth::PrepareLoop(recipe, {}, &error);
  ASSERT_TRUE(whole.has_value()) << error;
  // A stretch smaller than a block, one of an odd size, and one past the end at once.
  for (size_t stretch : {size_t{1000}, size_t{16383}, size_t{1} << 24}) {
    SCOPED_TRACE(stretch);
    std::unique_ptr<synth::LoopPreparation> preparation = synth::LoopPreparation::Start(recipe, {}, &error);
    ASSERT_NE(preparation, nullptr) << error;
    // Starts at 1 because the last call to Advance, the one that returns true, does not enter the
    // loop's body.
    int steps = 1;
    while (!preparation->Advance(stretch)) ++steps;
    // Checks both directions: a stretch shorter than the plan needs several steps, and one at
    // least as long must finish in a single step, as 16777216 frames do here.
    EXPECT_EQ(steps > 1, stretch < whole->plan.frames) << "steps: " << steps;
    const std::optional<synth::LoopStart> stepped = preparation->Finish(&error);
    ASSERT_TRUE(stepped.has_value()) << error;
    // The scale is compared exactly, since a slightly different factor would alter every streamed
    // sample.
    EXPECT_EQ(stepped->scale, whole->scale);
    EXPECT_EQ(stepped->head, whole->head);
  }
  EXPECT_EQ(synth::LoopPreparation::Start(Parse(kEffectHead + kNote + "}"), {}, &error), nullptr) << "an effect has no loop";
}

// The lists name the sounds that must exist. The rendering loop then takes every recipe in the
// book, so one that is in neither list is checked as well.
TEST(SynthAssets, EverySoundTheGameNeedsRendersCleanly) {
  const std::vector<std::string> effects = {
      "Shoot",      "Hit",        "Explosion", "Match",      "FireBall",   "MoveBack",  "Pause",     "Win",
      "Fail",       "ChangeColor", "Warming",  "Text1",      "Text2",      "Text3",     "Text4",     "Boss1",
      "Boss2",      "Boss2_hit",  "Boss3",     "StarLevel",  "BallHidden", "Bang",      "Boss2_win", "Boss2_Move",
      "Boss2_Het",  "WinComplete", "FailOver", "Vatcan",     "Gem",        "Click",     "BossSpawn1", "BossSpawn2",
      "BossSpawn3", "BossHit1",   "BossHit2",  "BossHit3",   "BossShoot1", "BossShoot2", "BossShoot3", "Locked"};
  const std::vector<std::string> music = {"Home", "Main1", "Main2", "Main3"};

  synth::RecipeBook book;
  std::vector<std::string> errors;
  EXPECT_TRUE(book.LoadFolder(std::string(ZINDRA_ASSETS_DIR) + "/sounds", &errors));
  // Each load error becomes a failure of its own, so one run shows every broken recipe.
  for (const std::string& e : errors) ADD_FAILURE() << e;
  for (const std::string& name : effects) EXPECT_NE(book.Find(name), nullptr) << "missing effect " << name;
  for (const std::string& name : music) EXPECT_NE(book.Find(name), nullptr) << "missing track " << name;

  // A low rate keeps the sanitizer build quick; lengths and levels do not depend on it.
  synth::RenderOptions options;
  // A quarter of kRate, so there are a quarter as many samples to compute.
  options.sampleRate = 11025;
  for (const std::string& name : book.names()) {
    SCOPED_TRACE(name);
    std::string error;
    std::optional<synth::Pcm> pcm = book.Render(name, &error, options);
    // An ASSERT ends the test at the first recipe that does not render, because the checks below
    // dereference the result.
    ASSERT_TRUE(pcm.has_value()) << error;
    EXPECT_TRUE(AllFinite(*pcm));
    const synth::Recipe& recipe = *book.Find(name);
    // Loops and effects keep to different rules: a loop lasts at least 30 s and has to join its
    // own start, while an effect must end within 3 s.
    if (recipe.loops()) {
      EXPECT_GE(pcm->seconds(), 30.0);
      // The length comes from the recipe's timing and is rounded to the nearest frame, as bars at
      // an arbitrary tempo seldom fill a whole number of frames.
      EXPECT_EQ(pcm->frames(), static_cast<size_t>(std::llround(recipe.timing.LoopSeconds() * options.sampleRate)));
      EXPECT_NEAR(PeakDb(*pcm), -6.0f, 0.5f);
      // Allows more than the 0.02 used for the test loop: at this lower rate neighbouring samples
      // lie further apart in time, so even a smooth wave moves more between them.
      EXPECT_LT(SeamJump(*pcm), 0.05f);
    } else {
      EXPECT_GT(pcm->seconds(), 0.02);
      EXPECT_LT(pcm->seconds(), 3.0);
      EXPECT_NEAR(PeakDb(*pcm), -3.0f, 0.5f);
    }
  }
}
