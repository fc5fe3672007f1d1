// Draws the program's icon for a desktop icon theme at one size, or writes it as a scalable SVG.
// Usage: mirvane_icon_draw SIZE OUTPUT.png | mirvane_icon_draw svg OUTPUT.svg
// The design is that of data/mirvane.xpm: a navy square in a black frame, white axes with arrow
// heads, a yellow parabola and a red sine wave. Drawn for its size, the frame and the axes are
// whole pixels wide and lie on the pixel grid, so they stay sharp at every size; the curves are
// smoothed, a little thinner than the axes.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int largestSize = 1024;
constexpr int svgSize = 256;

// The design in pixels of a picture of `size`: everything straight snapped to whole pixels.
struct Layout {
    explicit Layout(int size)
        : size(size),
          line(std::max(1, int(std::lround(size / 40.0)))),
          centre(size / 2 - line / 2),
          from(std::lround(size * 0.06)),
          to(size - std::lround(size * 0.06)),
          arrow(std::max(line + 2, int(std::lround(size * 0.09))))
    {
    }
    // A point of the curves: u across, v up from the horizontal axis, both as parts of the size.
    QPointF at(double u, double v) const { return {u * size, centre + line / 2.0 - v * size}; }

    QPolygonF parabola() const
    {
        QPolygonF points;
        for (int i = 0; i <= 200; ++i) {
            const double u = 0.12 + 0.76 * i / 200;
            points << at(u, 3.0 * (u - 0.5) * (u - 0.5));
        }
        return points;
    }
    QPolygonF sine() const
    {
        QPolygonF points;
        for (int i = 0; i <= 200; ++i) {
            const double u = 0.06 + 0.88 * i / 200;
            points << at(u, 0.2 * std::sin(2 * std::numbers::pi * (u - 0.5) / 0.66));
        }
        return points;
    }
    // The arrow heads: at the right end of the horizontal axis and the top of the vertical one.
    QPolygonF rightArrow() const
    {
        const double mid = centre + line / 2.0;
        return QPolygonF(
            {QPointF(to, mid - arrow / 2.0), QPointF(to + arrow * 0.6, mid), QPointF(to, mid + arrow / 2.0)});
    }
    QPolygonF topArrow() const
    {
        const double mid = centre + line / 2.0;
        return QPolygonF({QPointF(mid - arrow / 2.0, from), QPointF(mid, from - arrow * 0.6),
                          QPointF(mid + arrow / 2.0, from)});
    }
    double curveWidth() const { return std::max(1.5, line * 0.9); }

    int size;
    int line;    // width of the frame and the axes
    int centre;  // first pixel row and column of the axes
    int from;    // where the axes begin and end
    int to;
    int arrow;  // width of an arrow head
};

const QColor navy(0x00, 0x00, 0x80);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor red(0xFF, 0x00, 0x00);

QImage draw(int size)
{
    const Layout l(size);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(l.line, l.line, size - 2 * l.line, size - 2 * l.line, navy);
    painter.fillRect(l.from, l.centre, l.to - l.from, l.line, Qt::white);
    painter.fillRect(l.centre, l.from, l.line, l.to - l.from, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(l.rightArrow());
    painter.drawPolygon(l.topArrow());
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(l.line, l.line, size - 2 * l.line, size - 2 * l.line);
    painter.setPen(QPen(red, l.curveWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(l.sine());
    painter.setPen(QPen(yellow, l.curveWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(l.parabola());
    return image;
}

QString points(const QPolygonF &polygon)
{
    QString text;
    for (const QPointF &p : polygon)
        text += QString::number(p.x(), 'f', 2) + ',' + QString::number(p.y(), 'f', 2) + ' ';
    return text.trimmed();
}

// The same design as SVG, laid out as for 256 pixels.
QByteArray svg()
{
    const Layout l(svgSize);
    const int inner = svgSize - 2 * l.line;
    QString text =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
            .arg(svgSize);
    text += QStringLiteral("<rect width=\"%1\" height=\"%1\" fill=\"#000000\"/>\n").arg(svgSize);
    text += QStringLiteral("<rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" fill=\"#000080\"/>\n")
                .arg(l.line)
                .arg(inner);
    text += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#ffffff\"/>\n")
                .arg(l.from)
                .arg(l.centre)
                .arg(l.to - l.from)
                .arg(l.line);
    text += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#ffffff\"/>\n")
                .arg(l.centre)
                .arg(l.from)
                .arg(l.line)
                .arg(l.to - l.from);
    text += QStringLiteral("<polygon points=\"%1\" fill=\"#ffffff\"/>\n").arg(points(l.rightArrow()));
    text += QStringLiteral("<polygon points=\"%1\" fill=\"#ffffff\"/>\n").arg(points(l.topArrow()));
    const QString curve = QStringLiteral(
        "<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n");
    text += curve.arg(points(l.sine()), QStringLiteral("#ff0000")).arg(l.curveWidth());
    text += curve.arg(points(l.parabola()), QStringLiteral("#ffff00")).arg(l.curveWidth());
    text += QStringLiteral("</svg>\n");
    return text.toUtf8();
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE|svg OUTPUT\n", argc > 0 ? argv[0] : "mirvane_icon_draw");
        return 2;
    }
    const QString what = QString::fromLocal8Bit(argv[1]);
    bool isNumber = false;
    const int size = what.toInt(&isNumber);
    if (what != QLatin1String("svg") && (!isNumber || size < 16 || size > largestSize)) {
        std::fprintf(stderr, "%s: the size must be svg or a whole number from 16 to %d\n", argv[0],
                     largestSize);
        return 2;
    }
    // Written through a temporary file, so that a failed run leaves no half-written icon behind.
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    bool written = file.open(QIODevice::WriteOnly);
    if (written && what == QLatin1String("svg"))
        written = file.write(svg()) >= 0;
    else if (written)
        written = draw(size).save(&file, "PNG");
    if (!written || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
