#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <thread>

#include "engine/synth/bus_effects.h"
#include "engine/synth/synth.h"
#include "engine/synth/voice.h"

namespace engine::synth {

namespace {

// A loop may last three minutes; its tails come on top. Every frame costs a few buffers of
// floats, so the frame count is bounded too: four minutes at 48 kHz (a minute at 192 kHz).
constexpr double kMaxSeconds = 240.0;
constexpr double kMaxFrames = kMaxSeconds * 48000.0;
constexpr double kEffectFadeOutSeconds = 0.004;
constexpr double kSegmentSeconds = 2.0;
constexpr unsigned kMaxThreads = 8;
constexpr float kSilenceRatio = 0.001f;  // -60 dB below the peak

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

bool SameStrike(const NoteEvent& a, const NoteEvent& b) {
  return a.instrument == b.instrument && a.start == b.start && a.gate == b.gate && a.velocity == b.velocity &&
         a.pan == b.pan && a.gain == b.gain;
}

// Notes struck together on one instrument, alike but for pitch, make one chord: one
// filter and envelope instead of one per note.
struct Strike {
  size_t firstNote = 0, lastNote = 0;
  size_t startFrame = 0, endFrame = 0;
};

std::vector<Strike> CollectStrikes(const Recipe& recipe, int rate, size_t frames) {
  std::vector<Strike> strikes;
  for (size_t n = 0; n < recipe.notes.size();) {
    const NoteEvent& note = recipe.notes[n];
    Strike strike;
    strike.firstNote = n;
    while (n < recipe.notes.size() && SameStrike(recipe.notes[n], note)) ++n;
    strike.lastNote = n;
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    strike.startFrame = static_cast<size_t>(std::llround(note.start * rate));
    strike.endFrame = strike.startFrame + static_cast<size_t>(std::ceil(VoiceSeconds(inst, note.gate) * rate)) + 1;
    if (strike.startFrame < frames) strikes.push_back(strike);
  }
  std::stable_sort(strikes.begin(), strikes.end(),
                   [](const Strike& a, const Strike& b) { return a.startFrame < b.startFrame; });
  return strikes;
}

// The dry mix and the echo and reverb sends of some strikes, from frame `offset` on.
struct Bus {
  size_t first = 0, last = 0;  // the strikes
  size_t offset = 0;
  size_t frames = 0;
  std::vector<float> left, right, echo, reverb;
};

void RenderStrikes(const Recipe& recipe, std::span<const Strike> strikes, float transpose, int rate, Bus& bus) {
  const bool stereo = recipe.channels == 2;
  bus.left.assign(bus.frames, 0.0f);
  if (stereo) bus.right.assign(bus.frames, 0.0f);
  if (recipe.echo.enabled) bus.echo.assign(bus.frames, 0.0f);
  if (recipe.reverb.enabled) bus.reverb.assign(bus.frames, 0.0f);
  std::vector<float> voice;
  std::vector<float> chord;
  for (const Strike& strike : strikes) {
    const NoteEvent& note = recipe.notes[strike.firstNote];
    chord.clear();
    for (size_t n = strike.firstNote; n < strike.lastNote; ++n) chord.push_back(recipe.notes[n].frequency * transpose);
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    const uint32_t seed = recipe.seed * 2654435761u + static_cast<uint32_t>(strike.firstNote) * 40503u;
    RenderVoice(inst, note, chord, rate, seed, voice);
    const size_t at = strike.startFrame - bus.offset;
    const size_t count = std::min(voice.size(), bus.frames - at);
    float gainL = 1.0f, gainR = 0.0f;
    if (stereo) {
      float pan = std::clamp(inst.pan + note.pan, -1.0f, 1.0f);
      float angle = (pan + 1.0f) * 0.785398163f;
      gainL = std::cos(angle);
      gainR = std::sin(angle);
      for (size_t i = 0; i < count; ++i) bus.right[at + i] += voice[i] * gainR;
    }
    for (size_t i = 0; i < count; ++i) bus.left[at + i] += voice[i] * gainL;
    if (recipe.echo.enabled && inst.echoSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) bus.echo[at + i] += voice[i] * inst.echoSend;
    }
    if (recipe.reverb.enabled && inst.reverbSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) bus.reverb[at + i] += voice[i] * inst.reverbSend;
    }
  }
}

void AddAt(const std::vector<float>& part, size_t offset, std::vector<float>& whole) {
  const size_t count = std::min(part.size(), whole.size() > offset ? whole.size() - offset : 0);
  for (size_t i = 0; i < count; ++i) whole[offset + i] += part[i];
}

// Adds everything past `loopFrames` back onto the start: what rings on at the end of one
// pass is heard at the start of the next.
void FoldTail(std::vector<float>& channel, size_t loopFrames) {
  for (size_t i = loopFrames; i < channel.size(); ++i) channel[i % loopFrames] += channel[i];
  channel.resize(loopFrames);
}

// One past the last sample louder than `threshold`.
size_t AudibleEnd(const std::vector<float>& channel, float threshold) {
  for (size_t i = channel.size(); i > 0; --i) {
    if (std::abs(channel[i - 1]) > threshold) return i;
  }
  return 0;
}

float Peak(const std::vector<float>& channel) {
  float peak = 0.0f;
  for (float s : channel) {
    if (!std::isfinite(s)) return s;
    peak = std::max(peak, std::abs(s));
  }
  return peak;
}

}  // namespace

std::optional<Pcm> Render(const Recipe& recipe, const RenderOptions& options, std::string* error) {
  const int rate = options.sampleRate;
  if (rate < 8000 || rate > 192000) {
    Fail(error, recipe.name + ": sample rate " + std::to_string(rate) + " is out of range 8000..192000");
    return std::nullopt;
  }
  if (recipe.instruments.empty() || recipe.notes.empty()) {
    Fail(error, recipe.name + ": nothing to play");
    return std::nullopt;
  }
  const float transpose = std::exp2(options.transposeSemitones / 12.0f);
  const bool stereo = recipe.channels == 2;
  const bool music = recipe.kind == RecipeKind::Music;

  double contentEnd = 0.0;
  for (const NoteEvent& note : recipe.notes) {
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    contentEnd = std::max(contentEnd, note.start + VoiceSeconds(inst, note.gate));
  }
  const double tail = std::max(EchoTailSeconds(recipe.echo), ReverbTailSeconds(recipe.reverb));
  const double loopSeconds = music ? recipe.timing.LoopSeconds() : 0.0;
  double seconds = music ? std::max(loopSeconds, contentEnd + tail)
                         : (recipe.duration > 0.0 ? recipe.duration : contentEnd + tail);
  if (!(seconds <= kMaxSeconds)) {
    Fail(error, recipe.name + ": renders " + std::to_string(std::lround(seconds)) + " s, longer than the " +
                    std::to_string(std::lround(kMaxSeconds)) + " s allowed");
    return std::nullopt;
  }
  if (seconds * rate > kMaxFrames) {
    Fail(error, recipe.name + ": renders " + std::to_string(std::lround(seconds)) + " s at " + std::to_string(rate) +
                    " Hz, more than the " + std::to_string(std::lround(kMaxFrames)) + " samples allowed");
    return std::nullopt;
  }
  const size_t frames = static_cast<size_t>(std::ceil(seconds * rate));
  const size_t loopFrames = static_cast<size_t>(std::llround(loopSeconds * rate));

  // Strikes are grouped into fixed stretches of time rendered side by side, each into its
  // own buffers, then added up in order: the result is the same with any number of threads.
  std::vector<Strike> strikes = CollectStrikes(recipe, rate, frames);
  const size_t segmentFrames = static_cast<size_t>(kSegmentSeconds * rate);
  std::vector<Bus> segments;
  for (size_t s = 0; s < strikes.size();) {
    size_t segment = strikes[s].startFrame / segmentFrames;
    Bus bus;
    bus.first = s;
    bus.offset = strikes[s].startFrame;
    size_t end = 0;
    for (; s < strikes.size() && strikes[s].startFrame / segmentFrames == segment; ++s) {
      end = std::max(end, std::min(frames, strikes[s].endFrame));
    }
    bus.last = s;
    bus.frames = end - bus.offset;
    segments.push_back(std::move(bus));
  }
  auto renderSegment = [&](Bus& bus) {
    RenderStrikes(recipe, std::span(strikes).subspan(bus.first, bus.last - bus.first), transpose, rate, bus);
  };
  unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : std::thread::hardware_concurrency();
  threads = std::clamp<unsigned>(threads, 1, kMaxThreads);
  threads = std::min<unsigned>(threads, static_cast<unsigned>(segments.size()));
  if (threads <= 1) {
    for (Bus& bus : segments) renderSegment(bus);
  } else {
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i = next++; i < segments.size(); i = next++) renderSegment(segments[i]);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
  }

  std::vector<float> left(frames, 0.0f);
  std::vector<float> right(stereo ? frames : 0, 0.0f);
  std::vector<float> echoSend(recipe.echo.enabled ? frames : 0, 0.0f);
  std::vector<float> reverbSend(recipe.reverb.enabled ? frames : 0, 0.0f);
  for (const Bus& bus : segments) {
    AddAt(bus.left, bus.offset, left);
    AddAt(bus.right, bus.offset, right);
    AddAt(bus.echo, bus.offset, echoSend);
    AddAt(bus.reverb, bus.offset, reverbSend);
  }
  if (recipe.echo.enabled) AddEcho(recipe.echo, echoSend, rate, left, stereo ? &right : nullptr);
  if (recipe.reverb.enabled) AddReverb(recipe.reverb, reverbSend, rate, left, stereo ? &right : nullptr);

  std::vector<std::vector<float>*> channels = {&left};
  if (stereo) channels.push_back(&right);
  for (std::vector<float>* channel : channels) {
    RemoveDc(*channel, rate);
    if (music) FoldTail(*channel, loopFrames);
  }

  float peak = 0.0f;
  for (std::vector<float>* channel : channels) {
    float channelPeak = Peak(*channel);
    peak = std::isfinite(channelPeak) ? std::max(peak, channelPeak) : channelPeak;
    if (!std::isfinite(peak)) break;
  }
  if (!std::isfinite(peak)) {
    Fail(error, recipe.name + ": rendering produced invalid samples");
    return std::nullopt;
  }

  if (!music) {
    // The tail estimates are generous: an effect ends where it has faded below hearing.
    if (recipe.duration <= 0.0) {
      size_t end = 0;
      for (std::vector<float>* channel : channels) end = std::max(end, AudibleEnd(*channel, peak * kSilenceRatio));
      for (std::vector<float>* channel : channels) channel->resize(std::max<size_t>(end, 1));
    }
    // Whatever a fixed duration or the trim cuts off fades out instead of clicking.
    for (std::vector<float>* channel : channels) {
      size_t fade = std::min(channel->size(), static_cast<size_t>(kEffectFadeOutSeconds * rate));
      for (size_t i = 0; i < fade; ++i) (*channel)[channel->size() - 1 - i] *= static_cast<float>(i) / fade;
    }
  }

  const float scale = peak > 0.0f ? std::pow(10.0f, recipe.peakDb / 20.0f) / peak : 0.0f;

  Pcm pcm;
  pcm.sampleRate = rate;
  pcm.channels = recipe.channels;
  const size_t outFrames = left.size();
  pcm.samples.resize(outFrames * static_cast<size_t>(pcm.channels));
  for (size_t i = 0; i < outFrames; ++i) {
    if (stereo) {
      pcm.samples[2 * i] = left[i] * scale;
      pcm.samples[2 * i + 1] = right[i] * scale;
    } else {
      pcm.samples[i] = left[i] * scale;
    }
  }
  return pcm;
}

std::optional<Pcm> RenderRecipeFile(const std::filesystem::path& path, std::string* error,
                                    const RenderOptions& options) {
  std::optional<Recipe> recipe = LoadRecipeFile(path, error);
  if (!recipe) return std::nullopt;
  return Render(*recipe, options, error);
}

}  // namespace engine::synth
