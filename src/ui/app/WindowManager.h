#pragma once

namespace panlark
{

// Whether a window manager runs that maximises a window when asked to. Without one (a bare X
// server) a window keeps the size it was made with, so the program sizes it to the screen itself.
// True wherever the question does not arise (Windows, Wayland).
bool WindowManagerMaximises();

} // namespace panlark
