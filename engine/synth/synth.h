#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/recipe.h"

// Sounds and music made from JSON recipes (the format is in docs/sounds.md). Output is
// plain float PCM; wrapping it into a playable clip is the audio module's job.
namespace engine::synth {

// Interleaved samples in -1..1.
struct Pcm {
  std::vector<float> samples;
  int sampleRate = 44100;
  int channels = 1;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

struct RenderOptions {
  int sampleRate = 44100;
  // Shifts every note, e.g. to raise a chime with each step of a combo.
  float transposeSemitones = 0.0f;
  // Worker threads for long sounds (0 = one per core, at most 8). The output does not
  // depend on it.
  int threads = 0;
};

// Parse failures read "<source>: <field>: <reason>"; nothing here throws or crashes on
// bad input.
std::optional<Recipe> ParseRecipe(std::string_view json, const std::string& sourceName, std::string* error);
std::optional<Recipe> LoadRecipeFile(const std::filesystem::path& path, std::string* error);
// The two halves of LoadRecipeFile, for callers that keep a recipe's text: reading it (with
// the same size limit and messages) and parsing it as the file `path`, named after it.
std::optional<std::string> ReadRecipeFile(const std::filesystem::path& path, std::string* error);
std::optional<Recipe> ParseRecipeFile(std::string_view json, const std::filesystem::path& path, std::string* error);

// Tells recipe texts apart (64-bit FNV-1a): the same text, the same number on every build.
uint64_t RecipeFingerprint(std::string_view json);

// How Render lays a recipe out, known before any sample is made.
struct RenderPlan {
  int sampleRate = 44100;
  float frequencyScale = 1.0f;  // the transposition
  size_t frames = 0;            // everything rendered, the tails included
  size_t loopFrames = 0;        // music: the loop the tails are folded into; 0 for effects
};
// What Render refuses before rendering is refused here too, with the same reason.
std::optional<RenderPlan> PlanRender(const Recipe& recipe, const RenderOptions& options, std::string* error);

// A music recipe renders exactly its loop (a whole number of bars) with the tail of the
// last notes and of the echo and reverb folded into its start, so it repeats without a
// seam. Effects end once their last sound has faded, or at their fixed duration.
std::optional<Pcm> Render(const Recipe& recipe, const RenderOptions& options, std::string* error);
std::optional<Pcm> RenderRecipeFile(const std::filesystem::path& path, std::string* error,
                                    const RenderOptions& options = {});

// Every recipe of a folder (searched recursively, *.json), named after its file.
class RecipeBook {
 public:
  // Keeps every recipe that parses; returns false and lists the others' errors when any
  // file fails, or when two files share a name.
  bool LoadFolder(const std::filesystem::path& folder, std::vector<std::string>* errors);

  std::vector<std::string> names() const;
  const Recipe* Find(std::string_view name) const;
  std::optional<Pcm> Render(std::string_view name, std::string* error, const RenderOptions& options = {}) const;

 private:
  std::map<std::string, Recipe, std::less<>> recipes_;
};

}  // namespace engine::synth
