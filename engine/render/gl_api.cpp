/*
 * Fills the function table by expanding the list into one lookup per entry, stopping at the first
 * name the loader does not find.
 */
#include "engine/render/gl_api.h"

namespace engine {

bool GlApi::Load(Loader loader, const char** missing) {
#define ZINDRA_GL_LOAD(name, upper)                                     \
  name = reinterpret_cast<PFNGL##upper##PROC>(loader("gl" #name));     \
  if (!name) {                                                          \
    if (missing) *missing = "gl" #name;                                 \
    return false;                                                       \
  }
  // After a failure the later members have not been looked up.
  ZINDRA_GL_FUNCTIONS(ZINDRA_GL_LOAD)
#undef ZINDRA_GL_LOAD
  return true;
}

}  // namespace engine
