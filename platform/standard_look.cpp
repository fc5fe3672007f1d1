#include "platform/standard_look.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {

template <class Visit>
void forEveryRole(Visit visit)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            visit(group, QPalette::ColorRole(role));
    }
}

}  // namespace

QPalette StandardPalette()
{
    const QPalette standard = QApplication::style()->standardPalette();
    QPalette palette;
    forEveryRole([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        palette.setBrush(group, role, standard.brush(group, role));
    });
    return palette;
}

void UseStandardApplicationPalette()
{
    QApplication::setPalette(StandardPalette());
}

void UseStandardLook(QWidget *window)
{
    // Not QPalette::resolve(): it hands back a palette with no role set when the window sets none
    // itself, and such a palette falls back to the application's again.
    const QPalette own = window->palette();
    QPalette palette = StandardPalette();
    forEveryRole([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        if (own.isBrushSet(group, role))
            palette.setBrush(group, role, own.brush(group, role));
    });
    window->setPalette(palette);
}
