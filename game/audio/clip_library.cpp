#include "game/audio/clip_library.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/synth/synth.h"

namespace zindra {

namespace {

int16_t ToPcm16(float sample) {
  if (std::isnan(sample)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path recipes) : recipes_(std::move(recipes)) {}

// The futures of unfinished work wait for their workers here.
ClipLibrary::~ClipLibrary() = default;

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library(std::filesystem::path(ZINDRA_ASSETS_DIR) / "sounds");
  return library;
}

// Runs on worker threads too, so it only computes: no log lines, no shared state.
ClipLibrary::Rendered ClipLibrary::RenderFile(std::filesystem::path file) {
  Rendered out;
  std::optional<engine::synth::Pcm> pcm = engine::synth::RenderRecipeFile(file, &out.error);
  if (!pcm) return out;
  out.channels = pcm->channels;
  out.sampleRate = pcm->sampleRate;
  out.pcm.resize(pcm->samples.size());
  std::transform(pcm->samples.begin(), pcm->samples.end(), out.pcm.begin(), ToPcm16);
  return out;
}

engine::AudioClipPtr ClipLibrary::Finish(std::string_view name, Rendered rendered) {
  if (rendered.sampleRate == 0) {
    engine::Log::Error("Sound \"" + std::string(name) + "\" could not be made: " + rendered.error);
    return nullptr;
  }
  return engine::AudioClip::FromPcm16(std::string(name), std::move(rendered.pcm), rendered.channels,
                                      rendered.sampleRate);
}

ClipLibrary::Batch ClipLibrary::RenderBatch(std::filesystem::path folder, std::vector<std::string> names) {
  Batch batch;
  for (std::string& name : names) {
    Rendered rendered = RenderFile(folder / (name + ".json"));
    batch.emplace_back(std::move(name), std::move(rendered));
  }
  return batch;
}

void ClipLibrary::PrefetchEffects(std::span<const std::string_view> names) {
  std::vector<std::string> wanted;
  for (std::string_view name : names)
    if (!effects_.count(name) && !failedEffects_.count(name) && !prefetching_.count(name)) wanted.emplace_back(name);
  if (wanted.empty()) return;
  try {
    std::vector<std::string> batchNames = wanted;
    effectBatches_.push_back(std::async(std::launch::async, RenderBatch, recipes_ / "effects", std::move(batchNames)));
    for (std::string& name : wanted) prefetching_.emplace(std::move(name), true);
  } catch (const std::system_error&) {
    // Without a thread each effect simply renders when first played.
  }
}

void ClipLibrary::FinishPrefetch() { CollectBatches(true); }

void ClipLibrary::CollectBatches(bool wait) {
  for (auto it = effectBatches_.begin(); it != effectBatches_.end();) {
    if (!wait && it->wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
      ++it;
      continue;
    }
    for (auto& [name, rendered] : it->get()) {
      prefetching_.erase(name);
      // One asked for while the batch ran was made on the spot already.
      if (effects_.count(name) || failedEffects_.count(name)) continue;
      if (engine::AudioClipPtr clip = Finish(name, std::move(rendered)))
        effects_.emplace(name, std::move(clip));
      else
        failedEffects_.emplace(name, true);
    }
    it = effectBatches_.erase(it);
  }
}

engine::AudioClipPtr ClipLibrary::Effect(std::string_view name) {
  CollectBatches(false);
  if (auto it = effects_.find(name); it != effects_.end()) return it->second;
  if (failedEffects_.count(name)) return nullptr;
  engine::AudioClipPtr clip = Finish(name, RenderFile(recipes_ / "effects" / (std::string(name) + ".json")));
  if (!clip) {
    failedEffects_.emplace(name, true);
    return nullptr;
  }
  effects_.emplace(name, clip);
  return clip;
}

std::vector<engine::AudioClipPtr> ClipLibrary::Effects(std::span<const std::string_view> names) {
  std::vector<engine::AudioClipPtr> clips;
  clips.reserve(names.size());
  for (std::string_view name : names) clips.push_back(Effect(name));
  return clips;
}

ClipLibrary::Track& ClipLibrary::TrackFor(std::string_view name) {
  auto it = music_.find(name);
  if (it != music_.end()) return it->second;
  Track& track = music_[std::string(name)];
  std::filesystem::path file = recipes_ / "music" / (std::string(name) + ".json");
  try {
    track.pending = std::async(std::launch::async, RenderFile, file);
  } catch (const std::system_error&) {
    // No thread to be had: the track renders when it is first collected.
    track.pending = std::async(std::launch::deferred, RenderFile, file);
  }
  return track;
}

void ClipLibrary::Collect(std::string_view name, Track& track) {
  if (!track.pending.valid()) return;
  if (track.pending.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  track.clip = Finish(name, track.pending.get());
  track.failed = track.clip == nullptr;
}

void ClipLibrary::PrefetchMusic(std::string_view name) {
  if (!name.empty()) TrackFor(name);
}

engine::AudioClipPtr ClipLibrary::MusicIfReady(std::string_view name) {
  if (name.empty()) return nullptr;
  Track& track = TrackFor(name);
  Collect(name, track);
  return track.clip;
}

bool ClipLibrary::MusicFailed(std::string_view name) {
  if (name.empty()) return true;
  Track& track = TrackFor(name);
  Collect(name, track);
  return track.failed;
}

engine::AudioClipPtr ClipLibrary::MusicNow(std::string_view name) {
  if (name.empty()) return nullptr;
  Track& track = TrackFor(name);
  if (track.pending.valid()) track.pending.wait();
  Collect(name, track);
  return track.clip;
}

}  // namespace zindra
