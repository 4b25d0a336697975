/*
 * While copySize is set, passes the target's orthographic size on each frame.
 */
#include "game/screen/copy_camera.h"

#include "engine/render/camera.h"

namespace zindra {

void CopyCamera::Start() { cam = GetComponent<engine::Camera>(); }

void CopyCamera::Update() {
  if (copySize && target && cam) cam->orthographicSize = target->orthographicSize;
}

}  // namespace zindra
