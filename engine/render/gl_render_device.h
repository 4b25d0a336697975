#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/render_device.h"

namespace engine {

// The GLES2-level backend. It needs a current GL context (made by the platform) and the
// context's function loader.
class GlRenderDevice final : public RenderDevice {
 public:
  struct Options {
    GlDialect dialect = GlDialect::Gles2;
    // Draw each frame into a texture of our own instead of the window's back buffer, so
    // the finished frame can still be read after the buffers are swapped (screenshots),
    // and so a hidden or offscreen window still has defined pixels.
    bool renderToTexture = false;
    // With renderToTexture: also copy the frame to the window at EndFrame.
    bool presentToWindow = true;
  };

  // Null, with the reason in `error`, when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderDevice> Create(GlApi::Loader loader, const Options& options, std::string* error);
  ~GlRenderDevice() override;

  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  const std::string& description() const { return description_; }

 protected:
  DeviceTexture DoCreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) override;
  void DoUpdateTexture(DeviceTexture texture, int width, int height, const uint8_t* rgba) override;
  void DoDestroyTexture(DeviceTexture texture) override;
  void DoBeginFrame(int width, int height, Color clear) override;
  void DoDrawQuads(const Vertex* vertices, int quadCount, const DrawState& state) override;
  void DoEndFrame() override;

 private:
  struct Program {
    GLuint id = 0;
    GLint view = -1;
  };
  explicit GlRenderDevice(const Options& options) : options_(options) {}
  bool Init(GlApi::Loader loader, std::string* error);
  bool BuildProgram(ShaderKind kind, std::string* error);
  void WarmUp();
  GLuint CompileShader(GLenum type, const char* body, std::string* error);
  bool EnsureTarget(int width, int height);
  void SetBlending(bool on);
  void Present();

  Options options_;
  GlApi gl_;
  std::string description_;
  std::array<Program, 2> programs_{};
  GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
  // The frame's own colour target (renderToTexture).
  GLuint targetFramebuffer_ = 0, targetTexture_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool offscreenActive_ = false;
  bool frameFinished_ = false;
  bool blending_ = false;
};

}  // namespace engine
