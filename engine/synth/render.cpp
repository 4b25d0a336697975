#include <algorithm>
#include <cmath>

#include "engine/synth/bus_effects.h"
#include "engine/synth/synth.h"
#include "engine/synth/voice.h"

namespace engine::synth {

namespace {

constexpr double kMaxSeconds = 660.0;
constexpr double kEffectFadeOutSeconds = 0.004;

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
  if (seconds > kMaxSeconds) {
    Fail(error, recipe.name + ": renders " + std::to_string(seconds) + " s, longer than allowed");
    return std::nullopt;
  }
  const size_t frames = static_cast<size_t>(std::ceil(seconds * rate));
  const size_t loopFrames = static_cast<size_t>(std::llround(loopSeconds * rate));

  std::vector<float> left(frames, 0.0f);
  std::vector<float> right(stereo ? frames : 0, 0.0f);
  std::vector<float> echoSend(recipe.echo.enabled ? frames : 0, 0.0f);
  std::vector<float> reverbSend(recipe.reverb.enabled ? frames : 0, 0.0f);
  std::vector<float> voice;
  for (size_t n = 0; n < recipe.notes.size(); ++n) {
    NoteEvent note = recipe.notes[n];
    note.frequency *= transpose;
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    const size_t start = static_cast<size_t>(std::llround(note.start * rate));
    if (start >= frames) continue;
    RenderVoice(inst, note, rate, recipe.seed * 2654435761u + static_cast<uint32_t>(n) * 40503u, voice);
    const size_t count = std::min(voice.size(), frames - start);
    float gainL = 1.0f, gainR = 0.0f;
    if (stereo) {
      float pan = std::clamp(inst.pan + note.pan, -1.0f, 1.0f);
      float angle = (pan + 1.0f) * 0.785398163f;
      gainL = std::cos(angle);
      gainR = std::sin(angle);
    }
    for (size_t i = 0; i < count; ++i) {
      float s = voice[i];
      left[start + i] += s * gainL;
      if (stereo) right[start + i] += s * gainR;
    }
    if (recipe.echo.enabled && inst.echoSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) echoSend[start + i] += voice[i] * inst.echoSend;
    }
    if (recipe.reverb.enabled && inst.reverbSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) reverbSend[start + i] += voice[i] * inst.reverbSend;
    }
  }
  if (recipe.echo.enabled) AddEcho(recipe.echo, echoSend, rate, left, stereo ? &right : nullptr);
  if (recipe.reverb.enabled) AddReverb(recipe.reverb, reverbSend, rate, left, stereo ? &right : nullptr);

  std::vector<std::vector<float>*> channels = {&left};
  if (stereo) channels.push_back(&right);
  for (std::vector<float>* channel : channels) {
    RemoveDc(*channel, rate);
    if (music) {
      FoldTail(*channel, loopFrames);
    } else {
      // Whatever a fixed duration or the tail estimate cuts off fades instead of clicking.
      size_t fade = std::min(channel->size(), static_cast<size_t>(kEffectFadeOutSeconds * rate));
      for (size_t i = 0; i < fade; ++i) (*channel)[channel->size() - 1 - i] *= static_cast<float>(i) / fade;
    }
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
