/*
 * Supplies GLSL source as a dialect prelude plus bodies that carry no #version line, so the same
 * body compiles under either dialect once the prelude is put in front. The fragment bodies read
 * the varyings that the one vertex shader writes.
 */
#include "engine/render/gl_shaders.h"

namespace engine {

std::string ShaderPrelude(GlDialect dialect) {
  // ES fragment shaders have no default float precision, so one is declared here.
  if (dialect == GlDialect::Gles2) return "#version 100\nprecision mediump float;\n";
  return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
}

const char* SpriteVertexShader() {
  return R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
// xy scales and zw offsets world coordinates into clip space.
uniform vec4 u_view;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";
}

const char* FragmentShader(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Grayscale:
      // The weights add up to 1, so white stays white and premultiplied grey never exceeds its
      // alpha.
      return R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  vec4 c = texture2D(u_texture, v_uv) * v_color;
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";
    case ShaderKind::Sprite:
      break;
  }
  return R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";
}

const char* CopyFragmentShader() {
  return R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv);
}
)";
}

}  // namespace engine
