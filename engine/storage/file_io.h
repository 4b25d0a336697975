#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
  enum class Status { Missing, Read, Unreadable };
  Status status = Status::Missing;
  std::string bytes;   // when Read
  std::string reason;  // when Unreadable

  // Why the bytes are not there, for "cannot open <file>: <why>"; empty when Read.
  std::string why() const { return status == Status::Missing ? "no such file" : reason; }
};

// Reads a whole regular file of at most `maxBytes`; a bigger one is Unreadable, so a stray
// huge file cannot exhaust memory. Never blocks on what is not a regular file (a FIFO, a
// device, a socket, a folder): those are Unreadable at once, the reason naming their kind.
// Links are followed.
FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces `file` with `bytes` so that a crash at any moment leaves either the old or the
// new complete file: temporary file in the same folder, fsync, rename, fsync of the folder.
// Creates the folder (with parents) when missing. Returns an empty string on success, else
// the reason it failed (the old file is then untouched).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Deletes temporary files a killed writer left beside `file`.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// Renames `file` to "<file><suffix><n>" with the first n from 1 that names no existing
// file, so earlier copies are never overwritten. Returns the new path, or nullopt (with
// `reason` set) when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                               std::string& reason);

}  // namespace engine
