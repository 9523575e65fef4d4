#pragma once

namespace sys {

// This process, and the programs it starts, yield the processor and the disk
// to the desktop's interactive work (lowest CPU priority, idle I/O class where
// the platform has one). For the work that runs unattended beside the hub.
void yieldToInteractiveWork();

} // namespace sys
