#pragma once
// How many processor cores this process may run on: what sizes a pool of worker threads. The
// machine's count overstates it when the process is held to fewer (taskset, a container's cpuset).

namespace host {

/// The cores this process may run on, at least 1.
int usableCores();

}  // namespace host
