#pragma once
// Mirvane's windows have one fixed size. A Wayland compositor, unlike an X window manager, does not
// leave a window of fixed size as it is when it is maximized or made full screen, whether by Qt's
// own title bar (which offers those buttons whatever the window's flags say) or by the compositor's
// own keys: it configures the size of the output and ends the connection of a client whose next
// frame is of any other size. There the window has no maximum size once it is shown, takes the
// size the compositor gives it in those states with its contents at their place at its top left,
// and keeps its own size in the normal state. Elsewhere nothing changes.

class QWidget;

// Call it once, before the window is first shown, on a top-level window whose size is fixed: by
// `setFixedSize` or by its layout's size constraint `QLayout::SetFixedSize`.
void GrowWhenMaximizedOnWayland(QWidget *window);

// The same on every platform.
void GrowWhenMaximized(QWidget *window);

// Whether the application draws through a Wayland compositor.
bool OnWayland();
