/*
 * Turns outside bytes into clips, and clips into WAV files. LoadFile reads a file within a size
 * limit and passes its bytes to Decode, which picks a decoder by how they begin. Failures come
 * back as text in the result, and LoadFile puts the path in front.
 */
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_codec.h"
#include "engine/storage/file_io.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

// Five minutes of stereo 16-bit WAV at 48 kHz; our clips are seconds long.
constexpr size_t kMaxClipFileBytes = 64u << 20;

bool LooksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
}

ClipLoad DecodeOgg(std::string name, std::span<const uint8_t> bytes) {
  // The decoder takes its length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return {nullptr, "Ogg file too large"};
  int channels = 0, rate = 0;
  short* raw = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &raw);
  // The decoder allocates the samples with malloc and leaves them to the caller. Taking ownership
  // before the checks frees them on every return.
  std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
  if (frames < 0 || !raw) return {nullptr, "not a valid Ogg Vorbis stream"};
  // FromPcm16 would refuse these shapes too, but with a null clip and no reason for the caller.
  if (channels != 1 && channels != 2)
    return {nullptr, "Ogg stream has " + std::to_string(channels) + " channels; only mono and stereo are supported"};
  if (rate < AudioClip::kMinSampleRate || rate > AudioClip::kMaxSampleRate)
    return {nullptr, "Ogg sample rate out of range"};
  // The decoder counts frames per channel: 1000 stereo frames are 2000 values.
  std::vector<int16_t> pcm(raw, raw + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  return {AudioClip::FromPcm16(std::move(name), std::move(pcm), channels, rate), {}};
}

}  // namespace

ClipLoad AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
  if (LooksLikeOgg(bytes)) return DecodeOgg(std::move(name), bytes);
  if (wav::LooksLikeWav(bytes)) return wav::Decode(std::move(name), bytes);
  return {nullptr, "neither Ogg Vorbis nor WAV data"};
}

ClipLoad AudioClip::LoadFile(const std::string& path) {
  FileRead read = ReadSmallFile(path, kMaxClipFileBytes);
  if (read.status != FileRead::Status::Read) return {nullptr, "cannot open " + path + ": " + read.why()};
  const auto* data = reinterpret_cast<const uint8_t*>(read.bytes.data());
  ClipLoad load = Decode(std::filesystem::path(path).stem().string(), std::span<const uint8_t>(data, read.bytes.size()));
  if (!load) load.error = path + ": " + load.error;
  return load;
}

std::vector<uint8_t> AudioClip::EncodeWav() const { return wav::Encode(*this); }

bool AudioClip::WriteWavFile(const std::string& path, std::string* error) const {
  const std::vector<uint8_t> bytes = EncodeWav();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below also sees an error that shows up
  // only then. A failed open leaves the stream in a failed state and is caught there as well.
  out.close();
  if (out) return true;
  if (error) *error = "cannot write " + path;
  return false;
}

}  // namespace engine
