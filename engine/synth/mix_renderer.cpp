/*
 * Turns a recipe's notes into a dry mix block after block, adds the echo and reverb, then removes
 * the DC. The constructor groups notes into strikes, sorts those by start frame and gathers them
 * into stretches with buffers of their own. RenderStretch fills a stretch's buffers, either when
 * Next first needs them or ahead of time on the threads of RenderAllNotes. Next adds up the
 * stretches that reach its block and frees those it has used up. Blocks follow one another without
 * gaps, since position_ and the filters move only forward.
 */
#include "engine/synth/mix_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/synth/voice.h"

namespace engine::synth {

namespace {

constexpr double kStretchSeconds = 2.0;

// Frequency is not compared, since notes that differ in pitch alone form one chord. The times are
// compared exactly, and only neighbours in the recipe's list are ever grouped.
bool SameStrike(const NoteEvent& a, const NoteEvent& b) {
  return a.instrument == b.instrument && a.start == b.start && a.gate == b.gate && a.velocity == b.velocity &&
         a.pan == b.pan && a.gain == b.gain;
}

// Adds what of `part` (starting at frame `offset`) falls in the block of `count` frames
// starting at frame `position`.
void AddOverlap(const std::vector<float>& part, size_t offset, size_t position, size_t count, float* block) {
  // A part of 100 frames at offset 50 and a block of 64 at position 128 share frames 128 to 149,
  // so block[0] gets part[78]. Without an overlap `from` is not below `to` and nothing is added.
  const size_t from = std::max(position, offset);
  const size_t to = std::min(position + count, offset + part.size());
  for (size_t frame = from; frame < to; ++frame) block[frame - position] += part[frame - offset];
}

}  // namespace

MixRenderer::MixRenderer(const Recipe& recipe, const RenderPlan& plan)
    : recipe_(recipe),
      plan_(plan),
      stereo_(recipe.channels == 2),
      dcLeft_(plan.sampleRate),
      dcRight_(plan.sampleRate) {
  const int rate = plan.sampleRate;
  for (size_t n = 0; n < recipe.notes.size();) {
    const NoteEvent& note = recipe.notes[n];
    Strike strike;
    strike.firstNote = n;
    while (n < recipe.notes.size() && SameStrike(recipe.notes[n], note)) ++n;
    strike.lastNote = n;
    const Instrument& inst = recipe.instruments[static_cast<size_t>(note.instrument)];
    strike.startFrame = static_cast<size_t>(std::llround(note.start * rate));
    strike.endFrame = strike.startFrame + static_cast<size_t>(std::ceil(VoiceSeconds(inst, note.gate) * rate)) + 1;
    if (strike.startFrame < plan.frames) strikes_.push_back(strike);
  }
  // Strikes with the same start frame keep the recipe's order, so their floating-point sums are
  // always added in the same order.
  std::stable_sort(strikes_.begin(), strikes_.end(),
                   [](const Strike& a, const Strike& b) { return a.startFrame < b.startFrame; });

  const size_t stretchFrames = static_cast<size_t>(kStretchSeconds * rate);
  for (size_t s = 0; s < strikes_.size();) {
    const size_t index = strikes_[s].startFrame / stretchFrames;
    Stretch stretch;
    stretch.first = s;
    stretch.offset = strikes_[s].startFrame;
    size_t end = 0;
    for (; s < strikes_.size() && strikes_[s].startFrame / stretchFrames == index; ++s) {
      // A voice may ring past the plan, so its end is cut at plan.frames. Each strike kept starts
      // before that frame, so a stretch has at least one frame.
      end = std::max(end, std::min(plan.frames, strikes_[s].endFrame));
    }
    stretch.last = s;
    stretch.frames = end - stretch.offset;
    stretches_.push_back(std::move(stretch));
  }
  if (recipe.echo.enabled) echo_.emplace(recipe.echo, rate, plan.frames);
  if (recipe.reverb.enabled) reverb_.emplace(recipe.reverb, rate);
}

void MixRenderer::RenderStretch(Stretch& stretch) const {
  stretch.rendered = true;
  stretch.left.assign(stretch.frames, 0.0f);
  if (stereo_) stretch.right.assign(stretch.frames, 0.0f);
  if (echo_) stretch.echo.assign(stretch.frames, 0.0f);
  if (reverb_) stretch.reverb.assign(stretch.frames, 0.0f);
  std::vector<float> voice;
  std::vector<float> chord;
  for (size_t s = stretch.first; s < stretch.last; ++s) {
    const Strike& strike = strikes_[s];
    const NoteEvent& note = recipe_.notes[strike.firstNote];
    chord.clear();
    for (size_t n = strike.firstNote; n < strike.lastNote; ++n)
      chord.push_back(recipe_.notes[n].frequency * plan_.frequencyScale);
    const Instrument& inst = recipe_.instruments[static_cast<size_t>(note.instrument)];
    // The seed depends on the recipe and the strike's first note, not on the thread or the order
    // of rendering, so a stretch gets the same seeds whether Next or RenderAllNotes renders it.
    const uint32_t seed = recipe_.seed * 2654435761u + static_cast<uint32_t>(strike.firstNote) * 40503u;
    RenderVoice(inst, note, chord, plan_.sampleRate, seed, voice);
    const size_t at = strike.startFrame - stretch.offset;
    const size_t count = std::min(voice.size(), stretch.frames - at);
    float gainL = 1.0f, gainR = 0.0f;
    if (stereo_) {
      float pan = std::clamp(inst.pan + note.pan, -1.0f, 1.0f);
      // Pan -1 gives angle 0, hence gains 1 and 0; pan 0 gives about 0.707 on both sides, so the
      // power stays constant. Mono keeps gainL at 1 and ignores pan.
      float angle = (pan + 1.0f) * 0.785398163f;
      gainL = std::cos(angle);
      gainR = std::sin(angle);
      for (size_t i = 0; i < count; ++i) stretch.right[at + i] += voice[i] * gainR;
    }
    for (size_t i = 0; i < count; ++i) stretch.left[at + i] += voice[i] * gainL;
    if (echo_ && inst.echoSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) stretch.echo[at + i] += voice[i] * inst.echoSend;
    }
    if (reverb_ && inst.reverbSend > 0.0f) {
      for (size_t i = 0; i < count; ++i) stretch.reverb[at + i] += voice[i] * inst.reverbSend;
    }
  }
}

void MixRenderer::RenderAllNotes(unsigned threads) {
  threads = std::min<unsigned>(std::max(threads, 1u), static_cast<unsigned>(stretches_.size()));
  std::atomic<size_t> next{nextStretch_};
  auto work = [&] {
    // The atomic counter hands out each index once, so no two threads write to the same stretch.
    for (size_t i = next++; i < stretches_.size(); i = next++)
      if (!stretches_[i].rendered) RenderStretch(stretches_[i]);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

void MixRenderer::Next(size_t count, float* left, float* right) {
  const size_t end = position_ + count;
  std::fill(left, left + count, 0.0f);
  if (right != nullptr) std::fill(right, right + count, 0.0f);
  if (echo_) echoSend_.assign(count, 0.0f);
  if (reverb_) reverbSend_.assign(count, 0.0f);
  // The stretches are sorted by offset, so the first one starting at or after `end` stops the
  // search.
  for (; nextStretch_ < stretches_.size() && stretches_[nextStretch_].offset < end; ++nextStretch_) {
    if (!stretches_[nextStretch_].rendered) RenderStretch(stretches_[nextStretch_]);
  }
  // In the order of the stretches, so every frame adds up the same whatever the blocks.
  for (size_t s = firstLive_; s < nextStretch_; ++s) {
    Stretch& stretch = stretches_[s];
    if (stretch.done) continue;
    AddOverlap(stretch.left, stretch.offset, position_, count, left);
    if (right != nullptr) AddOverlap(stretch.right, stretch.offset, position_, count, right);
    if (echo_) AddOverlap(stretch.echo, stretch.offset, position_, count, echoSend_.data());
    if (reverb_) AddOverlap(stretch.reverb, stretch.offset, position_, count, reverbSend_.data());
    if (stretch.offset + stretch.frames <= end) {
      stretch.done = true;
      // Swapping with an empty vector gives the memory back, which clear() would not.
      for (std::vector<float>* buffer : {&stretch.left, &stretch.right, &stretch.echo, &stretch.reverb})
        std::vector<float>().swap(*buffer);
    }
  }
  while (firstLive_ < nextStretch_ && stretches_[firstLive_].done) ++firstLive_;
  // The buses run for each block, even when nothing is sent in it, so that earlier sound can go on
  // ringing.
  if (echo_) echo_->Add(echoSend_.data(), count, left, right);
  if (reverb_) reverb_->Add(reverbSend_.data(), count, left, right);
  dcLeft_.Process(left, count);
  if (right != nullptr) dcRight_.Process(right, count);
  position_ = end;
}

}  // namespace engine::synth
