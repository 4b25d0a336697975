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
    // A frame's GL errors are looked for at the end of every this many frames. In a browser
    // each look waits until the GPU has drawn everything asked of it so far, which would
    // stall every frame.
    int errorCheckFrames = 1;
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
  bool DoBeginLayer(DeviceTexture& layer, int width, int height, Color clear) override;
  void DoEndLayer() override;
  void DoDrawLayer(DeviceTexture layer) override;

 private:
  struct Program {
    GLuint id = 0;
    GLint view = -1;
  };
  // A texture drawn into through a framebuffer of its own.
  struct Target {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
  };
  explicit GlRenderDevice(const Options& options) : options_(options) {}
  bool Init(GlApi::Loader loader, std::string* error);
  bool BuildProgram(const char* fragmentBody, Program& program, std::string* error);
  void WarmUp();
  GLuint CompileShader(GLenum type, const char* body, std::string* error);
  // Leaves the target's framebuffer bound when it returns true.
  bool EnsureTarget(Target& target, int width, int height);
  void DeleteTarget(Target& target);
  // The frame's own target, or the window's.
  void BindFrame();
  void SetBlending(bool on);
  void Draw(const Program& program, const Vertex* vertices, int quadCount, const DrawState& state);
  // Copies a target over the whole of what is bound, texel for pixel.
  void CopyWhole(const Target& target);
  void Present();

  Options options_;
  GlApi gl_;
  std::string description_;
  std::array<Program, 2> programs_{};
  Program copyProgram_;
  GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
  // The frame's own colour target (renderToTexture).
  Target frameTarget_;
  std::vector<Target> layers_;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool offscreenActive_ = false;
  bool frameFinished_ = false;
  int framesSinceErrorCheck_ = 0;
  bool blending_ = false;
};

}  // namespace engine
