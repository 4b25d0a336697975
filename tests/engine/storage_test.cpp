/*
 * Exercises SettingsStore, ReadSmallFile and DefaultDataFolder against the real file system and
 * environment. The fixture gives each of its tests a fresh folder, a settings path inside it and a
 * list of the warnings logged. Those tests mostly follow one path: put something at the settings
 * path or save through a store, open another store there, then check the load result, the entries,
 * the files left behind and the log. Two of them fork a child as a second writer, one of which is
 * killed while saving. The Decode tests work on text in memory and need no folder, and the last
 * test changes environment variables and puts them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/settings_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a caller that looks for an ending or
// for exact bytes also notices a file that is absent.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before a store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Comparing with == would not do here: NaN is unequal to itself, and -0.0f equals 0.0f although
// the sign bit differs.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each test gets its own folder, so leftovers counted by FilesWith and numbered copies such as
// "unreadable-1" come from that test alone.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/zindra-storage-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Only the path is set; nothing is created there, so a store opened first thing in a test
    // finds no file.
    file_ = dir_ / SettingsStore::kFileName;
    // The sink holds `this`, so it must be taken out again before the fixture is destroyed.
    Log::SetSink([this](Log::Level level, std::string_view line) {
      // Lines below Warning are dropped. That lets tests demand an empty list, or exactly one
      // line, whatever else is logged at lower levels.
      if (level >= Log::Level::Warning) logs_.emplace_back(line);
    });
  }
  void TearDown() override {
    // Unhooked before the cleanup, so nothing logged later can reach the logs_ of a fixture that
    // is gone.
    Log::SetSink(nullptr);
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup does not turn into a
    // test failure.
    fs::remove_all(dir_, ec);
  }

  // File names in `folder` containing `mark`, sorted.
  static std::vector<std::string> FilesWith(const fs::path& folder, std::string_view mark) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (name.find(mark) != std::string::npos) names.push_back(name);
    }
    // A directory iterator gives no particular order; sorting lets callers compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> logs_;
};

// Writes with one store and reads with a second one, so the values must have passed through the
// file and not just through memory.
TEST_F(SettingsStoreTest, EveryTypeRoundTripsThroughTheFileBitForBit) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"neg", -7}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
  // Values that a decimal text format easily loses: fractions with no exact binary form, the
  // smallest denormal, the sign of zero, and infinities and NaN, for which JSON has no number.
  const std::vector<std::pair<std::string, float>> floats = {{"tenth", 0.1f},
                                                             {"third", 1.0f / 3.0f},
                                                             {"tiny", std::numeric_limits<float>::denorm_min()},
                                                             {"huge", -FLT_MAX},
                                                             {"negzero", -0.0f},
                                                             {"inf", std::numeric_limits<float>::infinity()},
                                                             {"ninf", -std::numeric_limits<float>::infinity()},
                                                             {"nan", std::numeric_limits<float>::quiet_NaN()}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"quotes", "say \"hi\"\\ \n\t\x01 end"},
      {"unicode", "Zindra \xE2\x9C\xA8 \xC3\xA9t\xC3\xA9"},
      {"long", std::string(100000, 'x')},
      {"key with spaces and \xC3\xA9", "v"}};

  SettingsStore store(file_);
  EXPECT_EQ(store.lastLoad(), SettingsStore::LoadResult::NoFile);
  for (const auto& [k, v] : ints) store.SetInt("i." + k, v);
  for (const auto& [k, v] : floats) store.SetFloat("f." + k, v);
  for (const auto& [k, v] : strings) store.SetString("s." + k, v);
  // A key set and removed before the save must leave no trace in the file.
  store.SetInt("deleted", 1);
  store.DeleteKey("deleted");
  ASSERT_TRUE(store.Save());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logs_.empty()) << logs_.front();

  SettingsStore reread(file_);
  EXPECT_EQ(reread.lastLoad(), SettingsStore::LoadResult::Loaded);
  EXPECT_EQ(reread.keys(), store.keys());
  EXPECT_FALSE(reread.HasKey("deleted"));
  // The fallbacks 12345 and "fallback" are not among the values saved, so a lost entry cannot pass
  // as a correct one.
  for (const auto& [k, v] : ints) EXPECT_EQ(reread.GetInt("i." + k, 12345), v) << k;
  for (const auto& [k, v] : floats) EXPECT_TRUE(SameBits(reread.GetFloat("f." + k, 12345.0f), v)) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(reread.GetString("s." + k, "fallback"), v) << k;

  // The documented layout, so a person or another tool can read the file.
  const auto doc = nlohmann::json::parse(ReadBytes(file_));
  EXPECT_EQ(doc["version"], 1);
  // A braced list of pairs that start with a string builds a JSON object, so this compares the
  // whole entry: an extra field beside "t" and "v" would fail too.
  EXPECT_EQ(doc["entries"]["i.neg"], (nlohmann::json{{"t", "i"}, {"v", -7}}));
  EXPECT_EQ(doc["entries"]["s.empty"], (nlohmann::json{{"t", "s"}, {"v", ""}}));
  // Infinity is kept as the text "inf" under the float type, which is how it gets through JSON.
  EXPECT_EQ(doc["entries"]["f.inf"], (nlohmann::json{{"t", "f"}, {"v", "inf"}}));
}

TEST_F(SettingsStoreTest, ValuesSavedByAnotherProcessAreRead) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status only. It leaves with _exit, which skips destructors
  // and exit handlers, so it does not go on to run the parent's tests or remove the folder they
  // share.
  if (child == 0) {
    SettingsStore store(file_);
    store.SetInt("level", 42);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "from the child");
    ::_exit(store.Save() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to read, hence the WIFEXITED check first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not save";

  SettingsStore store(file_);
  EXPECT_EQ(store.GetInt("level"), 42);
  // 0.25 is an exact power of two, so plain equality is enough here.
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("name"), "from the child");
}

// Kills a child at some moment of an endless run of saves, then checks that the file holds one
// whole version: counter, payload and half must all belong together.
TEST_F(SettingsStoreTest, KillDuringSavesLeavesOneCompleteVersion) {
  // Each version's payload is derived from its counter, so a mix of two versions shows.
  auto payloadFor = [](int counter) {
    // The letter and the trailing digits both depend on the counter: 27 gives 65536 times 'b' (27
    // % 26 = 1) followed by "27". The size makes a write long enough for a reader or the kill to
    // land inside it.
    return std::string(64 * 1024, static_cast<char>('a' + counter % 26)) + std::to_string(counter);
  };

  for (int round = 0; round < 6; ++round) {
    // The pipe carries one byte from the child once its first save is done, so the parent does not
    // look for a file that does not exist yet.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SettingsStore store(file_);
      // Each round counts from its own million, such as 2000000 in round 2, so a counter below
      // that start shows that the file still holds an earlier round's data.
      for (int counter = round * 1000000;; ++counter) {
        store.SetInt("counter", counter);
        store.SetFloat("half", static_cast<float>(counter) / 2.0f);
        store.SetString("payload", payloadFor(counter));
        if (!store.Save()) ::_exit(1);
        // Written for the first counter only; later saves run without any contact with the parent.
        if (counter == round * 1000000 && ::write(ready[1], "!", 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end by now. If the child dies before its first save, the
    // pipe has no writer left and read returns 0 instead of waiting for good.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never saved";
    ::close(ready[0]);
    // While the child saves, a reader must only ever see a whole file (a torn one lacks the
    // closing brace); reading also lets the kill land at a different moment each round.
    int tornReads = 0;
    // From 100 reads in the first round up to 350 in the last, so the kill comes after a different
    // number of saves.
    for (int poll = 0; poll < 100 + 50 * round; ++poll) {
      // An absent file reads as an empty string and is counted as well, so the name may not vanish
      // even for a moment between two versions.
      if (!ReadBytes(file_).ends_with("}\n")) ++tornReads;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child leaves its loop by itself only when a save or the pipe write fails, so death by
    // signal shows that its saves had worked until the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving on its own";
    EXPECT_EQ(tornReads, 0) << "round " << round;

    // A temporary file a killed writer may leave is cleared on open; plant one to be sure.
    WriteBytes(dir_ / "settings.json.tmp-Ab12Cd", "{ torn");
    SettingsStore store(file_);
    ASSERT_EQ(store.lastLoad(), SettingsStore::LoadResult::Loaded) << "round " << round;
    // The fallback -1 is below every round's start, so a lost counter fails the next check.
    const int counter = store.GetInt("counter", -1);
    EXPECT_GE(counter, round * 1000000);
    // The payload is built again from the counter that was read. A file mixed from versions 5 and
    // 6 would have the wrong letter or the wrong digits.
    EXPECT_EQ(store.GetString("payload"), payloadFor(counter)) << "round " << round;
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
    EXPECT_TRUE(FilesWith(dir_, ".unreadable-").empty());
    EXPECT_TRUE(FilesWith(dir_, ".tmp-").empty());
  }
  // Covers all rounds: neither the planted temporary file nor the killed writers may cause a
  // warning on open.
  EXPECT_TRUE(logs_.empty()) << logs_.front();
}

// A file the store cannot use is renamed, not deleted or overwritten, and the user's bytes stay
// available under the new name.
TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The cases go from bytes that are not JSON, through valid JSON of the wrong shape or version,
  // to nesting deep enough to exhaust the stack of a parser that recursed without a limit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage bytes", std::string("\x00\xff\xfe garbage \x7f", 14)},
      {"empty file", ""},
      {"truncated", R"({"version":1,"entries":{"music":{"t":"i","v":)"},
      {"invalid UTF-8 inside", "{\"version\":1,\"entries\":{\"k\":{\"t\":\"s\",\"v\":\"\xff\"}}}"},
      {"array", R"([{"version":1}])"},
      {"bare string", R"("settings")"},
      {"no version", R"({"entries":{}})"},
      {"newer version", R"({"version":2,"entries":{}})"},
      {"version as text", R"({"version":"1","entries":{}})"},
      {"entries as array", R"({"version":1,"entries":[]})"},
      {"no entries", R"({"version":1})"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [name, bytes] = cases[i];
    // A folder per case keeps the number in the copy's name at 1; in a shared folder the second
    // case would get "unreadable-2".
    const fs::path folder = dir_ / std::to_string(i);
    fs::create_directory(folder);
    const fs::path file = folder / SettingsStore::kFileName;
    WriteBytes(file, bytes);
    // Cleared for each case, so the count below is for this file alone.
    logs_.clear();

    SettingsStore store(file);
    EXPECT_EQ(store.lastLoad(), SettingsStore::LoadResult::KeptAside) << name;
    EXPECT_TRUE(store.keys().empty()) << name;
    // The settings name must be free again, ready for the next save.
    EXPECT_FALSE(fs::exists(file)) << name;
    const fs::path aside = folder / "settings.json.unreadable-1";
    EXPECT_EQ(ReadBytes(aside), bytes) << name << ": the kept copy holds the original bytes";
    ASSERT_EQ(logs_.size(), 1u) << name;
    // The single log line has to give the full path of the copy, since that is how someone finds
    // the old settings.
    EXPECT_NE(logs_[0].find(aside.string()), std::string::npos) << logs_[0];
  }
}

// Something at the settings file's place that is not a file. Each read below returns at
// once or not at all: a FIFO opened for reading waits for a writer that never comes here,
// which would show as the test's time-out.
enum class Oddity { Fifo, Folder, LinkToFifo, Socket };

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, and
// the calling test goes on with its own checks.
void MakeOddity(Oddity kind, const fs::path& at) {
  switch (kind) {
    case Oddity::Fifo:
      ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
      break;
    case Oddity::Folder:
      fs::create_directory(at);
      // Gives the folder some content, so a test can tell whether it was moved whole.
      fs::create_directory(at / "inside");
      break;
    case Oddity::LinkToFifo: {
      fs::path target = at;
      // The += of a path appends to the name without a separator: "odd-2" becomes "odd-2.fifo"
      // beside it, where /= would give a path below it.
      target += ".fifo";
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0) << target;
      // The link holds a bare file name, which is resolved in the link's own folder, so it still
      // leads to the FIFO after being renamed within that folder.
      fs::create_symlink(target.filename(), at);
      break;
    }
    case Oddity::Socket: {
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // Strictly less, because strcpy also writes the terminating NUL into sun_path.
      ASSERT_LT(at.string().size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, at.c_str());
      // bind is what creates the socket file; neither listen nor a connection is needed for that.
      EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << at;
      ::close(fd);  // the socket file stays, with nobody listening
      break;
    }
  }
}

// ReadSmallFile has to judge by the kind of file before it reads, as reading first could block on
// a FIFO or never end on a device.
TEST_F(SettingsStoreTest, ReadSmallFileRefusesWhatIsNotARegularFileWithoutWaiting) {
  const struct {
    Oddity kind;
    const char* reason;
  } cases[] = {
      {Oddity::Fifo, "a FIFO, not a regular file"},
      {Oddity::Folder, "a folder, not a regular file"},
      {Oddity::LinkToFifo, "a FIFO, not a regular file"},
      {Oddity::Socket, "a socket, not a regular file"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path at = dir_ / ("odd-" + std::to_string(n++));
    MakeOddity(c.kind, at);
    // For the link the expected reason speaks of a FIFO: the reader judges what the link leads to,
    // not the link itself.
    FileRead read = ReadSmallFile(at, 1024);
    EXPECT_EQ(read.status, FileRead::Status::Unreadable) << c.reason;
    EXPECT_EQ(read.reason, c.reason);
    EXPECT_TRUE(read.bytes.empty());
  }
  FileRead device = ReadSmallFile("/dev/zero", 1024);
  EXPECT_EQ(device.status, FileRead::Status::Unreadable) << "an endless device is never read into memory";
  EXPECT_EQ(device.reason, "a character device, not a regular file");

  WriteBytes(file_, "twelve bytes");
  // The limit is inclusive: 12 bytes pass with a limit of 12 and are refused with 11.
  EXPECT_EQ(ReadSmallFile(file_, 12).bytes, "twelve bytes");
  EXPECT_EQ(ReadSmallFile(file_, 11).reason, "larger than 11 bytes");
  EXPECT_EQ(ReadSmallFile(dir_ / "none", 12).why(), "no such file");
  // Files of /proc say they are empty, yet hold text: the reader goes by what read() gives.
  FileRead proc = ReadSmallFile("/proc/self/status", 64 * 1024);
  EXPECT_EQ(proc.status, FileRead::Status::Read) << proc.reason;
  EXPECT_NE(proc.bytes.find("Name:"), std::string::npos);
}

// Unlike an ordinary bad file, these cannot be checked by their bytes, so the test compares the
// kind of thing found under the new name.
TEST_F(SettingsStoreTest, SomethingThatIsNotAFileIsMovedAsideUnopenedAndTheStoreStillSaves) {
  const struct {
    Oddity kind;
    const char* logged;
    fs::file_type aside;  // what the kept copy still is
  } cases[] = {
      {Oddity::Fifo, "a FIFO", fs::file_type::fifo},
      {Oddity::Folder, "a folder", fs::file_type::directory},
      {Oddity::LinkToFifo, "a FIFO", fs::file_type::symlink},
      {Oddity::Socket, "a socket", fs::file_type::socket},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path folder = dir_ / std::to_string(n++);
    fs::create_directory(folder);
    const fs::path file = folder / SettingsStore::kFileName;
    MakeOddity(c.kind, file);
    logs_.clear();

    SettingsStore store(file);
    EXPECT_EQ(store.lastLoad(), SettingsStore::LoadResult::KeptAside) << c.logged;
    const fs::path aside = folder / "settings.json.unreadable-1";
    // symlink_status does not follow links. With status, the link case would report a FIFO, and a
    // link replaced by its target would go unnoticed.
    EXPECT_EQ(fs::symlink_status(aside).type(), c.aside) << c.logged << ": moved as it was, nothing lost";
    ASSERT_EQ(logs_.size(), 1u) << c.logged;
    EXPECT_NE(logs_[0].find(c.logged), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(aside.string()), std::string::npos) << logs_[0];

    store.SetInt("level", 7);
    ASSERT_TRUE(store.Save()) << c.logged;
    // A second store on the same path reads the value back, which shows that the save put an
    // ordinary file where the odd thing had been.
    EXPECT_EQ(SettingsStore(file).GetInt("level"), 7) << c.logged;
  }
  // Folder "1" belongs to the second case, Oddity::Folder, as the cases are numbered from 0.
  EXPECT_TRUE(fs::exists(dir_ / "1" / "settings.json.unreadable-1" / "inside")) << "a folder keeps what it held";
}

// Copies are numbered, and a number already taken is passed over, so the older copy survives the
// second failure.
TEST_F(SettingsStoreTest, ASecondUnreadableFileDoesNotReplaceTheFirstCopy) {
  WriteBytes(file_, "first bad file");
  SettingsStore store(file_);
  store.SetInt("fresh", 1);
  ASSERT_TRUE(store.Save()) << "after keeping a bad file aside the store saves normally";
  EXPECT_EQ(SettingsStore(file_).GetInt("fresh"), 1);

  WriteBytes(file_, "second bad file");
  // Opens the same path again on a store already in use. The entries in memory must be dropped
  // too, which the check for "fresh" confirms.
  EXPECT_EQ(store.Open(file_), SettingsStore::LoadResult::KeptAside);
  EXPECT_FALSE(store.HasKey("fresh"));
  EXPECT_EQ(FilesWith(dir_, ".unreadable-"),
            (std::vector<std::string>{"settings.json.unreadable-1", "settings.json.unreadable-2"}));
  EXPECT_EQ(ReadBytes(dir_ / "settings.json.unreadable-1"), "first bad file");
  EXPECT_EQ(ReadBytes(dir_ / "settings.json.unreadable-2"), "second bad file");
}

// A bad entry costs only itself. Of the 13 entries 3 are good, and the other 10 are reported
// together in one line.
TEST_F(SettingsStoreTest, MalformedEntriesAreSkippedWithOneLogLine) {
  WriteBytes(file_, R"({"version": 1, "entries": {
      "good.int":    {"t": "i", "v": 3},
      "good.float":  {"t": "f", "v": 2},
      "good.string": {"t": "s", "v": "ok", "extra": true},
      "not object":  5,
      "no type":     {"v": 1},
      "no value":    {"t": "i"},
      "unknown type":{"t": "b", "v": true},
      "int as text": {"t": "i", "v": "3"},
      "int too big": {"t": "i", "v": 10000000000},
      "int fraction":{"t": "i", "v": 1.5},
      "float text":  {"t": "f", "v": "fast"},
      "float range": {"t": "f", "v": 1e300},
      "string num":  {"t": "s", "v": 7}
  }})");
  SettingsStore store(file_);
  EXPECT_EQ(store.lastLoad(), SettingsStore::LoadResult::Loaded);
  // The keys come back sorted, not in file order: "good.int" stands first in the text yet second
  // here.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"good.float", "good.int", "good.string"}));
  EXPECT_EQ(store.GetInt("good.int"), 3);
  // A float entry accepts a JSON integer, while an int entry refuses the fraction 1.5.
  EXPECT_EQ(store.GetFloat("good.float"), 2.0f);
  EXPECT_EQ(store.GetString("good.string"), "ok");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("10 malformed"), std::string::npos) << logs_[0];
  // Skipped entries do not make the file unreadable, so it stays at its place.
  EXPECT_TRUE(FilesWith(dir_, ".unreadable-").empty());
}

TEST_F(SettingsStoreTest, ReadsOfAMissingKeyOrAnotherTypeGiveTheFallback) {
  SettingsStore store(file_);
  store.SetInt("int", 5);
  store.SetFloat("float", 1.5f);
  store.SetString("string", "text");
  ASSERT_TRUE(store.Save());
  SettingsStore reread(file_);
  // The same checks run on the store that set the values and on one that read them from the file,
  // so types must be kept through a save as well.
  for (const SettingsStore* s : {&store, &reread}) {
    EXPECT_EQ(s->GetInt("float", -1), -1);
    EXPECT_EQ(s->GetInt("string", -1), -1);
    EXPECT_EQ(s->GetFloat("int", -1.0f), -1.0f) << "an int is not read as a float";
    EXPECT_EQ(s->GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(s->GetString("int", "none"), "none");
    EXPECT_EQ(s->GetString("float", "none"), "none");
    EXPECT_EQ(s->GetInt("missing", -1), -1);
    EXPECT_FALSE(s->HasKey("missing"));
    EXPECT_TRUE(s->HasKey("int") && s->HasKey("float") && s->HasKey("string"));
    EXPECT_EQ(s->GetInt("int"), 5);
  }

  // A key holds one value of one type: setting text under "int" removes the number, it does not
  // stand beside it.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -1), -1) << "a set replaces the type";
  EXPECT_EQ(store.GetString("int"), "now text");
  store.DeleteAll();
  EXPECT_TRUE(store.keys().empty());
  EXPECT_EQ(store.GetInt("int", 9), 9);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsTheValuesForALaterSave) {
  // A plain file where the data folder should be: no folder can be made there, even as root.
  const fs::path blocker = dir_ / "blocked";
  WriteBytes(blocker, "x");
  // Lies below a plain file, so making the "data" folder fails until the blocker is removed.
  const fs::path file = blocker / "data" / SettingsStore::kFileName;
  SettingsStore store(file);
  store.SetInt("level", 12);
  store.SetString("name", "Ana");

  EXPECT_FALSE(store.Save());
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find(file.string()), std::string::npos) << logs_[0];
  EXPECT_EQ(store.GetInt("level"), 12);

  fs::remove(blocker);
  // The failed save must not count as done. If the store had marked its values as written, this
  // save would find nothing new and write no file.
  ASSERT_TRUE(store.Save()) << "the data folder is created with its parents";
  SettingsStore reread(file);
  EXPECT_EQ(reread.GetInt("level"), 12);
  EXPECT_EQ(reread.GetString("name"), "Ana");
}

// Every save replaces the file through a new one, so its inode tells whether a save wrote.
TEST_F(SettingsStoreTest, ASaveWithNothingNewLeavesTheFileAlone) {
  // Gives 0 when the file is absent.
  auto inode = [this] {
    struct stat st {};
    return ::stat(file_.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  {
    // The first half follows one store through saves with and without a change; the second does
    // the same for a store that has only read the file.
    SettingsStore store(file_);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    const auto written = inode();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), written) << "nothing changed";
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), written) << "set to what it held";
    store.SetInt("level", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_NE(inode(), written);
  }
  SettingsStore reopened(file_);
  const auto read = inode();
  ASSERT_TRUE(reopened.Save());
  EXPECT_EQ(inode(), read) << "what was just read needs no writing";
  // Removing a key counts as a change just as setting one does.
  reopened.DeleteKey("level");
  ASSERT_TRUE(reopened.Save());
  EXPECT_NE(inode(), read);
  EXPECT_FALSE(SettingsStore(file_).HasKey("level"));
}

// JSON text must be valid UTF-8, so the offending byte is replaced and logged once, and the rest
// of the store is still saved.
TEST_F(SettingsStoreTest, TextThatIsNotUtf8StillSavesTheOtherEntries) {
  SettingsStore store(file_);
  // The literal is split because 'b' is a hex digit: written in one piece, the escape \xff would
  // take it in as a third digit.
  store.SetString("bad",
                  "a\xff"
                  "b");
  store.SetInt("level", 4);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(logs_.size(), 1u);
  SettingsStore reread(file_);
  EXPECT_EQ(reread.GetInt("level"), 4);
  // The bytes EF BF BD are U+FFFD, the Unicode replacement character, standing where the single
  // byte FF was.
  EXPECT_EQ(reread.GetString("bad"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(SettingsStoreTest, CurrentStoreIsMemoryOnlyUntilOneIsGiven) {
  SettingsStore::Current().SetInt("scratch", 1);
  EXPECT_TRUE(SettingsStore::Current().Save()) << "a memory-only store has nothing to write";

  SettingsStore store(file_);
  // From here on Current() is this local store, so it has to be unset before the store goes out of
  // scope.
  SettingsStore::SetCurrent(&store);
  SettingsStore::Current().SetInt("level", 3);
  EXPECT_TRUE(SettingsStore::Current().Save());
  SettingsStore::SetCurrent(nullptr);
  EXPECT_EQ(SettingsStore(file_).GetInt("level"), 3);
  // The memory-only store was set aside, not emptied, while another one was current.
  EXPECT_EQ(SettingsStore::Current().GetInt("scratch"), 1);
  // The memory-only store outlives this test, so it is emptied for whichever test uses it next.
  SettingsStore::Current().DeleteAll();
}

// Two levels give "[[]]".
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(SettingsDecode, HostileBytesAreRefusedWithAReasonAndLeaveTheStoreEmpty) {
  // Stops where the value of entry "k" belongs; a case adds the value and "}}}" to close the
  // entry, the entries and the document.
  const std::string head = R"({"version":1,"entries":{"k":{"t":"f","v":)";
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not valid JSON"},
      {"NUL bytes", std::string(8, '\0'), "not valid JSON"},
      {"NUL inside the document", std::string("{\"version\":1,\0\"entries\":{}}", 27), "not valid JSON"},
      {"number over double range", head + "1E400}}}", "not valid JSON"},
      {"number under double range", head + "-1E400}}}", "not valid JSON"},
      {"invalid UTF-8 in a key", "{\"version\":1,\"entries\":{\"\xc3\x28\":{\"t\":\"i\",\"v\":1}}}", "not valid JSON"},
      {"overlong UTF-8", "{\"version\":1,\"entries\":{\"\xc0\xaf\":{\"t\":\"i\",\"v\":1}}}", "not valid JSON"},
      {"deep nesting in a value", head + Nested(40) + "}}}", "nested deeper than"},
      {"deep nesting at the top", Nested(200000), "nested deeper than"},
      {"version beyond 64 bits", R"({"version":18446744073709551617,"entries":{}})", "no format version 1"},
      {"version as a fraction", R"({"version":1.0,"entries":{}})", "no format version 1"},
      {"version as an object", R"({"version":{"major":1},"entries":{}})", "no format version 1"},
      {"entries as null", R"({"version":1,"entries":null})", "no \"entries\" object"},
      {"entries as a string", R"({"version":1,"entries":"k=1"})", "no \"entries\" object"},
  };
  for (const auto& c : cases) {
    SettingsStore store;
    // An entry from before the call shows that a refused Decode also clears what the store held.
    store.SetInt("old", 1);
    std::string reason;
    EXPECT_FALSE(store.Decode(c.bytes, &reason)) << c.what;
    // Only part of the reason is compared, so its wording may grow around the expected text.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_TRUE(store.keys().empty()) << c.what;
  }
}

// A number outside its own type's range costs one entry, unlike 1E400, which is outside the range
// of double and makes the whole text invalid.
TEST(SettingsDecode, ValuesOutOfTheirTypesRangeAreSkippedOneByOne) {
  SettingsStore store;
  std::vector<std::string> skipped;
  std::string reason;
  ASSERT_TRUE(store.Decode(R"({"version":1,"entries":{
      "ok":          {"t":"i","v":-2147483648},
      "int 2^31":    {"t":"i","v":2147483648},
      "int 2^64":    {"t":"i","v":18446744073709551616},
      "int -2^63-1": {"t":"i","v":-9223372036854775809},
      "int huge":    {"t":"i","v":1e300},
      "float 1e39":  {"t":"f","v":1e39},
      "float -1e39": {"t":"f","v":-1e39},
      "float big int": {"t":"f","v":18446744073709551615},
      "type number": {"t":1,"v":1},
      "type list":   {"t":["i"],"v":1},
      "value list":  {"t":"s","v":["a"]},
      "value null":  {"t":"i","v":null},
      "entry list":  [{"t":"i","v":1}]
  }})", &reason, &skipped)) << reason;
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"float big int", "ok"}));
  EXPECT_EQ(store.GetInt("ok"), std::numeric_limits<int>::min());
  // The largest unsigned 64-bit integer has no exact float; both sides round to 2^64, so the
  // comparison is exact.
  EXPECT_EQ(store.GetFloat("float big int"), 18446744073709551615.0f);
  // 13 entries less the 2 kept; each refused entry is listed once.
  EXPECT_EQ(skipped.size(), 11u);
}

TEST(SettingsDecode, WhatEncodeWritesDecodesToTheSameEntries) {
  SettingsStore store;
  store.SetInt("min", std::numeric_limits<int>::min());
  store.SetFloat("inf", -std::numeric_limits<float>::infinity());
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  // The lengths are given because a string built from a plain literal would end at the first NUL.
  store.SetString(std::string("nul\0key", 7), std::string("\0\x01\"\\", 4));
  store.SetString("", "\xe2\x82\xac");
  SettingsStore copy;
  std::string reason;
  ASSERT_TRUE(copy.Decode(store.Encode(), &reason)) << reason;
  ASSERT_EQ(copy.keys(), store.keys());
  EXPECT_EQ(copy.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(copy.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN never equals itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(copy.GetFloat("nan")));
  EXPECT_TRUE(SameBits(copy.GetFloat("tiny"), std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(copy.GetString(std::string("nul\0key", 7)), std::string("\0\x01\"\\", 4));
  EXPECT_EQ(copy.GetString(""), "\xe2\x82\xac");
}

TEST(DefaultDataFolder, FollowsXdgDataHomeThenHome) {
  // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps unset
  // apart from empty so that both can be restored.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  struct Case {
    const char* xdg;  // nullptr = unset
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and gives way to HOME; with neither there
  // is no folder, shown by an empty path.
  const Case cases[] = {
      {"/data/xdg", "/home/u", "/data/xdg/game"},
      {"", "/home/u", "/home/u/.local/share/game"},
      {"relative/dir", "/home/u", "/home/u/.local/share/game"},
      {nullptr, "/home/u", "/home/u/.local/share/game"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(DefaultDataFolder("game"), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  // The loop above uses EXPECT and not ASSERT, so a failed case still gets here and later tests
  // see the original environment.
  xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
