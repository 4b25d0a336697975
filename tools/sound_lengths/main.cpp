// sound_lengths RECIPES_DIR OUT_FILE
// Writes OUT_FILE, a C++ source of the game (game/audio/known_lengths.h), with the length
// of every sound recipe under RECIPES_DIR as the game plays it: an effect as long as its
// render, a track as long as its loop. The build runs it, so a game without a sound device
// knows each sound's length without rendering one. Recipes that do not render are left out
// (the game then says why when it asks for them).
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/synth/synth.h"

namespace {

namespace synth = engine::synth;

struct Measured {
  std::string name;
  uint64_t fingerprint = 0;
  int channels = 1;
  size_t frames = 0;
  bool music = false;
};

std::optional<Measured> Measure(const std::filesystem::path& file, std::string* error) {
  std::optional<std::string> text = synth::ReadRecipeFile(file, error);
  if (!text) return std::nullopt;
  std::optional<synth::Recipe> recipe = synth::ParseRecipeFile(*text, file, error);
  if (!recipe) return std::nullopt;
  Measured measured;
  measured.name = recipe->name;
  measured.fingerprint = synth::RecipeFingerprint(*text);
  measured.channels = recipe->channels;
  measured.music = recipe->loops();
  if (measured.music) {
    std::optional<synth::RenderPlan> plan = synth::PlanRender(*recipe, {}, error);
    if (!plan) return std::nullopt;
    measured.frames = plan->loopFrames;
  } else {
    // An effect ends where it has faded, which only its render tells.
    std::optional<synth::Pcm> pcm = synth::Render(*recipe, {}, error);
    if (!pcm) return std::nullopt;
    measured.frames = pcm->frames();
  }
  return measured;
}

std::string Source(const std::vector<Measured>& sounds) {
  std::ostringstream out;
  out << "// Made by tools/sound_lengths from the sound recipes while building.\n"
      << "#include \"game/audio/known_lengths.h\"\n\nnamespace zindra {\n\n";
  if (sounds.empty()) {
    out << "std::span<const KnownLength> BuiltLengths() { return {}; }\n";
  } else {
    out << "namespace {\n\nconstexpr KnownLength kLengths[] = {\n";
    for (const Measured& sound : sounds) {
      char line[160];
      std::snprintf(line, sizeof line, "    {0x%016" PRIx64 "ull, %d, %d, %zu, %s},  // %s\n", sound.fingerprint,
                    synth::RenderOptions{}.sampleRate, sound.channels, sound.frames, sound.music ? "true" : "false",
                    sound.name.c_str());
      out << line;
    }
    out << "};\n\n}  // namespace\n\nstd::span<const KnownLength> BuiltLengths() { return kLengths; }\n";
  }
  out << "\n}  // namespace zindra\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sound_lengths RECIPES_DIR OUT_FILE\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) {
    std::fprintf(stderr, "sound_lengths: %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::vector<Measured> sounds;
  for (const std::filesystem::path& file : files) {
    std::string error;
    if (std::optional<Measured> measured = Measure(file, &error))
      sounds.push_back(std::move(*measured));
    else
      std::fprintf(stderr, "sound_lengths: left out: %s\n", error.c_str());
  }
  std::ofstream out(argv[2], std::ios::trunc);
  out << Source(sounds);
  out.close();
  if (!out) {
    std::fprintf(stderr, "sound_lengths: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
