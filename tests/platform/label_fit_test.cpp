// Labels grow to their text: one line where there is room for it, wrapped where there is not.

#include "platform/label_fit.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Case {
    const char *what;
    const char *text;
    int width;  // of the label's box, set 17 high at (8, 8) in a parent 200 wide
    bool wrap;
    QFrame::Shape frame;
    bool oneLine;  // whether the text reads on one line afterwards
    int right;     // the box's right edge afterwards; 0: as it fits the text, -1: unchanged
};

TEST(GrowLabelsToText, ShowsEveryTextWhole)
{
    const Case cases[] = {
        {"wrapped, one pixel short", "Мой сайт", 0, true, QFrame::NoFrame, true, 0},
        {"wrapped, wide enough", "Мой сайт", 150, true, QFrame::NoFrame, true, -1},
        {"wrapped, longer than the parent has room for",
         "Мой сайт, где всё о программе и её авторах, и ещё немного", 40, true, QFrame::NoFrame, false, 199},
        {"one line, too narrow", "Help по Mirvane", 30, false, QFrame::NoFrame, true, 0},
        {"a framed static text keeps its box", "Help по Mirvane", 30, false, QFrame::Panel, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.resize(200, 100);
        auto *label = new QLabel(QString::fromUtf8(c.text), &parent);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(15);
        label->setFont(font);
        label->setWordWrap(c.wrap);
        label->setFrameShape(c.frame);
        const int oneLineWidth = label->fontMetrics().horizontalAdvance(label->text());
        const int width = c.width ? c.width : oneLineWidth - 1;
        label->setGeometry(8, 8, width, 17);

        GrowLabelsToText(&parent);

        EXPECT_EQ(label->pos(), QPoint(8, 8));
        if (c.right < 0) {
            EXPECT_EQ(label->size(), QSize(width, 17));
            continue;
        }
        if (c.right > 0) {
            EXPECT_EQ(label->geometry().right(), c.right);
        }
        if (c.oneLine) {
            EXPECT_GE(label->width(), oneLineWidth);
            EXPECT_EQ(label->height(), 17);
        } else {
            EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
        }
        if (c.wrap) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "cut off";
        }
    }
}

}  // namespace
