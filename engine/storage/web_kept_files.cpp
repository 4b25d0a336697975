#include <emscripten.h>

#include "engine/storage/kept_files.h"
#include "engine/storage/settings_store.h"

namespace engine {

void KeepSavedFiles() {
  EM_ASM({
    if (Module['keepSavedFiles']) Module['keepSavedFiles']();
  });
}

}  // namespace engine

// The page is being hidden or left (web/kept_files.js): the browser may not animate it
// again, so what the settings hold in memory is saved now rather than at the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void zindra_save_before_leaving() { engine::SettingsStore::Current().Save(); }
