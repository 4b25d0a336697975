#include <emscripten/emscripten.h>

#include "engine/audio/audio_output.h"

// Emscripten's OpenAL keeps its contexts in `AL.contexts`, each over a Web Audio context
// (`audioCtx`) that starts suspended in a page not touched yet. Its own resuming listens
// once to touchstart, mousedown and keydown: a phone's browser may not count touchstart as
// a gesture that lets sound start (Chrome counts touchend), no mousedown follows a touch
// the page handles itself, and after the first event it has stopped listening. So every
// gesture resumes whatever is not running, the first and any after the browser suspended
// the sound again.
//
// The library schedules Web Audio buffers a tenth of a second ahead, from a timer that a
// long frame holds up as well: a quarter of a second outlasts a frame's hitch.

EM_JS(int, zindra_audio_output_running, (), {
  var context = AL.currentCtx;
  return context && context.audioCtx.state === 'running' ? 1 : 0;
});

EM_JS(void, zindra_audio_resume_on_gestures, (), {
  AL.QUEUE_LOOKAHEAD = 0.25;
  var resume = function() {
    for (var id in AL.contexts) {
      var audio = AL.contexts[id].audioCtx;
      if (audio.state === 'suspended' || audio.state === 'interrupted') audio.resume().catch(function() {});
    }
  };
  ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function(name) {
    window.addEventListener(name, resume, true);
  });
});

namespace engine {

bool AudioOutputRunning() { return zindra_audio_output_running() != 0; }

void LetAudioOutputRunOnGestures() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  zindra_audio_resume_on_gestures();
}

}  // namespace engine
