#pragma once
// The program's icon (32 × 32, 16 colours), shared by the main window and the About box.

#include <QIcon>

QIcon ProgramIcon();
