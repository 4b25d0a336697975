#include "engine/synth/bus_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine::synth {

namespace {

constexpr double kMinus60Db = 0.001;
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};  // at 44.1 kHz
constexpr std::array<int, 2> kAllpassLengths = {556, 341};
constexpr int kStereoSpread = 23;

float CombFeedback(const ReverbSpec& settings) { return 0.62f + 0.34f * std::clamp(settings.size, 0.0f, 1.0f); }

int Scaled(int samplesAt44k, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(samplesAt44k) * sampleRate / 44100.0)));
}

class Comb {
 public:
  Comb(int length, float feedback, float damping) : buffer_(static_cast<size_t>(length), 0.0f), feedback_(feedback), damping_(damping) {}
  float Process(float in) {
    float out = buffer_[index_];
    filtered_ = out * (1.0f - damping_) + filtered_ * damping_;
    buffer_[index_] = in + filtered_ * feedback_;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float filtered_ = 0.0f;
  float feedback_;
  float damping_;
};

class Allpass {
 public:
  explicit Allpass(int length) : buffer_(static_cast<size_t>(length), 0.0f) {}
  float Process(float in) {
    float delayed = buffer_[index_];
    buffer_[index_] = in + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
};

// One bank of combs feeds both sides; each side has its own allpass chain, with slightly
// different delays, which is enough to make them differ.
void ReverbInto(const ReverbSpec& settings, const std::vector<float>& send, int sampleRate, std::vector<float>& left,
                std::vector<float>* right) {
  float feedback = CombFeedback(settings);
  float damping = 0.4f * std::clamp(settings.damping, 0.0f, 1.0f);
  std::vector<Comb> combs;
  for (int length : kCombLengths) combs.emplace_back(Scaled(length, sampleRate), feedback, damping);
  std::vector<Allpass> allpassL, allpassR;
  for (int length : kAllpassLengths) {
    allpassL.emplace_back(Scaled(length, sampleRate));
    allpassR.emplace_back(Scaled(length + kStereoSpread, sampleRate));
  }
  // Keeps the wet sound about as loud as the dry one whatever the size.
  float inputGain = std::sqrt((1.0f - feedback * feedback) / static_cast<float>(combs.size()));
  float level = settings.level;
  size_t n = std::min(send.size(), left.size());
  if (right != nullptr) n = std::min(n, right->size());
  for (size_t i = 0; i < n; ++i) {
    float in = send[i] * inputGain;
    float sum = 0.0f;
    for (Comb& comb : combs) sum += comb.Process(in);
    float l = sum;
    for (Allpass& allpass : allpassL) l = allpass.Process(l);
    left[i] += l * level;
    if (right != nullptr) {
      float r = sum;
      for (Allpass& allpass : allpassR) r = allpass.Process(r);
      (*right)[i] += r * level;
    }
  }
}

}  // namespace

void AddEcho(const EchoSpec& settings, const std::vector<float>& send, int sampleRate, std::vector<float>& left,
             std::vector<float>* right) {
  size_t delay = static_cast<size_t>(std::max(1L, std::lround(settings.time * sampleRate)));
  size_t n = std::min(send.size(), left.size());
  if (delay >= n) return;
  float feedback = std::clamp(settings.feedback, 0.0f, 0.95f);
  float damping = std::clamp(settings.damping, 0.0f, 0.95f);
  std::vector<float> echoL(n, 0.0f);
  std::vector<float> echoR(right != nullptr ? n : 0, 0.0f);
  float toneL = 0.0f, toneR = 0.0f;
  for (size_t i = delay; i < n; ++i) {
    if (right == nullptr) {
      toneL = echoL[i - delay] * (1.0f - damping) + toneL * damping;
      echoL[i] = send[i - delay] + feedback * toneL;
    } else {
      // Left hears the new sound and the right's last repeat; right hears the left's.
      toneL = echoR[i - delay] * (1.0f - damping) + toneL * damping;
      toneR = echoL[i - delay] * (1.0f - damping) + toneR * damping;
      echoL[i] = send[i - delay] + feedback * toneL;
      echoR[i] = feedback * toneR;
    }
  }
  for (size_t i = 0; i < n; ++i) left[i] += echoL[i] * settings.level;
  if (right != nullptr) {
    size_t m = std::min(n, right->size());
    for (size_t i = 0; i < m; ++i) (*right)[i] += echoR[i] * settings.level;
  }
}

void AddReverb(const ReverbSpec& settings, const std::vector<float>& send, int sampleRate, std::vector<float>& left,
               std::vector<float>* right) {
  ReverbInto(settings, send, sampleRate, left, right);
}

double EchoTailSeconds(const EchoSpec& settings) {
  if (!settings.enabled) return 0.0;
  double feedback = std::clamp(static_cast<double>(settings.feedback), 0.0, 0.95);
  double repeats = feedback > 0.0 ? std::ceil(std::log(kMinus60Db) / std::log(feedback)) : 0.0;
  return settings.time * (repeats + 1.0);
}

double ReverbTailSeconds(const ReverbSpec& settings) {
  if (!settings.enabled) return 0.0;
  double longestComb = kCombLengths.back() / 44100.0;
  double feedback = CombFeedback(settings);
  return longestComb * std::log(kMinus60Db) / std::log(feedback) + (kAllpassLengths[0] + kStereoSpread) / 44100.0;
}

void RemoveDc(std::vector<float>& channel, int sampleRate) {
  constexpr double kCornerHz = 5.0;
  float pole = static_cast<float>(1.0 - 2.0 * 3.14159265358979 * kCornerHz / sampleRate);
  float previousIn = 0.0f, previousOut = 0.0f;
  for (float& sample : channel) {
    float out = sample - previousIn + pole * previousOut;
    previousIn = sample;
    previousOut = out;
    sample = out;
  }
}

}  // namespace engine::synth
