#pragma once

namespace engine {

// The processors this process may run on: its affinity mask, which a container or taskset
// can make smaller than the machine (std::thread::hardware_concurrency counts the machine).
// At least 1.
unsigned UsableCores();

// Whether work can go to threads of its own. Not in the browser build, which has none: what
// would wait there for a worker must do the work in place.
bool WorkerThreadsAvailable();

}  // namespace engine
