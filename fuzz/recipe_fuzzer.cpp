// Sound recipes: the parser, and the synthesiser on any recipe it accepts. Recipes are
// rendered at a low rate on one thread, so each input stays quick while every voice,
// envelope and bus still runs.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/synth/synth.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<engine::synth::Recipe> recipe = engine::synth::ParseRecipe(text, "fuzz.json", &error);
  if (!recipe) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  engine::synth::RenderOptions options;
  options.sampleRate = 2000;
  options.threads = 1;
  std::optional<engine::synth::Pcm> pcm = engine::synth::Render(*recipe, options, &error);
  if (pcm) {
    FUZZ_CHECK(pcm->channels == recipe->channels);
    for (float sample : pcm->samples) FUZZ_CHECK(std::isfinite(sample) && std::fabs(sample) <= 1.0f);
  } else {
    FUZZ_CHECK(!error.empty());
  }
  return 0;
}
