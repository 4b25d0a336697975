#pragma once

namespace zindra {

// The seed thrower (Boss2), the ember kiln (Boss4), the frost spirit (Boss6) and the storm
// bell (Boss7), each with its moving parts, charge glows, hidden heart cells, health
// display and, for the last three, the turning shield.
void RegisterStandBossTemplates();

}  // namespace zindra
