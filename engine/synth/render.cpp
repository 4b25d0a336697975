#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/synth/bus_effects.h"
#include "engine/synth/mix_renderer.h"
#include "engine/synth/synth.h"
#include "engine/synth/voice.h"

namespace engine::synth {

namespace {

// A loop may last three minutes; its tails come on top. Every frame costs a few buffers of
// floats, so the frame count is bounded too: four minutes at 48 kHz (a minute at 192 kHz).
constexpr double kMaxSeconds = 240.0;
constexpr double kMaxFrames = kMaxSeconds * 48000.0;
constexpr double kEffectFadeOutSeconds = 0.004;
// A whole render goes through the mix in blocks too, so it makes exactly what a stream makes.
constexpr size_t kBlockFrames = 4096;
constexpr unsigned kMaxThreads = 8;
constexpr float kSilenceRatio = 0.001f;  // -60 dB below the peak

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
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

std::optional<RenderPlan> PlanRender(const Recipe& recipe, const RenderOptions& options, std::string* error) {
  const int rate = options.sampleRate;
  if (rate < 8000 || rate > 192000) {
    Fail(error, recipe.name + ": sample rate " + std::to_string(rate) + " is out of range 8000..192000");
    return std::nullopt;
  }
  if (recipe.instruments.empty() || recipe.notes.empty()) {
    Fail(error, recipe.name + ": nothing to play");
    return std::nullopt;
  }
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
  RenderPlan plan;
  plan.sampleRate = rate;
  plan.frequencyScale = std::exp2(options.transposeSemitones / 12.0f);
  plan.frames = static_cast<size_t>(std::ceil(seconds * rate));
  plan.loopFrames = static_cast<size_t>(std::llround(loopSeconds * rate));
  return plan;
}

std::optional<Pcm> Render(const Recipe& recipe, const RenderOptions& options, std::string* error) {
  const std::optional<RenderPlan> plan = PlanRender(recipe, options, error);
  if (!plan) return std::nullopt;
  const int rate = plan->sampleRate;
  const bool stereo = recipe.channels == 2;
  const bool music = recipe.kind == RecipeKind::Music;

  // The stretches of notes render side by side, each into its own buffers, and are added
  // up in order: the result is the same with any number of threads.
  unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : std::thread::hardware_concurrency();
  threads = std::clamp<unsigned>(threads, 1, kMaxThreads);
  MixRenderer mix(recipe, *plan);
  mix.RenderAllNotes(threads);
  std::vector<float> left(plan->frames, 0.0f);
  std::vector<float> right(stereo ? plan->frames : 0, 0.0f);
  for (size_t at = 0; at < plan->frames; at += kBlockFrames) {
    mix.Next(std::min(kBlockFrames, plan->frames - at), left.data() + at, stereo ? right.data() + at : nullptr);
  }

  std::vector<std::vector<float>*> channels = {&left};
  if (stereo) channels.push_back(&right);
  if (music) {
    for (std::vector<float>* channel : channels) FoldTail(*channel, plan->loopFrames);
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

  const float scale = LevelScale(recipe, peak);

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
