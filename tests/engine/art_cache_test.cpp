/*
 * Exercises an on-disk cache of painted pictures by storing small generated images and loading
 * them back through ArtCache. The fixture gives each test its own folder and cache, and gathers
 * warnings in logs_, so a test can check both what came back and whether the cache stayed silent.
 * An entry is found by key, version and size; when none fits, LoadOrPaint calls the painter and
 * stores its result. Several tests go behind the cache and overwrite or rename the file named by
 * FileFor, to check what Load then makes of it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/art_cache.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A picture whose every byte depends on its place and on `seed`.
Image Picture(int width, int height, int seed) {
  // The cast keeps the low eight bits: byte 10 with seed 1 is 310 + 7 = 317, stored as 61.
  // Neighbouring seeds differ by 7 at every byte of pictures of the same size.
  Image image(width, height);
  for (size_t i = 0; i < image.bytes().size(); ++i) image.bytes()[i] = static_cast<uint8_t>(i * 31 + seed * 7);
  return image;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, closed at the end of the statement, so the bytes are there for the
// next Load. It creates no directories: the parent folder must exist already.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The entry with the little-endian 32-bit field at `at` set to `v`.
std::string Patched(std::string bytes, size_t at, uint32_t v) {
  // Lowest byte first: 100000 is 0x000186A0 and is written as A0 86 01 00. There is no bounds
  // check, so `bytes` must hold at least at + 4 bytes.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

class ArtCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to take it away before the fixture is
    // destroyed. Lines below Warning are dropped, which lets a test read an empty logs_ as no
    // complaint.
    Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level >= Log::Level::Warning) logs_.emplace_back(line);
    });
  }
  void TearDown() override { Log::SetSink(nullptr); }

  zindra::testing::TempFolder folder_{"zindra-art-cache"};
  ArtCache cache_{folder_ / "painted"};
  std::vector<std::string> logs_;
};

TEST_F(ArtCacheTest, AKeptPictureComesBackBitForBitOnlyForItsKeyVersionAndSize) {
  const Image kept = Picture(5, 3, 1);
  ASSERT_TRUE(cache_.Store("board/ball/body/Red", 4, kept));
  struct Case {
    const char* what;
    const char* key;
    uint32_t version;
    int width, height;
    bool found;
  } cases[] = {
      {"the same key, version and size", "board/ball/body/Red", 4, 5, 3, true},
      {"any size", "board/ball/body/Red", 4, 0, 0, true},
      {"painters of another version", "board/ball/body/Red", 5, 5, 3, false},
      {"an older version", "board/ball/body/Red", 3, 5, 3, false},
      {"another width", "board/ball/body/Red", 4, 6, 3, false},
      {"another height", "board/ball/body/Red", 4, 5, 4, false},
      {"another key", "board/ball/body/Blue", 4, 5, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Image> loaded = cache_.Load(c.key, c.version, c.width, c.height);
    ASSERT_EQ(loaded.has_value(), c.found);
    if (loaded) {
      EXPECT_EQ(loaded->width(), 5);
      EXPECT_EQ(loaded->height(), 3);
      EXPECT_EQ(loaded->bytes(), kept.bytes());
    }
  }
  EXPECT_TRUE(logs_.empty()) << "a picture of another version or size is merely not kept yet: " << logs_[0];
}

TEST_F(ArtCacheTest, AnEntryOfAnotherKeyUnderTheFileNameIsNotTakenForIt) {
  ASSERT_TRUE(cache_.Store("backdrop/Background_Lake", 1, Picture(4, 4, 2)));
  fs::create_directories(cache_.FileFor("backdrop/Background_Meadow").parent_path());
  // Moving the file puts a whole, undamaged entry with the lake's key under the meadow's name.
  // Load has to compare the key inside the entry, and a difference counts as a plain miss, without
  // a warning.
  fs::rename(cache_.FileFor("backdrop/Background_Lake"), cache_.FileFor("backdrop/Background_Meadow"));
  EXPECT_FALSE(cache_.Load("backdrop/Background_Meadow", 1, 4, 4));
  EXPECT_TRUE(logs_.empty());
}

// What is on disk is outside data: whatever is wrong with it, nothing is taken from it, the
// log says which file and why, and the picture is painted again and replaces it.
TEST_F(ArtCacheTest, DamagedEntriesAreRefusedWithAReasonAndPaintedAgain) {
  const std::string key = "board/cannon/lotus";
  const Image painted = Picture(7, 6, 3);
  const std::string good = EncodeArtEntry(key, 1, painted);
  struct Case {
    const char* what;
    // Gets a copy of the good entry and returns what is written in its place. A claim of 100000 by
    // 100000 is 10,000,000,000 pixels, more than 32 bits can count, and a key length of 0xFFFFFFFF
    // wraps as soon as 32-bit arithmetic adds to it, so the size checks must not overflow.
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"an empty file", [](std::string) { return std::string(); }},
      {"cut inside the header", [](std::string b) { return b.substr(0, 20); }},
      {"cut inside the key", [](std::string b) { return b.substr(0, 36); }},
      {"cut inside the pixels", [](std::string b) { return b.substr(0, b.size() - 5); }},
      {"bytes after the pixels", [](std::string b) { return b + "more"; }},
      {"one pixel changed",
       [](std::string b) {
         // One flipped bit leaves the length and the header as they were, so only a check over the
         // content can notice it.
         b.back() ^= 0x10;
         return b;
       }},
      {"not an entry at all", [](std::string) { return std::string("\x89PNG\r\n\x1a\n and something else"); }},
      {"an entry format from the future", [](std::string b) { return Patched(b, 4, 2); }},
      {"a header claiming a picture larger than any texture",
       [](std::string b) { return Patched(Patched(b, 12, 100000), 16, 100000); }},
      {"a header claiming no pixels", [](std::string b) { return Patched(b, 12, 0); }},
      {"a header claiming a key longer than the file", [](std::string b) { return Patched(b, 20, 0xFFFFFFFFu); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs_.clear();
    // Storing first makes the folder, which WriteBytes cannot do; the good file is then
    // overwritten with the damaged one.
    ASSERT_TRUE(cache_.Store(key, 1, painted));
    WriteBytes(cache_.FileFor(key), c.damage(good));
    int paintings = 0;
    const Image got = cache_.LoadOrPaint(key, 1, 7, 6, [&] {
      ++paintings;
      return painted;
    });
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(got.bytes(), painted.bytes());
    // Counted per case, hence the clear at the top of the loop; saving the fresh picture over the
    // damaged file must add no second warning.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(cache_.FileFor(key).string()), std::string::npos) << logs_[0];
    EXPECT_EQ(ReadBytes(cache_.FileFor(key)), good) << "painted again, the entry is whole again";
  }
}

// Two runs of the game painting the same picture at once: each entry is written whole
// beside the real one and renamed over it, so a reader meets one of the two, never a mix.
TEST_F(ArtCacheTest, TwoWritersOfOneEntryLeaveOneWholeEntry) {
  const std::string key = "job/splash";
  const Image a = Picture(64, 48, 4), b = Picture(64, 48, 5);
  std::atomic<bool> writing{true};
  std::atomic<int> failures{0}, mixed{0}, read{0};
  auto writer = [&](const Image& image) {
    for (int i = 0; i < 150; ++i)
      if (!cache_.Store(key, 1, image)) ++failures;
  };
  std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
  std::thread reader([&] {
    while (writing) {
      if (std::optional<Image> got = cache_.Load(key, 1, 64, 48)) {
        ++read;
        // Seeds 4 and 5 differ at every byte (the first is 28 in one and 35 in the other), so a
        // picture joined from both equals neither.
        if (got->bytes() != a.bytes() && got->bytes() != b.bytes()) ++mixed;
      }
    }
  });
  first.join();
  second.join();
  // Cleared only after both writers are joined, so the reader keeps loading for as long as entries
  // are being replaced.
  writing = false;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(mixed, 0);
  // Without at least one successful load, a count of zero mixed pictures would prove nothing.
  EXPECT_GT(read, 0);
  std::optional<Image> last = cache_.Load(key, 1, 64, 48);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->bytes() == a.bytes() || last->bytes() == b.bytes());
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(cache_.folder())) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{cache_.FileFor(key).filename().string()}) << "no temporary file left";
  EXPECT_TRUE(logs_.empty());
}

TEST_F(ArtCacheTest, AFolderThatCannotBeWrittenIsLoggedOnceAndThePicturesArePaintedAllTheSame) {
  // A plain file where the data folder should be: nothing can be made there, even as root.
  WriteBytes(folder_ / "blocked", "x");
  const ArtCache cache(folder_ / "blocked" / "painted");
  // Store fails in each round and LoadOrPaint has nowhere to save either, yet one warning is
  // expected for them all. The seed changes per round, so a picture held over from an earlier one
  // would be noticed.
  for (int k = 0; k < 3; ++k) {
    const Image painted = Picture(3, 3, k);
    EXPECT_FALSE(cache.Store("ui/star", 1, painted));
    EXPECT_EQ(cache.LoadOrPaint("ui/panel", 1, 3, 3, [&] { return painted; }).bytes(), painted.bytes());
  }
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("blocked"), std::string::npos) << logs_[0];
}

TEST_F(ArtCacheTest, EveryKeyHasAFileOfItsOwnInsideTheFolder) {
  // Near twins that a careless mapping to file names would merge, paths that would lead out of the
  // folder, an empty key, and two long keys that agree in their first 400 characters, so cutting
  // names short would make them collide.
  const std::string keys[] = {"board/ball/body/Red",
                              "board/ball-body/Red",
                              "board/ball/body/Red ",
                              "../../etc/passwd",
                              "/etc/passwd",
                              "..",
                              "",
                              "job/map 5236.000000 1234.000000 -140.000000",
                              std::string(400, 'x'),
                              std::string(400, 'x') + "y"};
  std::set<fs::path> files;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const fs::path file = cache_.FileFor(key);
    EXPECT_EQ(file.parent_path(), cache_.folder());
    EXPECT_EQ(file.filename().string().find('/'), std::string::npos);
    files.insert(file);
    ASSERT_TRUE(cache_.Store(key, 1, Picture(2, 2, static_cast<int>(files.size()))));
  }
  EXPECT_EQ(files.size(), std::size(keys));
  // Loaded only after all ten are stored: had two keys shared a file, the later one would have
  // replaced the earlier.
  for (const std::string& key : keys) EXPECT_TRUE(cache_.Load(key, 1, 2, 2)) << key;
}

// The build's own pictures are read after the player's folder and never written.
TEST_F(ArtCacheTest, ShippedPicturesAreReadWhenTheFolderHasNoneAndNeverWritten) {
  const fs::path shippedFolder = folder_ / "shipped";
  ArtCache build(shippedFolder);
  ASSERT_TRUE(build.Store("board/ball", 3, Picture(4, 2, 1)));
  ASSERT_TRUE(build.Store("board/star", 3, Picture(2, 2, 2)));
  const std::string shippedBall = ReadBytes(build.FileFor("board/ball"));
  ArtCache game(folder_ / "player", shippedFolder);

  EXPECT_EQ(game.Load("board/ball", 3, 4, 2)->bytes(), Picture(4, 2, 1).bytes()) << "from the shipped folder";
  EXPECT_FALSE(game.Load("board/ball", 4, 4, 2)) << "of another version";
  EXPECT_FALSE(fs::exists(game.FileFor("board/ball"))) << "a shipped picture is not copied";

  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    return Picture(4, 2, 9);
  };
  EXPECT_EQ(game.LoadOrPaint("board/ball", 4, 4, 2, paint).bytes(), Picture(4, 2, 9).bytes());
  EXPECT_EQ(paints, 1) << "a stale shipped picture is painted again";
  EXPECT_EQ(ReadBytes(build.FileFor("board/ball")), shippedBall) << "and kept in the player's folder only";
  EXPECT_EQ(game.Load("board/ball", 4, 4, 2)->bytes(), Picture(4, 2, 9).bytes());

  ASSERT_TRUE(game.Store("board/star", 3, Picture(2, 2, 5)));
  EXPECT_EQ(game.Load("board/star", 3, 2, 2)->bytes(), Picture(2, 2, 5).bytes()) << "the player's folder first";
  WriteBytes(game.FileFor("board/star"), "damaged");
  EXPECT_EQ(game.Load("board/star", 3, 2, 2)->bytes(), Picture(2, 2, 2).bytes()) << "a damaged one falls back";
  // The one warning is for the damaged file; the version mismatches above were plain misses and
  // logged nothing.
  EXPECT_TRUE(logs_.size() == 1 && logs_[0].find("cannot be used") != std::string::npos);
}

TEST_F(ArtCacheTest, TheCurrentCacheKeepsNothingUntilOneIsGivenAndOutlivesItsHolders) {
  // Current() can be dereferenced even when no cache is set: it then gives one without a folder,
  // whose Store reports success while keeping nothing.
  EXPECT_TRUE(ArtCache::Current()->folder().empty());
  EXPECT_TRUE(ArtCache::Current()->Store("ui/star", 1, Picture(2, 2, 1)));
  EXPECT_FALSE(ArtCache::Current()->Load("ui/star", 1, 2, 2));

  ArtCache::SetCurrent(std::make_shared<ArtCache>(folder_ / "given"));
  std::shared_ptr<const ArtCache> held = ArtCache::Current();
  // Puts the process-wide cache back to the one that keeps nothing; from here on only `held` keeps
  // the given cache alive.
  ArtCache::SetCurrent(nullptr);
  EXPECT_TRUE(ArtCache::Current()->folder().empty());
  // A worker that took the cache before the program let it go still writes through it.
  EXPECT_TRUE(held->Store("ui/star", 1, Picture(2, 2, 1)));
  EXPECT_TRUE(held->Load("ui/star", 1, 2, 2));
}

}  // namespace
}  // namespace engine
