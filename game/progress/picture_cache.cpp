#include "game/progress/picture_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/net/web_client.h"
#include "engine/storage/file_io.h"
#include "engine/storage/kept_files.h"
#include "engine/storage/settings_store.h"
#include "game/progress/c_utils.h"

namespace zindra {

namespace {

constexpr size_t kMaxFileName = 200;
// Pictures are small; a cached file bigger than this is not read back.
constexpr size_t kMaxPictureBytes = 8 << 20;

std::string& Folder() {
  static std::string folder;
  return folder;
}

bool SafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileName) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

std::string HashName(std::string_view url) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "picture-%016llx", static_cast<unsigned long long>(h));
  return buffer;
}

std::string_view LastPathSegment(std::string_view url) {
  std::string_view rest = url;
  if (size_t cut = rest.find_first_of("?#"); cut != std::string_view::npos) rest = rest.substr(0, cut);
  if (size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest = rest.substr(scheme + 3);
    size_t path = rest.find('/');
    rest = path == std::string_view::npos ? std::string_view{} : rest.substr(path);
  }
  size_t slash = rest.find_last_of('/');
  return slash == std::string_view::npos ? rest : rest.substr(slash + 1);
}


// Downloaded and cached pictures are outside input: the decoder caps their size and what
// they may allocate. A refusal is logged under the cache file's name, never the address.
std::shared_ptr<engine::Texture> Decode(const std::string& bytes, const std::string& name) {
  std::string error;
  auto texture = engine::Texture::FromEncoded(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
  if (!texture) engine::Log::Warning("picture " + name + " cannot be shown: " + error);
  return texture;
}

bool Store(const std::string& url, const std::string& bytes) {
  std::string failure = engine::WriteFileAtomically(CUtils::GetLocalPath(url), bytes, engine::Durability::Replaceable);
  if (!failure.empty()) {
    engine::Log::Warning("a downloaded picture could not be cached: " + failure);
    return false;
  }
  // In a browser, so the next visit finds it too.
  engine::KeepSavedFiles();
  return true;
}

}  // namespace

std::string PictureCacheFileName(std::string_view url) {
  std::string_view segment = LastPathSegment(url);
  return SafeFileName(segment) ? std::string(segment) : HashName(url);
}

void CUtils::SetCacheFolder(std::string folder) { Folder() = std::move(folder); }

std::string CUtils::CacheFolder() {
  if (Folder().empty()) {
    std::filesystem::path data = engine::DefaultDataFolder("zindra");
    // Without a home folder the cache goes to the temporary folder, never to the root.
    if (data.empty()) {
      std::error_code ec;
      data = std::filesystem::temp_directory_path(ec) / "zindra";
    }
    Folder() = (data / "pictures").string();
  }
  return Folder();
}

std::string CUtils::GetLocalPath(std::string_view url) { return CacheFolder() + "/" + PictureCacheFileName(url); }

bool CUtils::IsCacheExists(std::string_view url) {
  std::error_code ec;
  return std::filesystem::is_regular_file(GetLocalPath(url), ec);
}

engine::Routine CUtils::CachePicture(std::string url, std::function<void(bool)> stored) {
  bool ok = false;
  if (engine::WebClient* web = engine::WebClient::Current()) {
    engine::CancelUnfinished transfer{web->Get(url)};
    engine::WebRequest request = transfer.request;
    // Named, not a temporary of the co_await expression: GCC mishandles the destruction of
    // such temporaries when they own something.
    auto done = [request] { return request.done(); };
    co_await engine::WaitUntil(done);
    // Only a picture that decodes is kept: a web page or a cut-short download in its
    // place would otherwise replace a good copy.
    const engine::WebResult& result = request.result();
    if (result.ok && Decode(result.body, PictureCacheFileName(url))) ok = Store(url, result.body);
  }
  if (stored) stored(ok);
}

engine::Routine CUtils::LoadPicture(std::string url, PictureCallback callback, bool useCached) {
  const std::string path = GetLocalPath(url);
  if (useCached && LoadFromLocal(callback, path)) co_return;
  if (engine::WebClient* web = engine::WebClient::Current()) {
    engine::CancelUnfinished transfer{web->Get(url)};
    engine::WebRequest request = transfer.request;
    // Named, not a temporary of the co_await expression: GCC mishandles the destruction of
    // such temporaries when they own something.
    auto done = [request] { return request.done(); };
    co_await engine::WaitUntil(done);
    if (request.result().ok) {
      if (auto texture = Decode(request.result().body, PictureCacheFileName(url))) {
        if (callback) callback(texture);
        Store(url, request.result().body);
        co_return;
      }
    }
  }
  LoadFromLocal(callback, path);
}

bool CUtils::LoadFromLocal(const PictureCallback& callback, const std::string& path) {
  engine::FileRead file = engine::ReadSmallFile(path, kMaxPictureBytes);
  if (file.status != engine::FileRead::Status::Read) return false;
  auto texture = Decode(file.bytes, std::filesystem::path(path).filename().string());
  if (!texture) return false;
  if (callback) callback(texture);
  return true;
}

engine::Sprite CUtils::CreateSprite(const std::shared_ptr<engine::Texture>& texture, int width, int height) {
  engine::Sprite sprite;
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return sprite;
  float w = static_cast<float>(std::clamp(width, 0, texture->width()));
  float h = static_cast<float>(std::clamp(height, 0, texture->height()));
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // The rectangle is measured from the picture's bottom-left corner; texture rows run
  // top down.
  sprite.texture = texture;
  sprite.uv = {0, (th - h) / th, w / tw, h / th};
  sprite.size = {w / 100.0f, h / 100.0f};
  return sprite;
}

}  // namespace zindra
