#include "platform/standard_look.h"

#include <QApplication>
#include <QPointer>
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
    // Every window and popup asks for it, several at start-up, and the style builds its palette
    // anew each time: it is built once per style. The guarded pointer forgets a style that has
    // been deleted, so a new style at the same address is asked again.
    static QPointer<QStyle> paletteStyle;
    static QPalette palette;
    QStyle *const style = QApplication::style();
    if (!paletteStyle || paletteStyle != style) {
        const QPalette standard = style->standardPalette();
        QPalette built;
        forEveryRole([&](QPalette::ColorGroup group, QPalette::ColorRole role) {
            built.setBrush(group, role, standard.brush(group, role));
        });
        palette = built;
        paletteStyle = style;
    }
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
