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

// How much a replaced file must survive. Durable: a crash at any moment, power loss included,
// leaves either the old or the new complete file (the file and then its folder are synced).
// Replaceable: for files that can be made again (cached pictures), without the syncs' cost;
// other processes only ever see a whole file under the name, but after a power loss the new
// file may come back cut short, so its reader must check what it reads.
enum class Durability { Durable, Replaceable };

// Replaces `file` with `bytes` through a temporary file in the same folder renamed over it.
// Creates the folder (with parents) when missing. Returns an empty string on success, else
// the reason it failed (the old file is then untouched).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                Durability durability = Durability::Durable);

// Deletes temporary files a killed writer left beside `file`.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// Renames `file` to "<file><suffix><n>" with the first n from 1 that names no existing
// file, so earlier copies are never overwritten. Returns the new path, or nullopt (with
// `reason` set) when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                               std::string& reason);

}  // namespace engine
