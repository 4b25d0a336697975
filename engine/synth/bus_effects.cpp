/*
 * Adds echo and reverb to a mix, removes constant offset from a channel, and estimates how long
 * the effects ring on. Echo and Reverb add to the left and right buffers, while DcBlocker rewrites
 * its channel in place. Their delay lines and filters carry over between calls, so blocks must
 * arrive in order, with separate objects for each sound. The tail estimates repeat the effects'
 * feedback limits and must change with them.
 */
#include "engine/synth/bus_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {

constexpr double kMinus60Db = 0.001;
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};  // at 44.1 kHz
constexpr std::array<int, 2> kAllpassLengths = {556, 341};
constexpr int kStereoSpread = 23;

// Runs from 0.62 at size 0 to 0.96 at size 1. It has to stay below 1, or the combs would never
// fade and the tail length would have no meaning.
float CombFeedback(const ReverbSpec& settings) { return 0.62f + 0.34f * std::clamp(settings.size, 0.0f, 1.0f); }

// At 48 kHz, 1116 samples become 1215. The minimum of 1 keeps a delay buffer from being empty.
int Scaled(int samplesAt44k, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(samplesAt44k) * sampleRate / 44100.0)));
}

}  // namespace

Echo::Echo(const EchoSpec& settings, int sampleRate, size_t totalFrames)
    : delay_(static_cast<size_t>(std::max(1L, std::lround(settings.time * sampleRate)))),
      feedback_(std::clamp(settings.feedback, 0.0f, 0.95f)),
      damping_(std::clamp(settings.damping, 0.0f, 0.95f)),
      level_(settings.level),
      silent_(delay_ >= totalFrames) {
  // The first repeat would land on frame delay_, past the end, so no buffers are needed.
  if (silent_) return;
  send_.assign(delay_, 0.0f);
  left_.assign(delay_, 0.0f);
  right_.assign(delay_, 0.0f);
}

void Echo::Add(const float* send, size_t count, float* left, float* right) {
  if (silent_) return;
  for (size_t i = 0; i < count; ++i) {
    const size_t slot = slot_;
    float echoL = 0.0f, echoR = 0.0f;
    // With feedback 0.5 and no damping, a single 1 returns in stereo as 1 on the left after one
    // delay, 0.5 on the right after two and 0.25 on the left after three.
    if (repeating_) {
      if (right == nullptr) {
        toneL_ = left_[slot] * (1.0f - damping_) + toneL_ * damping_;
        echoL = send_[slot] + feedback_ * toneL_;
      } else {
        // Left hears the new sound and the right's last repeat; right hears the left's.
        toneL_ = right_[slot] * (1.0f - damping_) + toneL_ * damping_;
        toneR_ = left_[slot] * (1.0f - damping_) + toneR_ * damping_;
        echoL = send_[slot] + feedback_ * toneL_;
        echoR = feedback_ * toneR_;
      }
    }
    // Overwritten after the reads above, which needed the frame one delay back. The echo is stored
    // before level_ is applied, so the level does not alter how fast repeats fade.
    send_[slot] = send[i];
    left_[slot] = echoL;
    right_[slot] = echoR;
    left[i] += echoL * level_;
    if (right != nullptr) right[i] += echoR * level_;
    if (++slot_ == delay_) {
      slot_ = 0;
      repeating_ = true;
    }
  }
}

Reverb::Comb::Comb(int length, float feedback, float damping)
    : buffer_(static_cast<size_t>(length), 0.0f), feedback_(feedback), damping_(damping) {}

// The output is the undamped delayed sample; the low-passed copy goes back into the buffer, so
// highs fade faster with each trip.
float Reverb::Comb::Process(float in) {
  float out = buffer_[index_];
  filtered_ = out * (1.0f - damping_) + filtered_ * damping_;
  buffer_[index_] = in + filtered_ * feedback_;
  if (++index_ == buffer_.size()) index_ = 0;
  return out;
}

Reverb::Allpass::Allpass(int length) : buffer_(static_cast<size_t>(length), 0.0f) {}

// A single 1 comes out as -1 at once, 1 after one buffer length and 0.5 after two.
float Reverb::Allpass::Process(float in) {
  float delayed = buffer_[index_];
  buffer_[index_] = in + delayed * 0.5f;
  if (++index_ == buffer_.size()) index_ = 0;
  return delayed - in;
}

// One bank of combs feeds both sides; each side has its own allpass chain, with slightly
// different delays, which is enough to make them differ.
Reverb::Reverb(const ReverbSpec& settings, int sampleRate) : level_(settings.level) {
  const float feedback = CombFeedback(settings);
  const float damping = 0.4f * std::clamp(settings.damping, 0.0f, 1.0f);
  for (int length : kCombLengths) combs_.emplace_back(Scaled(length, sampleRate), feedback, damping);
  for (int length : kAllpassLengths) {
    allpassL_.emplace_back(Scaled(length, sampleRate));
    allpassR_.emplace_back(Scaled(length + kStereoSpread, sampleRate));
  }
  // Keeps the wet sound about as loud as the dry one whatever the size.
  inputGain_ = std::sqrt((1.0f - feedback * feedback) / static_cast<float>(combs_.size()));
}

void Reverb::Add(const float* send, size_t count, float* left, float* right) {
  for (size_t i = 0; i < count; ++i) {
    float in = send[i] * inputGain_;
    float sum = 0.0f;
    // Run once per frame and shared by both sides: a second run for the right would push the combs
    // a frame ahead.
    for (Comb& comb : combs_) sum += comb.Process(in);
    float l = sum;
    for (Allpass& allpass : allpassL_) l = allpass.Process(l);
    left[i] += l * level_;
    if (right != nullptr) {
      float r = sum;
      for (Allpass& allpass : allpassR_) r = allpass.Process(r);
      right[i] += r * level_;
    }
  }
}

DcBlocker::DcBlocker(int sampleRate) {
  constexpr double kCornerHz = 5.0;
  pole_ = static_cast<float>(1.0 - 2.0 * 3.14159265358979 * kCornerHz / sampleRate);
}

void DcBlocker::Process(float* channel, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    float out = channel[i] - previousIn_ + pole_ * previousOut_;
    // The input must be saved before the output replaces it in the same buffer.
    previousIn_ = channel[i];
    previousOut_ = out;
    channel[i] = out;
  }
}

double EchoTailSeconds(const EchoSpec& settings) {
  if (!settings.enabled) return 0.0;
  double feedback = std::clamp(static_cast<double>(settings.feedback), 0.0, 0.95);
  // Feedback 0.5 needs 10 repeats to fall below 0.001; the first echo, at full strength, adds one
  // more delay, making 11.
  double repeats = feedback > 0.0 ? std::ceil(std::log(kMinus60Db) / std::log(feedback)) : 0.0;
  return settings.time * (repeats + 1.0);
}

double ReverbTailSeconds(const ReverbSpec& settings) {
  if (!settings.enabled) return 0.0;
  // The longest comb fades last, as all share one feedback. The result is about 0.5 s at size 0
  // and 6 s at size 1.
  double longestComb = kCombLengths.back() / 44100.0;
  double feedback = CombFeedback(settings);
  return longestComb * std::log(kMinus60Db) / std::log(feedback) + (kAllpassLengths[0] + kStereoSpread) / 44100.0;
}

}  // namespace engine::synth
