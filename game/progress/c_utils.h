#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/time/routine.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace zindra {

// Small shared helpers: random choice, geometry, wall-clock times and timed actions,
// store links, and the cache of downloaded pictures (picture_cache.cpp).
class CUtils {
 public:
  CUtils() = delete;

  // --- Random choice (the engine's generator) -------------------------------------------
  // An element drawn uniformly; none from an empty list.
  template <class T>
  static std::optional<T> GetRandom(const std::vector<T>& array) {
    if (array.empty()) return std::nullopt;
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
  }
  // Index j with chance weights[j] / sum (the weights need not sum to 1): r = sum * u for
  // u uniform in [0, 1], then the first j with r < weights[j], taking each missed weight
  // off r; the last index when none is found. -1 for no weights.
  static int ChooseRandomWithProbs(std::span<const float> weights);
  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }

  // --- Geometry -------------------------------------------------------------------------
  // The midpoint of begin and end moved `delta` along the segment's left-hand normal in
  // the x-y plane (the midpoint itself for a segment too short to have one); z is the
  // midpoint's.
  static engine::Vec3 GetMiddlePoint(engine::Vec3 begin, engine::Vec3 end, float delta);
  // Beyond the visible play area (its half-size, below) grown by `padding`.
  static bool IsOutOfScreen(engine::Vec3 position, float padding = 0);
  // Half the width and height of the visible play area in world units. The camera
  // fitting sets it for the screen's shape; until then the portrait design area,
  // 3.6 x 6.4.
  static void SetPlayAreaHalfSize(engine::Vec2 halfSize);
  static engine::Vec2 PlayAreaHalfSize();
  // Whether an interface element lies under the pointer.
  static bool IsPointerOverUIObject();
  // The world point, in the plane of the chains, over the centre of interface element
  // `ui`: one canvas pixel is a hundredth of a world unit, and the canvas is centred on the
  // main camera. None when the element has no canvas.
  static std::optional<engine::Vec3> UiWorldPoint(const engine::RectTransform& ui);
  // The screen pixel (y down) at the centre of interface element `ui`, where a finger taps
  // it; none when the element has no canvas.
  static std::optional<engine::Vec2> UiScreenPoint(const engine::RectTransform& ui);
  static std::vector<engine::Transform*> GetChildren(const engine::Transform& parent);

  // --- Time and timed actions -----------------------------------------------------------
  // Seconds from 1970-01-01 00:00:00 to now, both on the device's local clock.
  static double GetCurrentTime();
  // Replaces the clock GetCurrentTime reads (null: the device clock again).
  static void SetClock(std::function<double()> clock);
  // Stores now under action + "_time".
  static void SetActionTime(std::string_view action);
  // The stored time of the action, 0 when none.
  static double GetActionTime(std::string_view action);
  // With a stored time: whether at least `time` whole seconds have passed since it. With
  // none: true when `availableFirstTime`, else it stores now and answers false.
  static bool IsActionAvailable(std::string_view action, int time, bool availableFirstTime = true);

  // --- Store and settings ---------------------------------------------------------------
  static void OpenStore();
  static void OpenStore(std::string_view package);
  // Tells JobWorker, opens the store page and remembers that the player went to rate.
  static void RateGame();
  // Nothing here can see other installed applications.
  static bool IsAppInstalled(std::string_view package);
  // Counts one more entry into the scene; returns the new count.
  static int IncreaseNumofEnterScene(std::string_view sceneName);
  static void SetAndroidVersion(std::string_view version);
  static void SetIOSVersion(std::string_view version);
  static void SetWindowsPhoneVersion(std::string_view version);
  static std::string LoadingImage() { return "Loading Image"; }

  // --- Picture cache (picture_cache.cpp) ------------------------------------------------
  using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
  // The folder cached pictures live in (the application's data folder unless set).
  static void SetCacheFolder(std::string folder);
  static std::string CacheFolder();
  // The cache file of an address: the folder plus a file name that never leaves it.
  static std::string GetLocalPath(std::string_view url);
  static bool IsCacheExists(std::string_view url);
  // Downloads the address and keeps the bytes when they are a readable picture (a failed
  // download or anything else keeps the cached copy); then tells `stored` (optional)
  // whether it kept them.
  static engine::Routine CachePicture(std::string url, std::function<void(bool)> stored = {});
  // With `useCached` and a cached copy: that copy. Otherwise the download, cached when it
  // is a readable picture; when the download fails (or brings something that is not a
  // picture) the cached copy if there is one. `callback` hears only of a picture
  // actually delivered. The texture takes the picture's own size. Pictures are PNG, within
  // the caps of engine::Texture::FromEncoded.
  static engine::Routine LoadPicture(std::string url, PictureCallback callback, bool useCached);
  // Decodes the file into a texture for `callback`; false (and no call) when the file is
  // missing or is not a picture.
  static bool LoadFromLocal(const PictureCallback& callback, const std::string& path);
  // The rectangle (0, 0, width, height) of the texture, centred, 100 pixels to a unit.
  static engine::Sprite CreateSprite(const std::shared_ptr<engine::Texture>& texture, int width, int height);
};

}  // namespace zindra
