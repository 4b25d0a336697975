#pragma once

#include <string>

#include "engine/render/render_device.h"

namespace engine {

// The shaders are written once in the GLSL ES 1.00 (WebGL 1) dialect; a desktop GL 2.1
// context gets them behind a prelude that maps the precision words away.
enum class GlDialect { Gles2, DesktopGl21 };

std::string ShaderPrelude(GlDialect dialect);
const char* SpriteVertexShader();
const char* FragmentShader(ShaderKind kind);
// The texture as it is, for copying whole pictures (layers, the frame's own target) onto
// the frame: nothing but the sample, which costs a software rasterizer a good deal less
// than the sprite program's tinting.
const char* CopyFragmentShader();

// Attribute slots the vertex shader is linked with.
inline constexpr unsigned kAttribPosition = 0, kAttribUv = 1, kAttribColor = 2;

}  // namespace engine
