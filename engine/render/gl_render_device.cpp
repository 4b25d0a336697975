/*
 * Draws batches of textured quads through GL, either straight into the window or into an offscreen
 * frame that can be read back and copied to the window. Create loads the functions, builds the
 * programs and fills the index buffer; the context must be current for this and for each later
 * call, the destructor included. A frame runs from DoBeginFrame through its draws to DoEndFrame,
 * and a layer redirects the draws into its own texture until DoEndLayer binds the frame again. The
 * blend switch is mirrored in a member, so it must not be changed in GL directly.
 */
#include "engine/render/gl_render_device.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"

namespace engine {

namespace {

size_t ProgramSlot(ShaderKind kind) { return static_cast<size_t>(kind); }

}  // namespace

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GlApi::Loader loader, const Options& options,
                                                       std::string* error) {
  std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(options));
  // A device whose Init stopped early is destroyed here, which is why the destructor checks each
  // name before deleting it.
  if (!device->Init(loader, error)) return nullptr;
  return device;
}

bool GlRenderDevice::Init(GlApi::Loader loader, std::string* error) {
  const char* missing = nullptr;
  if (!gl_.Load(loader, &missing)) {
    *error = std::string("the GL context lacks ") + missing;
    return false;
  }
  auto text = [&](GLenum name) {
    const GLubyte* s = gl_.GetString(name);
    // GL returns null when the query fails, and a string must not be built from null.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  description_ = text(GL_VERSION) + " on " + text(GL_RENDERER);
  for (ShaderKind kind : {ShaderKind::Sprite, ShaderKind::Grayscale})
    if (!BuildProgram(FragmentShader(kind), programs_[ProgramSlot(kind)], error)) return false;
  if (!BuildProgram(CopyFragmentShader(), copyProgram_, error)) return false;

  // One index pattern serves every draw: quad q uses vertices 4q .. 4q+3.
  std::vector<GLushort> indices(static_cast<size_t>(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    // Indices are 16 bits wide, so they reach 65536 / 4 = 16384 quads; a larger kMaxQuadsPerDraw
    // would wrap the vertex numbers.
    GLushort v = static_cast<GLushort>(q * 4);
    GLushort* i = &indices[static_cast<size_t>(q) * 6];
    // Two triangles share the diagonal from v to v + 2: quad 1 gets 4, 5, 6 and 6, 7, 4.
    i[0] = v;
    i[1] = static_cast<GLushort>(v + 1);
    i[2] = static_cast<GLushort>(v + 2);
    i[3] = static_cast<GLushort>(v + 2);
    i[4] = static_cast<GLushort>(v + 3);
    i[5] = v;
  }
  gl_.GenBuffers(1, &indexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

  // The arrays stay enabled for good, since each program is linked with these same three
  // locations.
  gl_.EnableVertexAttribArray(kAttribPosition);
  gl_.EnableVertexAttribArray(kAttribUv);
  gl_.EnableVertexAttribArray(kAttribColor);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  // The device's one blend (see BlendMode); draws only turn it on and off.
  gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  WarmUp();
  // GL holds an error until it is asked for, so this one check covers the calls of the whole
  // setup.
  if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    *error = "GL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  return true;
}

void GlRenderDevice::WarmUp() {
  // Drivers finish compiling a program on its first draw (for each blend state); doing that
  // now keeps the hitch out of the first frames. What is drawn is cleared by the first one.
  const uint8_t texel[4] = {255, 255, 255, 255};
  DeviceTexture texture = DoCreateTexture(1, 1, texel, TextureFilter::Nearest);
  Vertex quad[4] = {{0, 0, 0, 0, {}}, {0, 0, 1, 0, {}}, {0, 0, 1, 1, {}}, {0, 0, 0, 1, {}}};
  for (ShaderKind shader : {ShaderKind::Sprite, ShaderKind::Grayscale})
    for (bool opaque : {false, true}) DoDrawQuads(quad, 1, {texture, shader, {}, opaque});
  Draw(copyProgram_, quad, 1, {texture, ShaderKind::Sprite, {}, true});
  // Without waiting, the driver could leave these draws queued and do the work in the first real
  // frame after all.
  gl_.Finish();
  DoDestroyTexture(texture);
}

GLuint GlRenderDevice::CompileShader(GLenum type, const char* body, std::string* error) {
  // The prelude goes in front of the body, so one body text can be built for each dialect.
  std::string source = ShaderPrelude(options_.dialect) + body;
  const char* text = source.c_str();
  GLuint shader = gl_.CreateShader(type);
  gl_.ShaderSource(shader, 1, &text, nullptr);
  gl_.CompileShader(shader);
  GLint ok = 0;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("shader does not compile: ") + log;
    gl_.DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlRenderDevice::BuildProgram(const char* fragmentBody, Program& p, std::string* error) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, SpriteVertexShader(), error);
  if (!vs) return false;
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    gl_.DeleteShader(vs);
    return false;
  }
  GLuint program = gl_.CreateProgram();
  gl_.AttachShader(program, vs);
  gl_.AttachShader(program, fs);
  // Locations take effect at the next link, so they are bound before it. Sharing them lets Draw
  // describe the vertex layout without asking the program.
  gl_.BindAttribLocation(program, kAttribPosition, "a_position");
  gl_.BindAttribLocation(program, kAttribUv, "a_uv");
  gl_.BindAttribLocation(program, kAttribColor, "a_color");
  gl_.LinkProgram(program);
  // A shader still attached is only marked for deletion and goes with its program, so both can be
  // released here whether or not the link worked.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint ok = 0;
  gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl_.GetProgramInfoLog(program, sizeof log, nullptr, log);
    *error = std::string("shader program does not link: ") + log;
    gl_.DeleteProgram(program);
    return false;
  }
  p.id = program;
  p.view = gl_.GetUniformLocation(program, "u_view");
  // Uniform calls act on the program in use, and the value stays with that program, so texture
  // unit 0 is chosen once here and not per draw.
  gl_.UseProgram(program);
  gl_.Uniform1i(gl_.GetUniformLocation(program, "u_texture"), 0);
  return true;
}

GlRenderDevice::~GlRenderDevice() {
  // The platform destroys the device while its context is still current.
  for (Program& p : programs_)
    if (p.id) gl_.DeleteProgram(p.id);
  if (copyProgram_.id) gl_.DeleteProgram(copyProgram_.id);
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
  DeleteTarget(frameTarget_);
  for (Target& layer : layers_) DeleteTarget(layer);
}

DeviceTexture GlRenderDevice::DoCreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  GLuint id = 0;
  gl_.GenTextures(1, &id);
  gl_.BindTexture(GL_TEXTURE_2D, id);
  GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  // Clamping and no mipmaps keep textures of any size legal under GLES2 and WebGL 1.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

void GlRenderDevice::DoUpdateTexture(DeviceTexture texture, int width, int height, const uint8_t* rgba) {
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // This replaces the whole image, so the size may differ from before; the filter and wrap modes
  // stay with the texture.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderDevice::DoDestroyTexture(DeviceTexture texture) {
  // A layer is known outside by its texture name, so the layers are searched first: a layer's
  // framebuffer and record have to go along with its texture.
  for (auto layer = layers_.begin(); layer != layers_.end(); ++layer)
    if (layer->texture == texture) {
      DeleteTarget(*layer);
      layers_.erase(layer);
      return;
    }
  GLuint id = texture;
  gl_.DeleteTextures(1, &id);
}

// Gives the target the wanted size and leaves its framebuffer bound; on failure the window's is
// bound instead. A target already of that size is reused with its contents, while a new or resized
// one has undefined contents, so callers clear it.
bool GlRenderDevice::EnsureTarget(Target& target, int width, int height) {
  if (target.framebuffer && width == target.width && height == target.height) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    return true;
  }
  if (!target.texture) gl_.GenTextures(1, &target.texture);
  if (!target.framebuffer) gl_.GenFramebuffers(1, &target.framebuffer);
  gl_.BindTexture(GL_TEXTURE_2D, target.texture);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("cannot draw into an offscreen image of " + std::to_string(width) + "x" + std::to_string(height));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The zero size keeps the reuse test at the top from accepting this target, so the next call
    // tries to allocate again.
    target.width = target.height = 0;
    return false;
  }
  target.width = width;
  target.height = height;
  return true;
}

void GlRenderDevice::DeleteTarget(Target& target) {
  if (target.framebuffer) gl_.DeleteFramebuffers(1, &target.framebuffer);
  if (target.texture) gl_.DeleteTextures(1, &target.texture);
  // Zeroed names let the target be deleted twice without harm or be filled again.
  target = {};
}

void GlRenderDevice::BindFrame() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, offscreenActive_ ? frameTarget_.framebuffer : 0);
  gl_.Viewport(0, 0, frameWidth_, frameHeight_);
}

void GlRenderDevice::SetBlending(bool on) {
  // Skips the GL call when nothing changes, which holds only as long as this method alone switches
  // GL_BLEND.
  if (on == blending_) return;
  if (on)
    gl_.Enable(GL_BLEND);
  else
    gl_.Disable(GL_BLEND);
  blending_ = on;
}

void GlRenderDevice::DoBeginFrame(int width, int height, Color clear) {
  frameWidth_ = width;
  frameHeight_ = height;
  frameFinished_ = false;
  // If the offscreen image cannot be made, the frame is drawn straight into the window and
  // ReadPixels reports that there is nothing to read.
  offscreenActive_ = options_.renderToTexture && EnsureTarget(frameTarget_, width, height);
  BindFrame();
  gl_.ClearColor(clear.r, clear.g, clear.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderDevice::DoDrawQuads(const Vertex* vertices, int quadCount, const DrawState& state) {
  Draw(programs_[ProgramSlot(state.shader)], vertices, quadCount, state);
}

void GlRenderDevice::Draw(const Program& program, const Vertex* vertices, int quadCount, const DrawState& state) {
  gl_.UseProgram(program.id);
  const ViewRect& v = state.view;
  // Scale and offset that take the view's edges to -1 and 1. A view from 0 to 10 gives scale 0.2
  // and offset -1, so x = 5 lands at 0. The view must have a width and a height.
  float sx = 2.0f / (v.right - v.left), sy = 2.0f / (v.top - v.bottom);
  gl_.Uniform4f(program.view, sx, sy, -(v.right + v.left) / (v.right - v.left), -(v.top + v.bottom) / (v.top - v.bottom));
  SetBlending(!state.opaque);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, state.texture);

  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // A fresh store per draw (the buffer orphaned) lets the driver keep the previous one in
  // flight. Writing draws into one store at rising offsets instead makes a software
  // rasterizer finish every earlier draw that reads the store before each write.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex)) * 4 * quadCount, vertices, GL_STREAM_DRAW);
  // Each pointer call records the buffer bound at that moment, so vertexBuffer_ has to be bound
  // first. The positions and coordinates are read as floats; the colour bytes are normalized, so
  // 255 arrives as 1.
  gl_.VertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
  gl_.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
  gl_.VertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // With an index buffer bound, the last argument is an offset into it. Ten quads read the first
  // 60 indices, so quadCount must not exceed kMaxQuadsPerDraw.
  gl_.DrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderDevice::DoEndFrame() {
  frameFinished_ = true;
  if (offscreenActive_ && options_.presentToWindow) Present();
  // A window's swap paces the driver. A frame nobody swaps is waited for here instead:
  // frames come as fast as the game makes them, and a driver holds the work (and memory)
  // of every frame it has not finished; a software one queues dozens.
  if (!options_.presentToWindow) gl_.Finish();
  // Asking for errors can make a driver wait, so it is done once in errorCheckFrames frames; a
  // value of 1 asks in every frame.
  if (++framesSinceErrorCheck_ < options_.errorCheckFrames) return;
  framesSinceErrorCheck_ = 0;
  if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) Log::Warning("GL error " + std::to_string(e) + " in the frame");
}

bool GlRenderDevice::DoBeginLayer(DeviceTexture& layer, int width, int height, Color clear) {
  auto target = std::find_if(layers_.begin(), layers_.end(), [&](const Target& t) { return t.texture == layer; });
  // A zero handle asks for a new layer, and a handle that matches no record gets a new one as
  // well.
  const bool made = !layer || target == layers_.end();
  if (made) target = layers_.emplace(layers_.end());
  if (!EnsureTarget(*target, width, height)) {
    // Only a record made in this call is dropped. An existing layer keeps its texture, so the
    // caller's handle still names it and a later call can try again.
    if (made) {
      DeleteTarget(*target);
      layers_.erase(target);
    }
    // EnsureTarget has left the window's framebuffer bound, so the frame and its viewport are
    // restored for the draws that follow.
    BindFrame();
    return false;
  }
  layer = target->texture;
  gl_.Viewport(0, 0, width, height);
  gl_.ClearColor(clear.r, clear.g, clear.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  return true;
}

void GlRenderDevice::DoEndLayer() { BindFrame(); }

void GlRenderDevice::DoDrawLayer(DeviceTexture layer) {
  // A handle that belongs to no layer draws nothing.
  for (const Target& target : layers_)
    if (target.texture == layer) CopyWhole(target);
}

void GlRenderDevice::CopyWhole(const Target& target) {
  // A target keeps its first row at the bottom, so v runs upward.
  Vertex quad[4] = {{0, 1, 0, 1, {255, 255, 255, 255}},
                    {1, 1, 1, 1, {255, 255, 255, 255}},
                    {1, 0, 1, 0, {255, 255, 255, 255}},
                    {0, 0, 0, 0, {255, 255, 255, 255}}};
  DrawState state;
  state.texture = target.texture;
  // A view from 0 to 1 both ways makes the unit quad fill the whole viewport, whatever its size.
  state.view = {0, 1, 0, 1};
  // With blending off the copied pixels replace what was there, whatever alpha they carry.
  state.opaque = true;
  Draw(copyProgram_, quad, 1, state);
}

void GlRenderDevice::Present() {
  // The window has to be bound before the copy, since GL must not sample a texture that is also
  // being drawn into.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, frameWidth_, frameHeight_);
  CopyWhole(frameTarget_);
}

bool GlRenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  // Reading is possible only between DoEndFrame and the next DoBeginFrame, and only when the frame
  // went into the offscreen image.
  if (!offscreenActive_ || !frameFinished_) {
    Log::Error(options_.renderToTexture ? "no finished frame to read yet"
                                        : "this window was not opened for screenshots (keep the last frame)");
    return false;
  }
  width = frameWidth_;
  height = frameHeight_;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, frameTarget_.framebuffer);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    Log::Error("reading the frame back failed with GL error " + std::to_string(e));
    return false;
  }
  // The caller's pixels are touched only once the read has succeeded; width and height are already
  // set by then.
  rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    for (size_t i = 0; i < row; ++i) {
      // GL hands over the bottom row first, so the rows are turned round: at height 3, output row
      // 0 comes from row 2.
      uint8_t b = bottomUp[static_cast<size_t>(height - 1 - y) * row + i];
      // What the player sees is opaque, whatever alpha the blending left behind.
      rgba[static_cast<size_t>(y) * row + i] = (i % 4 == 3) ? 255 : b;
    }
  return true;
}

}  // namespace engine
