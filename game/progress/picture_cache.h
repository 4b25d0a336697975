#pragma once

#include <string>
#include <string_view>

namespace zindra {

// The file name a downloaded picture is cached under: the last segment of the address's
// path (query and fragment left off), so two addresses ending alike share one file. A
// segment that could name anything outside the cache folder ("", ".", "..", anything
// with a slash, a backslash or a control character) or that is too long for a file name
// is replaced by "picture-" and a hash of the whole address.
std::string PictureCacheFileName(std::string_view url);

}  // namespace zindra
