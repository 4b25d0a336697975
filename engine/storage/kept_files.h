#pragma once

namespace engine {

// Saved files where they outlive the program. The desktop's are on disk once a save has
// written and synced them. The page's files live in its memory; the browser build mirrors
// its data folder in IndexedDB (web/kept_files.js), and this starts copying what changed
// there, one copy at a time, so each save reaches IndexedDB whole. Failures are logged by
// the page: they come long after the save has returned.
void KeepSavedFiles();

}  // namespace engine
