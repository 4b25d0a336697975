#include "game/core/trace.h"

namespace zindra {

void Trace::Update() { MyUpdate(); }

}  // namespace zindra
