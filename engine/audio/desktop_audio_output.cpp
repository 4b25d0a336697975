/*
 * Desktop output needs no gesture, so nothing is held back.
 */
#include "engine/audio/audio_output.h"

namespace engine {

bool AudioOutputRunning() { return true; }

void LetAudioOutputRunOnGestures() {}

}  // namespace engine
