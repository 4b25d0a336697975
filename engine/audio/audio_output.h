#pragma once

namespace engine {

// Whether what OpenAL's default device plays is heard. Always on the desktop; a browser
// holds a page's sound back until the player first touches, clicks or presses a key in it
// (and may hold it again, as a phone does during a call).
bool AudioOutputRunning();

// From now on every touch, click or key press lets held-back output play: browsers only
// allow that from inside the handler of such an event. Nothing on the desktop.
void LetAudioOutputRunOnGestures();

}  // namespace engine
