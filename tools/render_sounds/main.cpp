// render_sounds OUT_DIR [--assets DIR] [--rate HZ] [--threads N] [--stream FRAMES]
// Renders every sound recipe to OUT_DIR/<name>.wav and prints one line of levels per sound.
// With --stream, music is made as a device streams it, FRAMES at a time, instead of whole.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/synth/loop_stream.h"
#include "engine/synth/synth.h"

namespace {

// -200 dB stands for silence, where the logarithm has no finite value.
struct Levels {
  double peakDb = -200.0;
  double rmsDb = -200.0;
  double crossingsPerSecond = 0.0;  // a rough brightness
  double seam = 0.0;                // largest jump from the last frame to the first
};

// Full scale, 1.0, gives 0 dB and 0.5 gives about -6.02 dB.
double ToDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

// Takes the levels over the samples of all channels together, so a stereo sound with one silent
// side shows a lower RMS than its loud side alone.
Levels Measure(const engine::synth::Pcm& pcm) {
  Levels levels;
  double peak = 0.0, sum = 0.0;
  size_t crossings = 0;
  const size_t channels = static_cast<size_t>(pcm.channels);
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    double s = pcm.samples[i];
    peak = std::max(peak, std::abs(s));
    sum += s * s;
    // Samples are interleaved, so the one `channels` places back is the same channel a frame
    // earlier; comparing direct neighbours would mix left and right. Zero counts as positive.
    if (i >= channels && (pcm.samples[i - channels] < 0.0f) != (pcm.samples[i] < 0.0f)) ++crossings;
  }
  levels.peakDb = ToDb(peak);
  // The 1 keeps an empty sound from dividing zero by zero; it comes out as -200 dB.
  levels.rmsDb = ToDb(std::sqrt(sum / std::max<size_t>(1, pcm.samples.size())));
  // Dividing by the channel count gives a mean per channel. A 440 Hz sine crosses zero about 880
  // times a second, in mono and stereo alike.
  levels.crossingsPerSecond = crossings / std::max(1e-9, pcm.seconds() * pcm.channels);
  // For a sound shorter than one frame this wraps around, but the loop's condition then keeps
  // `last` from being used.
  const size_t last = pcm.samples.size() - channels;
  for (size_t c = 0; c < channels && pcm.samples.size() >= channels; ++c) {
    levels.seam = std::max(levels.seam, static_cast<double>(std::abs(pcm.samples[last + c] - pcm.samples[c])));
  }
  return levels;
}

// Status 2 marks a wrong command line, apart from the 1 that main returns when its work fails.
int Usage() {
  std::fprintf(stderr, "usage: render_sounds OUT_DIR [--assets DIR] [--rate HZ] [--threads N] [--stream FRAMES]\n");
  return 2;
}

// A track as a device gets it: one pass through the loop, then `blockFrames` at a time.
std::optional<engine::synth::Pcm> StreamMusic(const engine::synth::Recipe& recipe,
                                              const engine::synth::RenderOptions& options, size_t blockFrames,
                                              std::string* error) {
  std::optional<engine::synth::LoopStart> start = engine::synth::PrepareLoop(recipe, options, error);
  if (!start) return std::nullopt;
  engine::synth::Pcm pcm;
  // Rate, channels and length are copied out here because `start` is moved into the stream further
  // down. The buffer holds one loop of interleaved samples: 48000 frames in stereo make 96000.
  pcm.sampleRate = start->plan.sampleRate;
  pcm.channels = start->channels;
  pcm.samples.resize(start->plan.loopFrames * static_cast<size_t>(pcm.channels));
  engine::synth::LoopStream stream(std::make_shared<const engine::synth::Recipe>(recipe),
                                   std::make_shared<const engine::synth::LoopStart>(std::move(*start)));
  for (size_t frame = 0; frame < pcm.frames();)
    frame += stream.Read(pcm.samples.data() + frame * static_cast<size_t>(pcm.channels), blockFrames);
  return pcm;
}

}  // namespace

int main(int argc, char** argv) {
  // An option where the folder belongs (--help among them) is not a folder to fill.
  if (argc < 2 || argv[1][0] == '-') return Usage();
  std::filesystem::path outDir = argv[1];
  std::filesystem::path assets = std::filesystem::path(ZINDRA_ASSETS_DIR) / "sounds";
  engine::synth::RenderOptions options;
  // 0 means no streaming, which is why the option below accepts only a number above 0: "--stream
  // 0" ends in the usage text.
  size_t streamFrames = 0;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    // Each option needs a value after it; a trailing "--assets" matches no branch and falls
    // through to the usage text.
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--rate" && i + 1 < argc) {
      options.sampleRate = std::atoi(argv[++i]);
    } else if (arg == "--threads" && i + 1 < argc) {
      options.threads = std::atoi(argv[++i]);
    } else if (arg == "--stream" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      streamFrames = static_cast<size_t>(std::atoi(argv[++i]));
    } else {
      return Usage();
    }
  }

  engine::synth::RecipeBook book;
  std::vector<std::string> errors;
  // A failed load does not end the program: the recipes in the book are still rendered, and `ok`
  // carries the failure to the exit status.
  bool ok = book.LoadFolder(assets, &errors);
  for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "error: %s: %s\n", outDir.string().c_str(), ec.message().c_str());
    return 1;
  }

  std::printf("%-16s %-6s %3s %9s %8s %8s %9s %8s\n", "name", "kind", "ch", "seconds", "peak dB", "rms dB", "zc/s",
              "seam");
  double renderSeconds = 0.0;
  for (const std::string& name : book.names()) {
    std::string error;
    auto begin = std::chrono::steady_clock::now();
    const engine::synth::Recipe& recipe = *book.Find(name);
    // Only looping recipes are streamed; an effect is rendered whole even with --stream.
    std::optional<engine::synth::Pcm> pcm = streamFrames > 0 && recipe.loops()
                                                ? StreamMusic(recipe, options, streamFrames, &error)
                                                : engine::synth::Render(recipe, options, &error);
    // Covers the synthesis alone, not the writing of the file or the measuring, so the total at
    // the end compares rendering speed.
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!pcm) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      // One failing sound doesn't keep the others from being rendered, but the exit status becomes
      // 1.
      ok = false;
      continue;
    }
    auto clip = engine::AudioClip::FromInterleaved(name, pcm->samples, pcm->channels, pcm->sampleRate);
    if (!clip || !clip->WriteWavFile((outDir / (name + ".wav")).string(), &error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      ok = false;
      continue;
    }
    Levels levels = Measure(*pcm);
    const bool loops = recipe.loops();
    // The seam is shown for music only, as an effect doesn't run from its end back to its start.
    // to_string writes six decimals, so eight characters hold a value like 0.001234 whole and fill
    // the column.
    std::printf("%-16s %-6s %3d %9.3f %8.2f %8.2f %9.0f %8s\n", name.c_str(), loops ? "music" : "effect", pcm->channels,
                pcm->seconds(), levels.peakDb, levels.rmsDb, levels.crossingsPerSecond,
                loops ? std::to_string(levels.seam).substr(0, 8).c_str() : "-");
  }
  std::printf("rendered %zu sounds at %d Hz in %.3f s\n", book.names().size(), options.sampleRate, renderSeconds);
  return ok ? 0 : 1;
}
