// Every calculator key's caption can be read on its face, measured on a grab of the page in the
// main window: the page is grabbed once as it is and once with the captions taken away, so the
// pixels that differ are the caption's and the others under them are the face it is drawn on.
// The test runs at 1x and again at QT_SCALE_FACTOR=2.

#include "app/main_window.h"
#include "pages/calculator/calculator_page.h"
#include "platform/colour_contrast.h"

#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {

contrast::Rgb rgbOf(QRgb pixel)
{
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

TEST(ColourContrastTest, RatiosOfKnownPairs)
{
    struct Case {
        contrast::Rgb a, b;
        long double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0L},       {{255, 255, 255}, {0, 0, 0}, 21.0L},  // in either order
        {{119, 119, 119}, {255, 255, 255}, 4.48L}, {{255, 255, 0}, {239, 239, 239}, 1.07L},
        {{0, 255, 0}, {239, 239, 239}, 1.19L},     {{40, 90, 160}, {40, 90, 160}, 1.0L},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(double(contrast::Ratio(c.a, c.b)), double(c.ratio), 0.01);
}

// What one key looks like in the two grabs.
struct KeyPixels {
    QRgb purest = 0;            // the caption pixel that stands out most from the face under it
    long double least = 99;     // the purest caption colour's least contrast to the face under it
    int firstColumn = 1 << 20;  // the caption's leftmost and rightmost columns, from the key's left
    int lastColumn = -1;
};

class KeyFacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.show();
        m_window.findChild<QTabWidget *>("PageControl1")->setCurrentWidget(page());
        m_keys = page()->findChildren<QToolButton *>();
        ASSERT_EQ(m_keys.size(), 28);
    }
    CalculatorPage *page() { return m_window.kalkulator(); }
    QImage grab() { return page()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Both grabs, and for each key what its pixels say.
    std::map<QString, KeyPixels> measure()
    {
        const QImage shown = grab();
        std::map<QString, QString> captions;
        for (QToolButton *key : m_keys) {
            captions[key->objectName()] = key->text();
            key->setText(QString());
        }
        const QImage bare = grab();
        for (QToolButton *key : m_keys)
            key->setText(captions[key->objectName()]);

        const qreal scale = shown.devicePixelRatio();
        std::map<QString, KeyPixels> keys;
        for (QToolButton *key : m_keys) {
            const QRect area(key->geometry().topLeft() * scale, key->geometry().size() * scale);
            KeyPixels &found = keys[key->objectName()];
            long double best = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    if (shown.pixel(x, y) == bare.pixel(x, y))
                        continue;
                    found.firstColumn = std::min(found.firstColumn, x - area.left());
                    found.lastColumn = std::max(found.lastColumn, x - area.left());
                    const long double ratio = contrast::Ratio(rgbOf(shown.pixel(x, y)),
                                                              rgbOf(bare.pixel(x, y)));
                    if (ratio > best) {
                        best = ratio;
                        found.purest = shown.pixel(x, y);
                    }
                }
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (shown.pixel(x, y) != bare.pixel(x, y))
                        found.least = std::min(found.least,
                                               contrast::Ratio(rgbOf(found.purest), rgbOf(bare.pixel(x, y))));
        }
        return keys;
    }

    QTemporaryDir m_dir;
    TForm1 m_window{nullptr, m_dir.path() + "/"};
    QList<QToolButton *> m_keys;
};

TEST_F(KeyFacesTest, EveryCaptionReadsOnItsFaceInItsOwnColour)
{
    const QColor black(0, 0, 0), lime(0, 255, 0), blue(0, 0, 255), purple(128, 0, 128), aqua(0, 255, 255),
        yellow(255, 255, 0);
    const std::map<QString, QColor> colours = {
        {"kalk_0", black},    {"kalk_1", black},    {"kalk_2", black},      {"kalk_3", black},
        {"kalk_4", black},    {"kalk_5", black},    {"kalk_6", black},      {"kalk_7", black},
        {"kalk_8", black},    {"kalk_9", black},    {"kalk_point", black},  {"kalk_p_or_m", lime},
        {"kalk_plus", lime},  {"kalk_minus", lime}, {"kalk_umn", lime},     {"kalk_del", lime},
        {"kalk_sqrt", lime},  {"kalk_ravno", blue}, {"kalk_clear", purple}, {"kalk_undo", purple},
        {"kalk_mem_p", aqua}, {"kalk_mem_m", aqua}, {"kalk_mem_r", aqua},   {"kalk_mem_c", aqua},
        {"kalk_sin", yellow}, {"kalk_cos", yellow}, {"kalk_tg", yellow},    {"kalk_ctg", yellow},
    };
    const auto keys = measure();
    ASSERT_EQ(keys.size(), colours.size());
    for (const auto &[name, pixels] : keys) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GE(pixels.lastColumn, 0) << "no caption drawn";
        // The caption keeps its own colour, and is drawn in it, not in a darker or lighter
        // stand-in (a thin stroke like "/" covers no pixel whole at 1x, hence the tolerance).
        const QColor expected = colours.at(name);
        const auto *key = page()->findChild<QToolButton *>(name);
        EXPECT_EQ(key->palette().color(QPalette::ButtonText), expected);
        EXPECT_NEAR(qRed(pixels.purest), expected.red(), 48);
        EXPECT_NEAR(qGreen(pixels.purest), expected.green(), 48);
        EXPECT_NEAR(qBlue(pixels.purest), expected.blue(), 48);
        EXPECT_GE(double(pixels.least), double(contrast::Readable))
            << "caption " << QColor(pixels.purest).name().toStdString();
    }
}

// Between a caption and each side of its key there is the frame and at least one pixel of face:
// "undo", the widest, included.
TEST_F(KeyFacesTest, NoCaptionTouchesTheBordersOfItsKey)
{
    const auto keys = measure();
    const int scale = int(page()->devicePixelRatio());
    for (QToolButton *key : m_keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        const KeyPixels &pixels = keys.at(key->objectName());
        EXPECT_GE(pixels.firstColumn, 2 * scale);
        EXPECT_LE(pixels.lastColumn, (key->width() - 2) * scale - 1);
    }
}

}  // namespace
