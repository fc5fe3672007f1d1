#include "platform/speed_button_look.h"

#include "platform/colour_contrast.h"
#include "platform/standard_look.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {

contrast::Rgb rgbOf(const QColor &colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

// The dark face: a neutral dark grey, against which the light captions reach 8 : 1 and more.
const QColor darkFace(52, 52, 56);

}  // namespace

void UseReadableFace(QToolButton *button)
{
    QPalette palette = button->palette();
    const QColor caption = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor standardFace = StandardPalette().color(QPalette::Active, QPalette::Button);
    if (contrast::Ratio(rgbOf(caption), rgbOf(standardFace)) >= contrast::Readable)
        return;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Button, darkFace);
    button->setPalette(palette);
}

void FitCaption(QToolButton *button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    // A pixel of face each side, and one more for the anti-aliased edge of a glyph.
    const int room = button->width() - 2 * (frame + 2);
    QFont font = button->font();
    for (int stretch = 100; stretch >= 75; --stretch) {
        font.setStretch(stretch);
        if (QFontMetrics(font).boundingRect(button->text()).width() <= room)
            break;
    }
    if (font.stretch() != 100)
        button->setFont(font);
}
