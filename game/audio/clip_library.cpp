/*
 * Turns recipe names into audio clips and keeps each result, so a library reads and judges a name
 * at most once. A lookup goes through Kept, which on a miss calls MakeEffect or MakeTrack; both
 * read the recipe's text and ask the table of measured lengths before they parse anything. The
 * clip then carries a recipe source that delivers its samples later, except for an unmeasured
 * effect, which is rendered on the spot. Effects and tracks have separate maps, so one name may
 * stand in both.
 */
#include "game/audio/clip_library.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/synth/synth.h"
#include "game/audio/known_lengths.h"
#include "game/audio/recipe_sources.h"

namespace zindra {

namespace {

namespace synth = engine::synth;

const int kSampleRate = synth::RenderOptions{}.sampleRate;

engine::AudioClipPtr CannotMake(const std::string& name, const std::string& error) {
  engine::Log::Error("Sound \"" + name + "\" could not be made: " + error);
  return nullptr;
}

// Made once and kept, failures too.
template <class Make>
engine::AudioClipPtr Kept(std::map<std::string, engine::AudioClipPtr, std::less<>>& clips, std::string_view name,
                          Make make) {
  // The test is on the iterator, not on the clip: a stored null counts as found, so a failed
  // recipe is not tried again even if its file turns up later.
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  std::string key(name);
  engine::AudioClipPtr clip = make(key);
  clips.emplace(std::move(key), clip);
  return clip;
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path recipes) : recipes_(std::move(recipes)) {}

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library(std::filesystem::path(ZINDRA_ASSETS_DIR) / "sounds");
  return library;
}

engine::AudioClipPtr ClipLibrary::MakeEffect(const std::string& name) const {
  const std::filesystem::path file = recipes_ / "effects" / (name + ".json");
  std::string error;
  std::optional<std::string> text = synth::ReadRecipeFile(file, &error);
  if (!text) return CannotMake(name, error);
  // An entry marked as music is passed over, since its frames count a loop and not a whole effect;
  // such a recipe is rendered below like an unmeasured one.
  if (std::optional<KnownLength> known = FindKnownLength(*text, kSampleRate); known && !known->music) {
    return engine::AudioClip::MadeOnDemand(name, known->channels, kSampleRate, known->frames,
                                           std::make_shared<EffectRecipeSource>(file, std::move(*text)));
  }
  // Where an effect ends only its render tells: rendered now, and kept.
  std::optional<synth::Recipe> recipe = synth::ParseRecipeFile(*text, file, &error);
  // A failed parse has already filled `error` and skips the render, so the one check below covers
  // both failures.
  std::optional<synth::Pcm> pcm = recipe ? synth::Render(*recipe, {}, &error) : std::nullopt;
  if (!pcm) return CannotMake(name, error);
  std::vector<int16_t> samples(pcm->samples.size());
  std::transform(pcm->samples.begin(), pcm->samples.end(), samples.begin(), engine::ToPcm16);
  return engine::AudioClip::FromPcm16(name, std::move(samples), pcm->channels, pcm->sampleRate);
}

engine::AudioClipPtr ClipLibrary::MakeTrack(const std::string& name) const {
  const std::filesystem::path file = recipes_ / "music" / (name + ".json");
  std::string error;
  std::optional<std::string> text = synth::ReadRecipeFile(file, &error);
  if (!text) return CannotMake(name, error);
  std::optional<KnownLength> known = FindKnownLength(*text, kSampleRate);
  if (!known || !known->music) {
    // A track lasts its loop, which the recipe tells without rendering.
    std::optional<synth::Recipe> recipe = synth::ParseRecipeFile(*text, file, &error);
    // A recipe that parses but does not loop leaves no message behind, so the reason is put in
    // here before the missing plan leads to CannotMake.
    if (recipe && !recipe->loops()) error = file.string() + ": an effect, not music";
    std::optional<synth::RenderPlan> plan =
        recipe && recipe->loops() ? synth::PlanRender(*recipe, {}, &error) : std::nullopt;
    if (!plan) return CannotMake(name, error);
    // The fingerprint 0 is only a filler: this entry never enters the table, and just its channels
    // and frames are read below.
    known = KnownLength{0, kSampleRate, recipe->channels, plan->loopFrames, true};
  }
  return engine::AudioClip::Streamed(name, known->channels, kSampleRate, known->frames,
                                     std::make_shared<MusicRecipeSource>(file, std::move(*text),
                                                                         !engine::WorkerThreadsAvailable()));
}

engine::AudioClipPtr ClipLibrary::Effect(std::string_view name) {
  return Kept(effects_, name, [this](const std::string& key) { return MakeEffect(key); });
}

std::vector<engine::AudioClipPtr> ClipLibrary::Effects(std::span<const std::string_view> names) {
  std::vector<engine::AudioClipPtr> clips;
  clips.reserve(names.size());
  for (std::string_view name : names) clips.push_back(Effect(name));
  return clips;
}

void ClipLibrary::PrefetchEffects(std::span<const std::string_view> names) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  for (std::string_view name : names) {
    engine::AudioClipPtr clip = Effect(name);
    // Without a device the clips are still created and kept, and only the preparing is left out.
    if (audio && clip) audio->Prepare(clip);
  }
}

engine::AudioClipPtr ClipLibrary::Track(std::string_view name) {
  // Leaving before Kept means an empty name reads no file, logs nothing and takes no place in the
  // map.
  if (name.empty()) return nullptr;
  return Kept(tracks_, name, [this](const std::string& key) { return MakeTrack(key); });
}

}  // namespace zindra
