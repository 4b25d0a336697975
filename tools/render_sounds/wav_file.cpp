/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go. The Put helpers append to the byte vector with the lowest byte first, whatever the byte
 * order of the machine.
 */
#include "tools/render_sounds/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}

// Copies exactly four characters and no terminator, so `tag` must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& path, const engine::synth::Pcm& pcm, std::string* error) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(pcm.channels);
  const uint32_t rate = static_cast<uint32_t>(pcm.sampleRate);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts the bytes after this field: 100 samples make 200 data bytes, 236 here and a file of
  // 244.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // integer PCM
  Put16(bytes, channels);
  Put32(bytes, rate);
  Put32(bytes, rate * channels * 2);
  Put16(bytes, static_cast<uint16_t>(channels * 2));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : pcm.samples) {
    // NaN would pass through clamp unchanged and has no integer value, so it becomes silence, as
    // do infinities. 1.0 maps to 32767 and -1.0 to -32767.
    float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    if (error != nullptr) *error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}
