#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "an unknown kind of file";
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the
// rename is then as durable as that file system allows, which is not a failure of ours.
std::string SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open folder " + folder.string() + " to sync it: " + ErrnoText(errno);
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL) return "cannot sync folder " + folder.string() + ": " + ErrnoText(error);
  return {};
}

}  // namespace

FileRead ReadSmallFile(const fs::path& file, std::size_t maxBytes) {
  FileRead result;
  auto unreadable = [&result](std::string reason) {
    result.status = FileRead::Status::Unreadable;
    result.reason = std::move(reason);
    return result;
  };
  // Looking first keeps us from opening devices at all. Opening without blocking covers
  // the rest: something swapped in after the look, or a FIFO, whose open() would otherwise
  // wait for a writer that never comes.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    // ENOTDIR: a plain file stands where a folder on the way should be, so no file is there.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    return unreadable(ErrnoText(errno));
  }
  if (!S_ISREG(info.st_mode)) return unreadable(KindOf(info.st_mode) + ", not a regular file");
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return result;
    return unreadable(ErrnoText(errno));
  }
  std::string failure;
  if (::fstat(fd, &info) != 0) {
    failure = ErrnoText(errno);
  } else if (!S_ISREG(info.st_mode)) {
    failure = KindOf(info.st_mode) + ", not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    failure = "larger than " + std::to_string(maxBytes) + " bytes";
  } else if (int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // A regular file reads the same either way, but some network file systems honour the
    // flag with EAGAIN; reads block as usual from here on.
    failure = ErrnoText(errno);
  }
  std::string bytes;
  if (failure.empty()) {
    // st_size is a hint only (files in /proc say 0, and a file may grow while we read).
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16 * 1024];
    for (;;) {
      ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0) {
        if (errno == EINTR) continue;
        failure = ErrnoText(errno);
        break;
      }
      if (got == 0) break;
      if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
        failure = "larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  if (!failure.empty()) return unreadable(std::move(failure));
  result.status = FileRead::Status::Read;
  result.bytes = std::move(bytes);
  return result;
}

std::string WriteFileAtomically(const fs::path& file, std::string_view bytes, Durability durability) {
  const fs::path folder = FolderOf(file);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

  std::string name = (folder / file.filename()).string();
  name += kTemporaryMark;
  name += kTemporaryPattern;
  std::vector<char> temporary(name.begin(), name.end());
  temporary.push_back('\0');
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return "cannot create a file in " + folder.string() + ": " + ErrnoText(errno);

  std::string failure;
  if (!WriteAll(fd, bytes)) {
    failure = "cannot write " + std::string(temporary.data()) + ": " + ErrnoText(errno);
  } else if (durability == Durability::Durable && ::fsync(fd) != 0) {
    failure = "cannot sync " + std::string(temporary.data()) + ": " + ErrnoText(errno);
  }
  // close() can report a deferred write error, so its result counts too.
  if (::close(fd) != 0 && failure.empty()) {
    failure = "cannot close " + std::string(temporary.data()) + ": " + ErrnoText(errno);
  }
  if (failure.empty() && ::rename(temporary.data(), file.c_str()) != 0) {
    failure = "cannot replace " + file.string() + ": " + ErrnoText(errno);
  }
  if (!failure.empty()) {
    ::unlink(temporary.data());
    return failure;
  }
  return durability == Durability::Durable ? SyncFolder(folder) : std::string{};
}

void RemoveStaleTemporaryFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + kTemporaryPattern.size() && name.starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view suffix, std::string& reason) {
  constexpr int kMaxCopies = 10000;
  for (int n = 1; n <= kMaxCopies; ++n) {
    fs::path candidate = file;
    candidate += std::string(suffix) + std::to_string(n);
    std::error_code ec;
    // symlink_status: a dangling link still names an existing entry we must not replace.
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    fs::rename(file, candidate, ec);
    if (ec) {
      reason = ec.message();
      return std::nullopt;
    }
    return candidate;
  }
  reason = "too many earlier copies";
  return std::nullopt;
}

}  // namespace engine
