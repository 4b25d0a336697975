#pragma once

// Registers the templates of the level props (flower and shots, two-point spot, timed
// obstacle, hole mouth, pearl shell) and of the cat beside the cannon.

namespace zindra {

void RegisterLevelPropTemplates();

}  // namespace zindra
