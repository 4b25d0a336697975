#pragma once

namespace engine {

// The processors this process may run on: its affinity mask, which a container or taskset
// can make smaller than the machine (std::thread::hardware_concurrency counts the machine).
// At least 1.
unsigned UsableCores();

}  // namespace engine
