/*
 * Turns the JSON text of a sound recipe into a checked Recipe, or into a one-line reason why it
 * was refused. ParseRecipe limits the size, parses the JSON and hands it to ParseRoot, which reads
 * the common fields, the instruments, then the notes or the music, and the buses. The helpers
 * below report a bad field by throwing RecipeError through Fail, so they return only valid values.
 * Music is laid out into the same flat list of NoteEvents that effects use, so one check of the
 * rendering work serves both. The file functions at the end add reading from disk and naming.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "engine/storage/file_io.h"
#include "engine/synth/note_name.h"
#include "engine/synth/pattern.h"
#include "engine/synth/synth.h"
#include "engine/synth/voice.h"

namespace engine::synth {

namespace {

using Json = nlohmann::json;

// Limits on the size of a recipe. The game's own recipes stay far inside them (the largest
// has 8 instruments of 3 oscillators, 939 notes and a 40 s loop); they exist so that a
// damaged or hostile recipe is refused at once instead of rendering for minutes or asking
// for gigabytes.
constexpr size_t kMaxRecipeBytes = 1 << 20;
constexpr int kMaxDepth = 16;  // recipes nest 7 levels deep
constexpr size_t kMaxInstruments = 32;
constexpr size_t kMaxOscillators = 8;    // per instrument
constexpr size_t kMaxCurvePoints = 32;
constexpr size_t kMaxEffectNotes = 256;
constexpr size_t kMaxTracks = 32;
constexpr size_t kMaxNotes = 20000;      // in all, after the music's patterns are laid out
constexpr double kMaxLoopSeconds = 180.0;
// Seconds of sound summed over every oscillator of every note: what rendering costs. The
// game's music needs under a thousand.
constexpr double kMaxOscillatorSeconds = 5000.0;

// Thrown inside the parser only, caught at its entry point and turned into a message.
struct RecipeError {
  // The path of the bad value, such as "tracks[2].gain". It is empty when the complaint is about
  // the recipe as a whole, and ParseRecipe then leaves the prefix out.
  std::string field;
  std::string reason;
};

// Being noreturn lets functions such as ParseWave and InstrumentIndex end in a call to Fail
// without a return value after it.
[[noreturn]] void Fail(const std::string& field, const std::string& reason) { throw RecipeError{field, reason}; }

// "<value> is out of range <min>..<max>", each written as the stream writes its type.
template <class V, class B>
[[noreturn]] void FailOutOfRange(const std::string& field, const V& value, B min, B max) {
  // The value and the bounds have separate types because Integer passes the number as text while
  // its bounds are ints.
  std::ostringstream reason;
  reason << value << " is out of range " << min << ".." << max;
  Fail(field, reason.str());
}

// Messages reach logs and terminals: control characters and bytes that are not UTF-8 (a
// recipe's names, the bytes a JSON error quotes) are shown as \xNN instead.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const uint32_t cp = NextCodepoint(text, i);
    // A malformed byte decodes as U+FFFD on its own; a well-formed U+FFFD takes three.
    const bool malformed = cp == kReplacementCharacter && i - start == 1;
    // A control character and a malformed byte each take a single byte, so text[start] is all
    // there is to show. A newline, 0x0a, becomes "\x0a": its high half picks '0' and its low half
    // 'a'.
    if (malformed || cp < 0x20 || cp == 0x7f) {
      const auto c = static_cast<unsigned char>(text[start]);
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

// Fields of the root have an empty path, so they read "bpm" and not ".bpm".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Rejects keys the format does not know, so a typo ("atack") is an error, not a silent default.
void ExpectObject(const Json& value, const std::string& path, std::initializer_list<const char*> known) {
  if (!value.is_object()) Fail(path, "must be an object");
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
    if (!found) Fail(Join(path, key), "unknown field");
  }
}

// The fallback is returned as it is, without the range check. Callers whose fallback lies outside
// the range, such as 0 for a frequency of at least 1, must make sure first that the key is there.
float Number(const Json& obj, const std::string& path, const char* key, float fallback, float min, float max) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  std::string field = Join(path, key);
  if (!it->is_number()) Fail(field, "must be a number");
  double v = it->get<double>();
  // Asking whether the value is not inside the range, instead of whether it is outside, also turns
  // away a NaN, for which both comparisons are false.
  if (!(v >= min && v <= max)) FailOutOfRange(field, v, min, max);
  return static_cast<float>(v);
}

float RequiredNumber(const Json& obj, const std::string& path, const char* key, float min, float max) {
  if (!obj.contains(key)) Fail(Join(path, key), "missing");
  // The key is known to exist here, so the fallback of 0 is never used, even where it lies below
  // the minimum.
  return Number(obj, path, key, 0.0f, min, max);
}

int Integer(const Json& obj, const std::string& path, const char* key, int fallback, int min, int max) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  std::string field = Join(path, key);
  // The JSON library keeps 4 and 4.0 apart, so a value written 4.0 is refused here although it is
  // whole.
  if (!it->is_number_integer()) Fail(field, "must be a whole number");
  // A whole number past the signed 64-bit range is held unsigned; it is out of any range here.
  const bool fits = !it->is_number_unsigned() ||
                    it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t v = fits ? it->get<std::int64_t>() : 0;
  // When the number does not fit, v is a mere 0 that might lie in range, so `fits` has to be
  // tested as well. The message quotes the JSON value itself, not v.
  if (!fits || v < min || v > max) FailOutOfRange(field, it->dump(), min, max);
  return static_cast<int>(v);
}

// Has no fallback: each string read through it is required.
std::string String(const Json& obj, const std::string& path, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(Join(path, key), "missing");
  if (!it->is_string()) Fail(Join(path, key), "must be a string");
  return it->get<std::string>();
}

// A number, or [[seconds, value], ...] with times that never go back.
Curve ParseCurve(const Json& value, const std::string& path, float min, float max) {
  auto check = [&](double v, const std::string& field) {
    if (!(v >= min && v <= max)) FailOutOfRange(field, v, min, max);
    return static_cast<float>(v);
  };
  // A plain number becomes a curve with a single point at time 0, so the rest of the synth handles
  // one form only.
  if (value.is_number()) return Curve::Constant(check(value.get<double>(), path));
  if (!value.is_array() || value.empty()) Fail(path, "must be a number or a list of [seconds, value] points");
  // The count is checked before the loop, so an overlong list is refused without being converted.
  if (value.size() > kMaxCurvePoints) Fail(path, "more than " + std::to_string(kMaxCurvePoints) + " points");
  Curve curve;
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& point = value[i];
    std::string field = Index(path, i);
    // The size is tested before point[0] and point[1] are touched, because indexing a const JSON
    // array past its end is undefined.
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
      Fail(field, "must be a [seconds, value] pair of numbers");
    }
    double t = point[0].get<double>();
    if (!(t >= 0.0 && t <= 60.0)) Fail(field, "time must be 0..60 seconds");
    if (!curve.points.empty() && t < curve.points.back().first) Fail(field, "time goes back");
    curve.points.emplace_back(static_cast<float>(t), check(point[1].get<double>(), field));
  }
  return curve;
}

Curve OptionalCurve(const Json& obj, const std::string& path, const char* key, float min, float max) {
  auto it = obj.find(key);
  // A missing key gives a curve without points, which means "not set" and differs from a constant
  // 0.
  return it == obj.end() ? Curve{} : ParseCurve(*it, Join(path, key), min, max);
}

Adsr ParseAdsr(const Json& value, const std::string& path) {
  ExpectObject(value, path, {"attack", "decay", "sustain", "release"});
  // The defaults of Adsr serve as the fallbacks below, so an empty object gives the same envelope
  // as leaving "amp" out of an instrument.
  Adsr adsr;
  // A minimum attack keeps the first sample silent, hence click-free.
  adsr.attack = std::max(0.0005f, Number(value, path, "attack", adsr.attack, 0.0f, 30.0f));
  adsr.decay = Number(value, path, "decay", adsr.decay, 0.0f, 30.0f);
  adsr.sustain = Number(value, path, "sustain", adsr.sustain, 0.0f, 1.0f);
  adsr.release = Number(value, path, "release", adsr.release, 0.0f, 30.0f);
  // With both at 0 the level would drop to nothing the moment the attack ends. Sustain 0 with a
  // decay is the usual shape of a plucked or struck sound and passes.
  if (adsr.sustain <= 0.0f && adsr.decay <= 0.0f) Fail(path, "sustain 0 needs a decay, or the note is silent");
  return adsr;
}

Wave ParseWave(const std::string& name, const std::string& field) {
  // Plain constant tables, never destroyed: recipes are parsed on worker threads that may
  // still run while the program's statics go away.
  static constexpr std::pair<std::string_view, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
  for (const auto& [waveName, wave] : kWaves)
    if (waveName == name) return wave;
  // The error names the wave as written and lists the accepted ones, so a new entry in kWaves
  // needs adding to this text too.
  Fail(field, "unknown oscillator '" + name + "' (expected sine, square, saw, triangle or noise)");
}

OscillatorSpec ParseOscillator(const Json& value, const std::string& path) {
  ExpectObject(value, path, {"wave", "ratio", "detune", "gain", "phase", "pulse_width", "pitch", "fm", "amp"});
  OscillatorSpec osc;
  osc.wave = ParseWave(String(value, path, "wave"), Join(path, "wave"));
  osc.ratio = Number(value, path, "ratio", 1.0f, 0.01f, 32.0f);
  osc.detuneCents = Number(value, path, "detune", 0.0f, -1200.0f, 1200.0f);
  osc.gain = Number(value, path, "gain", 1.0f, 0.0f, 4.0f);
  osc.phase = Number(value, path, "phase", 0.0f, 0.0f, 1.0f);
  if (value.contains("pulse_width")) {
    // A field that would have no effect on this wave is refused, in line with the treatment of
    // unknown fields.
    if (osc.wave != Wave::Square) Fail(Join(path, "pulse_width"), "only a square has a pulse width");
    osc.pulseWidth = ParseCurve(value["pulse_width"], Join(path, "pulse_width"), 0.02f, 0.98f);
  }
  osc.pitch = OptionalCurve(value, path, "pitch", -96.0f, 96.0f);
  if (value.contains("fm")) {
    std::string fmPath = Join(path, "fm");
    if (osc.wave != Wave::Sine) Fail(fmPath, "only a sine can be frequency-modulated");
    const Json& fm = value["fm"];
    ExpectObject(fm, fmPath, {"ratio", "index"});
    // The minimum keeps the ratio above 0, and Oscillator::AddBlock takes a ratio of 0 to mean no
    // modulator.
    osc.fmRatio = RequiredNumber(fm, fmPath, "ratio", 0.01f, 32.0f);
    if (!fm.contains("index")) Fail(Join(fmPath, "index"), "missing");
    // A parsed curve has at least one point, so fmIndex is non-empty exactly when the oscillator
    // has "fm". CheckRenderingWork counts modulators that way.
    osc.fmIndex = ParseCurve(fm["index"], Join(fmPath, "index"), 0.0f, 50.0f);
  }
  if (value.contains("amp")) {
    // The flag is needed because a default Adsr cannot be told from one that was given.
    osc.hasAmp = true;
    osc.amp = ParseAdsr(value["amp"], Join(path, "amp"));
  }
  return osc;
}

// Reads a pitch given as a note name or in Hz. With neither, the fallback applies: the default of
// 261.63 Hz for an instrument, and the instrument's own pitch for an effect's note.
float ParsePitchOrFrequency(const Json& obj, const std::string& path, const char* noteKey, float fallback) {
  bool hasNote = obj.contains(noteKey);
  bool hasFreq = obj.contains("freq");
  // Giving both is an error, since neither could be preferred without silently dropping the other.
  if (hasNote && hasFreq) Fail(path, std::string("give either '") + noteKey + "' or 'freq', not both");
  if (hasFreq) return Number(obj, path, "freq", 0.0f, 1.0f, 20000.0f);
  if (!hasNote) return fallback;
  std::string name = String(obj, path, noteKey);
  std::optional<int> midi = ParseNoteName(name);
  if (!midi) Fail(Join(path, noteKey), "bad note name '" + name + "' (expected e.g. C4, F#3, Bb2)");
  return MidiToFrequency(static_cast<float>(*midi));
}

Instrument ParseInstrument(const std::string& name, const Json& value, const std::string& path) {
  ExpectObject(value, path, {"oscillators", "amp", "pitch", "vibrato", "filter", "drive", "gain", "pan", "echo_send",
                             "reverb_send", "note", "freq"});
  Instrument inst;
  inst.name = name;
  auto oscs = value.find("oscillators");
  if (oscs == value.end()) Fail(Join(path, "oscillators"), "missing");
  if (!oscs->is_array() || oscs->empty()) Fail(Join(path, "oscillators"), "must be a non-empty list");
  if (oscs->size() > kMaxOscillators)
    Fail(Join(path, "oscillators"), "more than " + std::to_string(kMaxOscillators) + " oscillators");
  for (size_t i = 0; i < oscs->size(); ++i) {
    inst.oscillators.push_back(ParseOscillator((*oscs)[i], Index(Join(path, "oscillators"), i)));
  }
  if (value.contains("amp")) inst.amp = ParseAdsr(value["amp"], Join(path, "amp"));
  inst.pitch = OptionalCurve(value, path, "pitch", -96.0f, 96.0f);
  if (value.contains("vibrato")) {
    std::string vPath = Join(path, "vibrato");
    const Json& v = value["vibrato"];
    ExpectObject(v, vPath, {"rate", "depth", "delay"});
    // Rate and depth are both required, as a vibrato without one of them would do nothing; the
    // delay may be left out.
    inst.vibrato.rate = RequiredNumber(v, vPath, "rate", 0.0f, 40.0f);
    inst.vibrato.depth = RequiredNumber(v, vPath, "depth", 0.0f, 12.0f);
    inst.vibrato.delay = Number(v, vPath, "delay", 0.0f, 0.0f, 30.0f);
  }
  if (value.contains("filter")) {
    std::string fPath = Join(path, "filter");
    const Json& f = value["filter"];
    ExpectObject(f, fPath, {"type", "cutoff", "resonance"});
    static constexpr std::pair<std::string_view, FilterMode> kModes[] = {
        {"lowpass", FilterMode::LowPass}, {"highpass", FilterMode::HighPass}, {"bandpass", FilterMode::BandPass}};
    std::string type = String(f, fPath, "type");
    // kModes is a plain array, so the result is a pointer, and std::end(kModes) means that no name
    // matched.
    const auto* mode = std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) { return m.first == type; });
    if (mode == std::end(kModes))
      Fail(Join(fPath, "type"), "unknown filter '" + type + "' (expected lowpass, highpass or bandpass)");
    inst.filter.mode = mode->second;
    if (!f.contains("cutoff")) Fail(Join(fPath, "cutoff"), "missing");
    // The lower bound keeps the cutoff above zero, which following it in octaves requires: a
    // logarithm of 0 has no value.
    inst.filter.cutoff = ParseCurve(f["cutoff"], Join(fPath, "cutoff"), 10.0f, 22000.0f);
    inst.filter.resonance = Number(f, fPath, "resonance", 0.0f, 0.0f, 1.0f);
  }
  inst.drive = Number(value, path, "drive", 0.0f, 0.0f, 10.0f);
  inst.gain = Number(value, path, "gain", 1.0f, 0.0f, 4.0f);
  inst.pan = Number(value, path, "pan", 0.0f, -1.0f, 1.0f);
  inst.echoSend = Number(value, path, "echo_send", 1.0f, 0.0f, 1.0f);
  inst.reverbSend = Number(value, path, "reverb_send", 1.0f, 0.0f, 1.0f);
  inst.frequency = ParsePitchOrFrequency(value, path, "note", inst.frequency);
  return inst;
}

void ParseInstruments(const Json& root, Recipe& recipe) {
  auto it = root.find("instruments");
  if (it == root.end()) Fail("instruments", "missing");
  if (!it->is_object() || it->empty()) Fail("instruments", "must be an object with at least one instrument");
  if (it->size() > kMaxInstruments) Fail("instruments", "more than " + std::to_string(kMaxInstruments) + " instruments");
  // The JSON library keeps an object's keys sorted, so instruments are stored by name and not in
  // the order of the text. NoteEvent::instrument is an index into this stored order.
  for (const auto& [name, value] : it->items()) {
    recipe.instruments.push_back(ParseInstrument(name, value, Join("instruments", name)));
  }
}

// The index stays valid because all instruments are parsed before the first lookup and none is
// added later. A search in line is enough for at most kMaxInstruments entries.
int InstrumentIndex(const Recipe& recipe, const std::string& name, const std::string& field) {
  for (size_t i = 0; i < recipe.instruments.size(); ++i) {
    if (recipe.instruments[i].name == name) return static_cast<int>(i);
  }
  Fail(field, "no instrument named '" + name + "'");
}

// Reads the echo and reverb, which stay disabled when their objects are missing. `secondsPerBeat`
// is 0 for an effect, which has no tempo to measure an echo by.
void ParseBuses(const Json& root, Recipe& recipe, float secondsPerBeat) {
  if (root.contains("echo")) {
    const Json& e = root["echo"];
    ExpectObject(e, "echo", {"time", "beats", "feedback", "level", "damping"});
    bool hasTime = e.contains("time");
    bool hasBeats = e.contains("beats");
    // The two flags are equal when both fields are given or neither is, and both cases are
    // refused.
    if (hasTime == hasBeats) Fail("echo", "give exactly one of 'time' (seconds) or 'beats'");
    if (hasBeats && secondsPerBeat <= 0.0f) Fail("echo.beats", "only music has beats; use 'time'");
    recipe.echo.enabled = true;
    // At 120 bpm a beat lasts 0.5 s, so 0.75 beats give 0.375 s. The range applies to the beats
    // and not to the product: 4 beats at 30 bpm make 8 s, beyond what "time" accepts.
    recipe.echo.time = hasTime ? Number(e, "echo", "time", 0.0f, 0.01f, 2.0f)
                               : Number(e, "echo", "beats", 0.0f, 0.0625f, 4.0f) * secondsPerBeat;
    recipe.echo.feedback = Number(e, "echo", "feedback", recipe.echo.feedback, 0.0f, 0.9f);
    recipe.echo.level = Number(e, "echo", "level", recipe.echo.level, 0.0f, 1.0f);
    recipe.echo.damping = Number(e, "echo", "damping", recipe.echo.damping, 0.0f, 0.95f);
  }
  if (root.contains("reverb")) {
    const Json& r = root["reverb"];
    ExpectObject(r, "reverb", {"size", "damping", "level"});
    recipe.reverb.enabled = true;
    recipe.reverb.size = Number(r, "reverb", "size", recipe.reverb.size, 0.0f, 1.0f);
    recipe.reverb.damping = Number(r, "reverb", "damping", recipe.reverb.damping, 0.0f, 1.0f);
    recipe.reverb.level = Number(r, "reverb", "level", recipe.reverb.level, 0.0f, 1.0f);
  }
}

void ParseEffectNotes(const Json& root, Recipe& recipe) {
  auto it = root.find("notes");
  if (it == root.end()) Fail("notes", "missing");
  if (!it->is_array() || it->empty()) Fail("notes", "must be a non-empty list");
  if (it->size() > kMaxEffectNotes) Fail("notes", "more than " + std::to_string(kMaxEffectNotes) + " notes");
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& n = (*it)[i];
    std::string path = Index("notes", i);
    ExpectObject(n, path, {"instrument", "note", "freq", "at", "length", "velocity", "pan"});
    NoteEvent note;
    if (n.contains("instrument")) {
      // With a single instrument the field may be left out, and note.instrument keeps its default
      // of 0, the index of that instrument.
      note.instrument = InstrumentIndex(recipe, String(n, path, "instrument"), Join(path, "instrument"));
    } else if (recipe.instruments.size() != 1) {
      Fail(Join(path, "instrument"), "missing (the recipe has several instruments)");
    }
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    note.frequency = ParsePitchOrFrequency(n, path, "note", inst.frequency);
    note.start = Number(n, path, "at", 0.0f, 0.0f, 30.0f);
    // The length is required and above zero, so each note is held for at least a millisecond
    // before its release.
    note.gate = RequiredNumber(n, path, "length", 0.001f, 30.0f);
    note.velocity = Number(n, path, "velocity", 1.0f, 0.0f, 4.0f);
    note.pan = Number(n, path, "pan", 0.0f, -1.0f, 1.0f);
    recipe.notes.push_back(note);
  }
}

// "name" or "name*N" (the pattern N times in a row).
std::pair<std::string, int> SequenceItem(const std::string& item, const std::string& field) {
  // The first star splits the item, so "bass*4" gives "bass" and 4. A pattern whose own name
  // contains a star cannot be reached from a sequence.
  size_t star = item.find('*');
  if (star == std::string::npos) return {item, 1};
  int count = 0;
  const char* first = item.data() + star + 1;
  const char* last = item.data() + item.size();
  auto [end, ec] = std::from_chars(first, last, count);
  // Comparing `end` with `last` refuses trailing text such as "bass*4x", while "bass*" fails
  // through `ec`, having no digits to read.
  if (ec != std::errc() || end != last || count < 1 || count > 1024) Fail(field, "bad repeat in '" + item + "' (expected name*N)");
  return {item.substr(0, star), count};
}

// Lays the tracks out as notes in seconds. It settles the tempo and loop length first, then parses
// the patterns by name, then walks each track's sequence over the loop's steps. The notes are
// appended track by track, so the list as a whole is not sorted by time.
void ParseMusic(const Json& root, Recipe& recipe) {
  recipe.timing.bpm = RequiredNumber(root, "", "bpm", 30.0f, 300.0f);
  recipe.timing.beatsPerBar = Integer(root, "", "beats_per_bar", 4, 1, 16);
  // Without this test a missing "bars" would yield the fallback of 0, which Integer does not check
  // against its range.
  if (!root.contains("bars")) Fail("bars", "missing");
  recipe.timing.bars = Integer(root, "", "bars", 0, 1, 512);
  const int defaultStepsPerBeat = Integer(root, "", "steps_per_beat", 4, 1, 16);
  const double secondsPerBeat = 60.0 / recipe.timing.bpm;
  const double loopBeats = static_cast<double>(recipe.timing.bars) * recipe.timing.beatsPerBar;
  // 8 bars of 4 beats are 32 beats, or 16 s at 120 bpm. A loop of exactly kMaxLoopSeconds still
  // passes.
  if (loopBeats * secondsPerBeat > kMaxLoopSeconds) {
    std::ostringstream reason;
    reason << "the loop lasts " << loopBeats * secondsPerBeat << " s, longer than " << kMaxLoopSeconds << " s";
    Fail("bars", reason.str());
  }

  std::map<std::string, Pattern> patterns;
  auto patternsIt = root.find("patterns");
  if (patternsIt == root.end()) Fail("patterns", "missing");
  if (!patternsIt->is_object()) Fail("patterns", "must be an object of named pattern strings");
  // Patterns are parsed whether or not a track uses them, so a mistake in an unused one refuses
  // the recipe as well.
  for (const auto& [name, text] : patternsIt->items()) {
    std::string field = Join("patterns", name);
    if (!text.is_string()) Fail(field, "must be a string of steps");
    std::string reason;
    std::optional<Pattern> pattern = ParsePattern(text.get<std::string>(), &reason);
    if (!pattern) Fail(field, reason);
    patterns.emplace(name, std::move(*pattern));
  }

  auto tracks = root.find("tracks");
  if (tracks == root.end()) Fail("tracks", "missing");
  if (!tracks->is_array() || tracks->empty()) Fail("tracks", "must be a non-empty list");
  if (tracks->size() > kMaxTracks) Fail("tracks", "more than " + std::to_string(kMaxTracks) + " tracks");
  for (size_t t = 0; t < tracks->size(); ++t) {
    const Json& track = (*tracks)[t];
    std::string path = Index("tracks", t);
    ExpectObject(track, path, {"instrument", "sequence", "steps_per_beat", "transpose", "gain", "pan", "gate", "humanize"});
    int instrument = InstrumentIndex(recipe, String(track, path, "instrument"), Join(path, "instrument"));
    // A track may set its own grid, so the same pattern can run at different speeds: 16 steps last
    // 4 beats at 4 steps per beat and 2 beats at 8.
    const int stepsPerBeat = Integer(track, path, "steps_per_beat", defaultStepsPerBeat, 1, 16);
    const float transpose = Number(track, path, "transpose", 0.0f, -48.0f, 48.0f);
    const float gain = Number(track, path, "gain", 1.0f, 0.0f, 4.0f);
    const float pan = Number(track, path, "pan", 0.0f, -1.0f, 1.0f);
    const float gateFraction = Number(track, path, "gate", 0.9f, 0.05f, 4.0f);
    const float humanize = Number(track, path, "humanize", 0.0f, 0.0f, 0.5f);
    // Each track has a generator of its own, seeded from the recipe's seed and the track's
    // position. Changing the notes of one track therefore leaves the draws of the others alone,
    // while reordering tracks does not.
    RandomGenerator jitter(recipe.seed * 131u + static_cast<uint32_t>(t));

    std::string seqPath = Join(path, "sequence");
    auto seq = track.find("sequence");
    if (seq == track.end()) Fail(seqPath, "missing");
    if (!seq->is_array() || seq->empty()) Fail(seqPath, "must be a non-empty list of pattern names");
    // Points into `patterns`, which must not lose entries while this list is in use. A repeated
    // pattern costs one pointer per repeat, not a copy.
    std::vector<const Pattern*> order;
    // The steps are counted on this track's grid: 32 beats at 4 steps per beat make 128.
    const long long loopSteps = std::llround(loopBeats * stepsPerBeat);
    long long sequenceSteps = 0;
    for (size_t i = 0; i < seq->size(); ++i) {
      std::string field = Index(seqPath, i);
      if (!(*seq)[i].is_string()) Fail(field, "must be a pattern name");
      auto [name, count] = SequenceItem((*seq)[i].get<std::string>(), field);
      auto found = patterns.find(name);
      if (found == patterns.end()) Fail(field, "no pattern named '" + name + "'");
      for (int c = 0; c < count; ++c) {
        order.push_back(&found->second);
        sequenceSteps += found->second.steps;
        // Checked as it grows: a list of "name*1024" items must not fill memory first.
        if (sequenceSteps > loopSteps) {
          Fail(seqPath, "longer than the loop's " + std::to_string(loopSteps) + " steps from item " + std::to_string(i) +
                            " on");
        }
      }
    }
    // The sequence repeats until the loop is full.
    const double stepSeconds = secondsPerBeat / stepsPerBeat;
    long long offset = 0;
    // This ends because `order` holds at least one pattern and ParsePattern refuses one without
    // steps. A sequence of 48 steps in a loop of 128 starts at 0, 48 and 96, and its third pass is
    // cut off at 128.
    while (offset < loopSteps) {
      for (const Pattern* pattern : order) {
        if (offset >= loopSteps) break;
        for (const PatternNote& pn : pattern->notes) {
          long long step = offset + pn.step;
          // Breaking off is enough because a pattern's notes are in rising step order. A note that
          // starts before the end keeps its full length, even if it is held past the loop.
          if (step >= loopSteps) break;
          // Drawn once per pattern note, so all notes of a chord share one velocity. MixRenderer
          // joins notes into one strike only when their velocities are equal, so a draw per pitch
          // would split the chord into separate voices.
          float velocity = pn.velocity * (1.0f - humanize * jitter.Value());
          auto add = [&](float frequency) {
            // Tested before the note is added, so the list never exceeds kMaxNotes. The count runs
            // over all tracks, and the error names the track that went past it.
            if (recipe.notes.size() == kMaxNotes) Fail(path, "more than " + std::to_string(kMaxNotes) + " notes in all");
            NoteEvent note;
            note.instrument = instrument;
            // Multiplying the step number, instead of adding up step lengths, keeps rounding
            // errors from building up along the loop. At 120 bpm and 4 steps per beat a step is
            // 0.125 s, so step 6 starts at 0.75 s.
            note.start = static_cast<double>(step) * stepSeconds;
            // With those 0.125 s steps, a note of 2 steps at the default gate of 0.9 is held for
            // 0.225 s. A gate above 1 makes notes overlap the steps after them.
            note.gate = pn.length * stepSeconds * gateFraction;
            note.frequency = frequency;
            note.velocity = velocity;
            note.pan = pan;
            note.gain = gain;
            recipe.notes.push_back(note);
          };
          const Instrument& inst = recipe.instruments[static_cast<size_t>(instrument)];
          // An "x" has no pitch of its own and takes the instrument's; a transpose of 12 doubles
          // that frequency. Chord notes are added one right after another, which grouping them
          // into one strike depends on.
          if (pn.midiNotes.empty()) add(inst.frequency * std::exp2(transpose / 12.0f));
          for (int midi : pn.midiNotes) add(MidiToFrequency(static_cast<float>(midi) + transpose));
        }
        offset += pattern->steps;
      }
    }
  }
}

// Every oscillator of every note is rendered sample by sample for as long as the note
// sounds (a frequency modulator counts as one more).
void CheckRenderingWork(const Recipe& recipe) {
  double seconds = 0.0;
  for (const NoteEvent& note : recipe.notes) {
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    size_t oscillators = 0;
    // A sine with a modulator and a plain saw count as 3. If a note with them sounds for 1.5 s,
    // its release included, it adds 4.5 oscillator-seconds.
    for (const OscillatorSpec& osc : inst.oscillators) oscillators += osc.fmIndex.empty() ? 1 : 2;
    seconds += VoiceSeconds(inst, note.gate) * static_cast<double>(oscillators);
  }
  if (seconds > kMaxOscillatorSeconds) {
    std::ostringstream reason;
    reason << "the notes sound for " << std::llround(seconds) << " oscillator-seconds in all, more than "
           << kMaxOscillatorSeconds;
    // Names the field the notes came from, since the sum belongs to no single note.
    Fail(recipe.kind == RecipeKind::Music ? "tracks" : "notes", reason.str());
  }
}

Recipe ParseRoot(const Json& root) {
  if (!root.is_object()) Fail("", "the recipe must be a JSON object");
  Recipe recipe;
  // The type comes first because the set of known fields depends on it: "bars" in an effect is
  // refused as unknown, as is "duration" in music.
  std::string type = String(root, "", "type");
  if (type == "effect") {
    recipe.kind = RecipeKind::Effect;
    ExpectObject(root, "", {"type", "channels", "peak_db", "seed", "duration", "instruments", "notes", "echo", "reverb"});
  } else if (type == "music") {
    recipe.kind = RecipeKind::Music;
    ExpectObject(root, "", {"type", "channels", "peak_db", "seed", "bpm", "beats_per_bar", "bars", "steps_per_beat",
                            "instruments", "patterns", "tracks", "echo", "reverb"});
  } else {
    Fail("type", "unknown recipe type '" + type + "' (expected effect or music)");
  }
  const bool music = recipe.kind == RecipeKind::Music;
  // Music is stereo and effects are mono unless the recipe says otherwise; the default peak level
  // differs as well.
  recipe.channels = Integer(root, "", "channels", music ? 2 : 1, 1, 2);
  recipe.peakDb = Number(root, "", "peak_db", music ? -6.0f : -3.0f, -40.0f, 0.0f);
  // The range excludes negative numbers, so the conversion to unsigned keeps the value.
  recipe.seed = static_cast<uint32_t>(Integer(root, "", "seed", 1, 0, 1 << 30));
  // Must come before the music or the notes, which look instruments up by name and take their
  // pitch from them.
  ParseInstruments(root, recipe);
  if (music) {
    ParseMusic(root, recipe);
    ParseBuses(root, recipe, 60.0f / recipe.timing.bpm);
  } else {
    recipe.duration = Number(root, "", "duration", 0.0f, 0.0f, 30.0f);
    ParseEffectNotes(root, recipe);
    // The 0 marks the absence of a tempo and makes ParseBuses refuse an echo given in beats.
    ParseBuses(root, recipe, 0.0f);
  }
  // Comes last because it needs the complete list of notes, with patterns and repeats laid out.
  CheckRenderingWork(recipe);
  return recipe;
}

}  // namespace

// Nothing thrown by the parsing or the checks leaves this function: both steps turn exceptions
// into a message. That message passes through Printable, since it may quote names and bytes from
// the recipe.
std::optional<Recipe> ParseRecipe(std::string_view json, const std::string& sourceName, std::string* error) {
  auto report = [&](const std::string& message) {
    if (error != nullptr) *error = Printable(message);
    return std::nullopt;
  };
  // Checked before parsing, so oversized text costs no more than this comparison. A text of
  // exactly kMaxRecipeBytes is accepted.
  if (json.size() > kMaxRecipeBytes) {
    return report(sourceName + ": larger than " + std::to_string(kMaxRecipeBytes) + " bytes");
  }
  Json root;
  // The library's exception derives from std::exception, so its handler has to stand before the
  // general one to be reached. Parsing has a try block of its own, which lets the message tell
  // broken JSON from a broken recipe.
  try {
    root = Json::parse(json.begin(), json.end(), JsonDepthLimit(kMaxDepth));
  } catch (const JsonTooDeep& e) {
    return report(sourceName + ": not valid JSON: " + e.reason());
  } catch (const Json::exception& e) {
    // parse_error for bad syntax, out_of_range for a number beyond a double (1E400).
    return report(sourceName + ": not valid JSON: " + JsonErrorText(e.what()));
  } catch (const std::exception& e) {
    return report(sourceName + ": cannot be read: " + e.what());
  }
  try {
    Recipe recipe = ParseRoot(root);
    // The name is the source's here; ParseRecipeFile replaces it with the short form.
    recipe.name = sourceName;
    return recipe;
  } catch (const RecipeError& e) {
    return report(sourceName + ": " + (e.field.empty() ? std::string() : e.field + ": ") + e.reason);
  } catch (const std::exception& e) {
    // The checks leave the library nothing to throw; should one slip through, the recipe
    // is still only refused.
    return report(sourceName + ": " + e.what());
  }
}

std::optional<std::string> ReadRecipeFile(const std::filesystem::path& path, std::string* error) {
  // The limit is the one ParseRecipe applies, so a file too large to be parsed is not accepted
  // here either.
  FileRead read = ReadSmallFile(path, kMaxRecipeBytes);
  if (read.status != FileRead::Status::Read) {
    if (error != nullptr) *error = Printable(path.string() + ": cannot be read: " + read.why());
    return std::nullopt;
  }
  return std::move(read.bytes);
}

std::optional<Recipe> ParseRecipeFile(std::string_view json, const std::filesystem::path& path, std::string* error) {
  std::optional<Recipe> recipe = ParseRecipe(json, path.string(), error);
  // Errors quote the whole path while the recipe is named by the stem: "sounds/door.json" becomes
  // "door". Files with the same stem in different folders therefore clash in
  // RecipeBook::LoadFolder.
  if (recipe) recipe->name = path.stem().string();
  return recipe;
}

// Reads, then parses; `error` holds the reason of whichever step failed.
std::optional<Recipe> LoadRecipeFile(const std::filesystem::path& path, std::string* error) {
  std::optional<std::string> json = ReadRecipeFile(path, error);
  if (!json) return std::nullopt;
  return ParseRecipeFile(*json, path, error);
}

// Hashes the bytes and not their meaning, so a change of spacing alone gives another fingerprint.
// The order of the bytes counts, because each one is mixed in before a multiplication that wraps
// modulo 2^64.
uint64_t RecipeFingerprint(std::string_view json) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : json) {
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise widen to a
    // negative number and flip the upper bits, giving different results on different platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace engine::synth
