#pragma once

namespace ui {

// Alt+letter runs the first visible, enabled button of the active window whose
// caption carries that letter after "&", in tab order; the menu bar takes the
// letter only when no button carries it. Without this, two captions sharing a
// letter only pass the focus between them. Installed once for the application.
void installAcceleratorRouter();

} // namespace ui
