#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {
class Texture;
}

namespace zindra {

// A picture painted away from the main thread, so a screen whose art is painted in code
// opens at once and its pictures follow a moment later. Jobs are kept by key for the
// whole run: asking again for a key gives the same picture without painting it twice.
// What a job paints is kept in the art cache under its key, and a later run's job finds it
// there at once, on the calling thread: only a picture never painted before is waited for.
// The painter must be safe to run on another thread (pure functions of its inputs).
class PaintJob {
 public:
  using Painter = std::function<engine::Image()>;

  // Paint at once on the calling thread instead: for runs stepped at a fixed pace
  // (offscreen screenshots), where frame N must always show the same pictures.
  static inline bool synchronous = false;

  // The job for `key`, started now when it is new.
  static std::shared_ptr<PaintJob> Start(const std::string& key, Painter painter);

  PaintJob(const std::string& key, Painter painter);
  // Waits for a painter still running.
  ~PaintJob();
  PaintJob(const PaintJob&) = delete;
  PaintJob& operator=(const PaintJob&) = delete;

  bool done() const;
  // A job is read one way or the other:
  // the painting as a texture of its own once done, else null (main thread: the texture
  // is made at the first ask after the painter finished);
  std::shared_ptr<engine::Texture> texture();
  // or its pixels once done, else null, to go into a texture made elsewhere.
  const engine::Image* image();

 private:
  std::future<engine::Image> future_;
  engine::Image image_;
  bool taken_ = false;
  std::shared_ptr<engine::Texture> texture_;
};

}  // namespace zindra
