#pragma once
// Mirvane's windows have one fixed size. A Wayland compositor, unlike an X window manager, does not
// leave a window of fixed size as it is when it is maximized or made full screen (Qt's own title
// bar offers those buttons whatever the window's flags say): it configures the size of the output
// and ends the connection of a client whose next frame is of any other size. There the window
// drops its fixed size while it is in one of those states, and its contents keep their place at
// its top left; restored, it is fixed at its own size again. Elsewhere nothing changes.

class QWidget;

// Call it once, on a top-level window whose size is fixed: by `setFixedSize` or by its layout's
// size constraint `QLayout::SetFixedSize`.
void GrowWhenMaximizedOnWayland(QWidget *window);

// The same on every platform.
void GrowWhenMaximized(QWidget *window);

// Whether the application draws through a Wayland compositor.
bool OnWayland();
