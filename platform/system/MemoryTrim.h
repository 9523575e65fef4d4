#pragma once

namespace sys {

// Gives unused heap memory back to the system and lets pending events run once.
// Never reports an error.
void trimMemory();

} // namespace sys
