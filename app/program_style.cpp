#include "app/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The length in pixels that, times the ratio and rounded as QSize rounds, is `devicePixels`.
int pixelsFor(int devicePixels, qreal scale)
{
    const int guess = qRound(devicePixels / scale);
    for (const int pixels : {guess, guess - 1, guess + 1}) {
        if (qRound(pixels * scale) == devicePixels)
            return pixels;
    }
    return guess;
}
#endif

// A style's standard icon, asked of the style the first time any part of it is wanted. The style
// is watched: if it has gone by then, the application's style of that moment answers.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle *style, QStyle::StandardPixmap which, const QStyleOption &option)
        : m_style(style),
          m_which(which),
          m_option(option)
    {
    }

    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }

    // Each question is put to the icon so that its own engine is asked exactly this one.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return icon().pixmap(size, scale, mode, state);
#else
        // Before Qt 6.8 QIcon asks its engine in device pixels, the size times the ratio.
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        return icon().pixmap(QSize(pixelsFor(size.width(), scale), pixelsFor(size.height(), scale)), scale,
                             mode, state);
#endif
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    // Drawn as Qt draws an icon of pictures: its picture for the rectangle at the device's ratio,
    // stretched over the rectangle. (Through QIcon::paint() the icon would be fitted and centred
    // in the rectangle a second time.)
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Pictures added to the icon are added to the style's icon, as they would be to it.
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QString iconName() override
    {
        return icon().name();
    }
    bool isNull() override
    {
        return icon().isNull();
    }

private:
    DeferredStandardIcon(const DeferredStandardIcon &) = default;

    QIcon &icon()
    {
        if (!m_icon) {
            QStyle *style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which, &m_option);
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QStyleOption m_option;
    std::optional<QIcon> m_icon;
};

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Without an option a style takes the direction from the application; the icon keeps the one
    // it was asked in.
    QStyleOption kept;
    if (option)
        kept = *option;
    else
        kept.direction = QGuiApplication::layoutDirection();
    return QIcon(new DeferredStandardIcon(baseStyle(), icon, kept));
}

void UseProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}
