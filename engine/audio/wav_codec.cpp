/*
 * Writes clips as 16-bit PCM WAV and reads WAV files of 16-bit PCM or 32-bit float into clips.
 * Numbers pass through the Get and Put helpers byte by byte, lowest byte first, so the alignment
 * of the input does not matter. Decode walks the chunks up to the sample data, checks the format,
 * then converts the samples; a file it refuses gives a null clip and a message.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace engine::wav {

namespace {

// Encoding numbers of the format chunk; a file with another one, the extensible form included, is
// refused.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}
// Byte by byte: GCC 12 misreads a 4-byte range insert into an empty vector as an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  // Widened before shifting: p[3] << 24 as an int could run into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
bool TagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  uint16_t encoding = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};

ClipLoad Fail(std::string message) { return {nullptr, std::move(message)}; }

}  // namespace

bool LooksLikeWav(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && TagIs(bytes.data(), "RIFF") && TagIs(bytes.data() + 8, "WAVE");
}

std::vector<uint8_t> Encode(const AudioClip& clip) {
  const auto& samples = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // Two bytes a sample keep the chunk's length even, so no padding byte is needed.
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

ClipLoad Decode(std::string name, std::span<const uint8_t> bytes) {
  if (!LooksLikeWav(bytes)) return Fail("not a RIFF/WAVE file");
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t available = bytes.size() - pos - 8;
    // Writers that stream sometimes leave the size unset; take what is really there.
    const size_t size = std::min<size_t>(Get32(chunk + 4), available);
    const uint8_t* body = chunk + 8;
    if (TagIs(chunk, "fmt ")) {
      if (size < 16) return Fail("WAV format chunk too short");
      // Bytes 8 to 13, the byte rate and frame size, are skipped; the frame size is worked out
      // below from the channels and encoding.
      format = Format{Get16(body), Get16(body + 2), Get32(body + 4), Get16(body + 14)};
    } else if (TagIs(chunk, "data")) {
      data = std::span<const uint8_t>(body, size);
      haveData = true;
      // The walk ends here, so a format chunk has to come before the data to be seen.
      break;
    }
    pos += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return Fail("WAV file has no format chunk");
  if (!haveData) return Fail("WAV file has no data chunk");
  if (format->channels != 1 && format->channels != 2)
    return Fail("WAV file has " + std::to_string(format->channels) + " channels; only mono and stereo are supported");
  // Compared while unsigned: a value above the int range could turn negative in the cast below and
  // slip under the upper limit.
  if (format->sampleRate < static_cast<uint32_t>(AudioClip::kMinSampleRate) ||
      format->sampleRate > static_cast<uint32_t>(AudioClip::kMaxSampleRate))
    return Fail("WAV sample rate out of range");
  const int rate = static_cast<int>(format->sampleRate);

  if (format->encoding == kFormatPcm && format->bitsPerSample == 16) {
    const size_t frameBytes = 2u * format->channels;
    // Whole frames only: 10 bytes of stereo give 10 / 4 = 2 frames, so 4 samples, and the last 2
    // bytes are dropped.
    const size_t count = data.size() / frameBytes * format->channels;
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) pcm[i] = static_cast<int16_t>(Get16(data.data() + 2 * i));
    return {AudioClip::FromPcm16(std::move(name), std::move(pcm), format->channels, rate), {}};
  }
  if (format->encoding == kFormatFloat && format->bitsPerSample == 32) {
    const size_t frameBytes = 4u * format->channels;
    const size_t count = data.size() / frameBytes * format->channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
      uint32_t bits = Get32(data.data() + 4 * i);
      // The bits are copied as they are; assigning the integer would convert its numeric value
      // instead.
      std::memcpy(&samples[i], &bits, 4);
    }
    return {AudioClip::FromInterleaved(std::move(name), samples, format->channels, rate), {}};
  }
  return Fail("unsupported WAV encoding (16-bit PCM and 32-bit float are supported)");
}

}  // namespace engine::wav
