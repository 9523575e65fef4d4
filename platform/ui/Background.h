#pragma once
#include <functional>

namespace ui {

// Runs work (no widgets, no shared datasets) on a thread of its own while the
// window keeps painting and answering: a busy cursor shows meanwhile, and the
// call returns when the work is done. The caller keeps a second start out
// (a disabled button); an exception of the work is thrown here.
void runWithoutBlocking(const std::function<void()> &work);

} // namespace ui
