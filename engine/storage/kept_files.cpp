#include "engine/storage/kept_files.h"

namespace engine {

// A desktop save is on disk when it returns: there is nothing more to keep.
void KeepSavedFiles() {}

}  // namespace engine
