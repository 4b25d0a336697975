/*
 * Declares a table of GL function pointers built from one macro list. The list is expanded here to
 * declare the members and again in Load to look them up, so an entry added to it gets both from a
 * single line and the two cannot drift apart. The renderer calls GL through an instance of the
 * table and not through linked symbols. Load has to return true, with the context the functions
 * are meant for, before any member is called.
 */
#pragma once

// Only the type and constant part of the GLES2 header: the functions are looked up at
// run time through the context's loader, which works the same for a GLES2 context and a
// desktop GL 2.1 one (and for a browser build's WebGL).
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

namespace engine {

// Each entry gives a function's name without its gl prefix and then the same name in capitals,
// because the preprocessor cannot change case. X(BindBuffer, BINDBUFFER) becomes a member
// BindBuffer of type PFNGLBINDBUFFERPROC, looked up as glBindBuffer. A misspelt capital form
// normally fails to compile, as gl2.h has no such type, while a misspelt first name shows only at
// run time, when the loader does not find it. Every entry is required, so a function that some
// supported contexts lack would make the whole load fail there. The order decides only which
// missing function is reported.
#define ZINDRA_GL_FUNCTIONS(X)                                                                         \
  X(ActiveTexture, ACTIVETEXTURE)                                                                      \
  X(AttachShader, ATTACHSHADER)                                                                        \
  X(BindAttribLocation, BINDATTRIBLOCATION)                                                            \
  X(BindBuffer, BINDBUFFER)                                                                            \
  X(BindFramebuffer, BINDFRAMEBUFFER)                                                                  \
  X(BindTexture, BINDTEXTURE)                                                                          \
  X(BlendFunc, BLENDFUNC)                                                                              \
  X(BufferData, BUFFERDATA)                                                                            \
  X(BufferSubData, BUFFERSUBDATA)                                                                      \
  X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                                                    \
  X(Clear, CLEAR)                                                                                      \
  X(ClearColor, CLEARCOLOR)                                                                            \
  X(CompileShader, COMPILESHADER)                                                                      \
  X(CreateProgram, CREATEPROGRAM)                                                                      \
  X(CreateShader, CREATESHADER)                                                                        \
  X(DeleteBuffers, DELETEBUFFERS)                                                                      \
  X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                                                            \
  X(DeleteProgram, DELETEPROGRAM)                                                                      \
  X(DeleteShader, DELETESHADER)                                                                        \
  X(DeleteTextures, DELETETEXTURES)                                                                    \
  X(Disable, DISABLE)                                                                                  \
  X(DrawElements, DRAWELEMENTS)                                                                        \
  X(Enable, ENABLE)                                                                                    \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)                                                  \
  X(Finish, FINISH)                                                                                    \
  X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                                                        \
  X(GenBuffers, GENBUFFERS)                                                                            \
  X(GenFramebuffers, GENFRAMEBUFFERS)                                                                  \
  X(GenTextures, GENTEXTURES)                                                                          \
  X(GetError, GETERROR)                                                                                \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)                                                              \
  X(GetProgramiv, GETPROGRAMIV)                                                                        \
  X(GetShaderInfoLog, GETSHADERINFOLOG)                                                                \
  X(GetShaderiv, GETSHADERIV)                                                                          \
  X(GetString, GETSTRING)                                                                              \
  X(GetUniformLocation, GETUNIFORMLOCATION)                                                            \
  X(LinkProgram, LINKPROGRAM)                                                                          \
  X(PixelStorei, PIXELSTOREI)                                                                          \
  X(ReadPixels, READPIXELS)                                                                            \
  X(ShaderSource, SHADERSOURCE)                                                                        \
  X(TexImage2D, TEXIMAGE2D)                                                                            \
  X(TexParameteri, TEXPARAMETERI)                                                                      \
  X(Uniform1i, UNIFORM1I)                                                                              \
  X(Uniform4f, UNIFORM4F)                                                                              \
  X(UseProgram, USEPROGRAM)                                                                            \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)                                                          \
  X(Viewport, VIEWPORT)

// The GL entry points the renderer uses, looked up once per context.
struct GlApi {
// The null default gives a member that was not looked up a definite empty value instead of an
// indeterminate one. Load relies on the same value: it takes a null from the loader to mean that
// the function is absent.
#define ZINDRA_GL_MEMBER(name, upper) PFNGL##upper##PROC name = nullptr;
  // The macro supplies the semicolon after each member, so entries in the list stand side by side
  // without separators. The helper macro is undefined right after its use, which keeps its name
  // out of the files that include this header.
  ZINDRA_GL_FUNCTIONS(ZINDRA_GL_MEMBER)
#undef ZINDRA_GL_MEMBER

  using Loader = void* (*)(const char* name);
  // False, naming the first missing function in `missing`, if any is absent.
  bool Load(Loader loader, const char** missing);
};

}  // namespace engine
