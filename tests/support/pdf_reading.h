#pragma once
// Reading back a PDF with poppler-utils (pdfinfo, pdftotext, pdfimages, pdftoppm), as another
// program would.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the program printed; "<failed>" when it did not run or failed.
inline QString PopplerOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One line of pdfinfo, "Pages" or "Page size", after its colon.
inline QString PdfInfo(const QString &file, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(field)
                                      + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(PopplerOutput(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}

inline QString PdfText(const QString &file)
{
    return PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The size in pixels of each picture the PDF holds.
inline QList<QSize> PdfImageSizes(const QString &file)
{
    QList<QSize> sizes;
    const QStringList lines = PopplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the heading and its rule
        const QStringList fields = lines[i].simplified().split(u' ');
        if (fields.size() > 4 && fields[2] == QStringLiteral("image"))
            sizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return sizes;
}

// The first page rendered at `dpi`.
inline QImage PdfPage(const QString &file, int dpi)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    if (PopplerOutput(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), file, stem})
        == QStringLiteral("<failed>"))
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
}
