#pragma once
// The program's icon (32 × 32, 16 colours), shared by the main window and the About box; it
// carries a 64 × 64 variant for screens of two device pixels a pixel.

#include <QIcon>

QIcon ProgramIcon();
