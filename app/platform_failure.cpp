/*
 * Turns a failed start of Qt's window platform into one Russian line on standard error and a plain
 * exit. CatchPlatformFailure stores the arguments and puts failOnFatal in front of the current
 * message handler; StopCatchingPlatformFailure undoes both once the application object exists. On
 * a fatal message the handler gathers the environment, arguments and plugin names into a
 * PlatformSituation, works out which platforms were tried and joins a reason for each. The
 * functions that pick reasons read only that structure, so they give the same answer for the same
 * situation. The stored arguments and previous handler are file-wide, so one catch can be active
 * at a time.
 */
#include "app/platform_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The plugin's name without the options Qt hands it after a ":".
QString pluginName(const QString &platform)
{
    // "xcb:nograb" gives "xcb"; a name without a colon comes back whole.
    return platform.section(u':', 0, 0);
}

bool isWayland(const QString &name)
{
    // A prefix test, so variants such as "wayland-egl" count as Wayland too.
    return name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool isAvailable(const QStringList &available, const QString &name)
{
    return available.contains(name, Qt::CaseInsensitive);
}

// The -display value wins over DISPLAY: with DISPLAY=:0 and -display :5 the line names ":5". Only
// when both are empty does it matter whether DISPLAY was set at all.
QString xReason(const PlatformSituation &situation)
{
    const QString display = situation.displayArgument.isEmpty() ? situation.xDisplay
                                                                : situation.displayArgument;
    if (!display.isEmpty())
        return QStringLiteral("дисплей X «%1» не отвечает").arg(display);
    return situation.xDisplaySet ? QStringLiteral("дисплей X не задан (переменная DISPLAY пуста)")
                                 : QStringLiteral("дисплей X не задан (нет переменной DISPLAY)");
}

// The checks run from the most specific cause to the most general, and each relies on the earlier
// ones having returned.
QString waylandReason(const PlatformSituation &situation)
{
    if (!situation.waylandSocket.isEmpty())
        return QStringLiteral("дисплей Wayland из WAYLAND_SOCKET не отвечает");
    // This has to come before the path checks. An empty name makes the path the runtime folder
    // plus "/", which exists as a directory and would pass for a socket that was found.
    if (situation.waylandDisplaySet && situation.waylandDisplay.isEmpty())
        return QStringLiteral("дисплей Wayland не задан (переменная WAYLAND_DISPLAY пуста)");
    const QString name = situation.waylandDisplaySet ? situation.waylandDisplay : QStringLiteral("wayland-0");
    const QString socket = WaylandSocketPath(situation);
    // A handed-over connection has already returned above, so an empty path here comes from the
    // runtime folder alone.
    if (socket.isEmpty())
        return QStringLiteral("дисплей Wayland «%1» не найден (не задана переменная XDG_RUNTIME_DIR)")
            .arg(name);
    if (!situation.waylandSocketFound)
        return QStringLiteral("дисплей Wayland «%1» не найден (нет сокета %2)").arg(name, socket);
    return QStringLiteral("дисплей Wayland «%1» не отвечает").arg(name);
}

QString availableList(const QStringList &available)
{
    QStringList names = available;
    names.sort(Qt::CaseInsensitive);
    return names.isEmpty() ? QStringLiteral("ни одной") : names.join(QLatin1String(", "));
}

// Chooses the reason by plugin first and display second, since a display is worth blaming only if
// its plugin is there. A Wayland name that is not offered while another Wayland plugin is falls
// through to the last line, which lists what is available.
QString reasonFor(const PlatformSituation &situation, const QString &name)
{
    const bool found = isAvailable(situation.available, name);
    if (isWayland(name)) {
        const bool anyWayland = std::any_of(situation.available.begin(), situation.available.end(),
                                            isWayland);
        if (!anyWayland)
            return QStringLiteral("модуль Qt для Wayland не установлен (пакет qt6-wayland)");
        if (found)
            return waylandReason(situation);
    } else if (found) {
        if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
            return xReason(situation);
        return QStringLiteral("платформа Qt «%1» не запустилась").arg(name);
    }
    return QStringLiteral("платформы Qt «%1» нет (есть: %2)").arg(name, availableList(situation.available));
}

// Collects every value of a repeated option in order, written with one dash or two: "-platform xcb
// --platform wayland" gives "xcb", "wayland". The bound i + 1 leaves out an option at the very end
// that has no value, and the inner ++i steps over a value so that it is not itself taken for an
// option.
QStringList argumentValues(const QStringList &arguments, const QString &option)
{
    QStringList values;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1Char('-') + option || arguments[i] == QLatin1String("--") + option)
            values << arguments[++i];
    }
    return values;
}

// The names under which Qt's platform plugins in `folders` offer themselves, read from each
// plugin's metadata without loading it.
QStringList platformPlugins(const QStringList &folders)
{
    QStringList names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            const QJsonObject data = QPluginLoader(dir.filePath(file)).metaData();
            // Files that are not platform plugins, including ones with no readable metadata, lack
            // this interface name and are passed over.
            if (!data.value(QLatin1String("IID"))
                     .toString()
                     .contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray keys =
                data.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue &key : keys) {
                if (!names.contains(key.toString(), Qt::CaseInsensitive))
                    names << key.toString();
            }
        }
    }
    return names;
}

QStringList caughtArguments;
QtMessageHandler previousHandler = nullptr;

void failOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // A platform whose plugin was made has its name already and failed in its own start-up;
    // Qt's words say best what it missed.
    const QString started = QGuiApplication::platformName();
    const QString line =
        started.isEmpty()
            ? PlatformFailureMessage(CurrentPlatformSituation(caughtArguments))
            : QStringLiteral("mirvane: не удаётся открыть окно: платформа Qt «%1» не запустилась (%2).\n")
                  .arg(started, message.trimmed());
    // The text goes out in the locale's encoding, as a terminal expects it.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    // _exit() does not flush the stdio buffers, so a line still held there would be lost.
    std::fflush(stderr);
    // Nothing of the half-made application object is to be cleaned up or written out.
    _exit(PlatformStartError);
}

}  // namespace

QStringList PlatformsTried(const PlatformSituation &situation)
{
    QString platforms = situation.platformArgument;
    if (platforms.isEmpty())
        platforms = situation.platformVariable;
    // A value made only of separators, such as ";", gives an empty list here, not the default
    // platforms.
    if (!platforms.isEmpty())
        return platforms.split(u';', Qt::SkipEmptyParts);
    QStringList tried;
    if (situation.waylandDisplaySet || situation.sessionType == QLatin1String("wayland"))
        tried << QStringLiteral("wayland");
    tried << QStringLiteral("xcb");
    return tried;
}

QString WaylandSocketPath(const PlatformSituation &situation)
{
    if (!situation.waylandSocket.isEmpty())
        return {};
    const QString name = situation.waylandDisplaySet ? situation.waylandDisplay : QStringLiteral("wayland-0");
    if (name.startsWith(u'/'))
        return name;
    // libwayland takes only an absolute XDG_RUNTIME_DIR.
    if (!situation.runtimeFolder.startsWith(u'/'))
        return {};
    return situation.runtimeFolder + u'/' + name;
}

QString PlatformFailureMessage(const PlatformSituation &situation)
{
    QStringList reasons;
    for (const QString &platform : PlatformsTried(situation)) {
        const QString reason = reasonFor(situation, pluginName(platform));
        // Names that fail for the same cause are reported once: without any Wayland plugin,
        // "wayland;wayland-egl" gives a single reason.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    if (reasons.isEmpty())
        reasons << QStringLiteral("не названа ни одна платформа Qt (есть: %1)")
                       .arg(availableList(situation.available));
    return QStringLiteral("mirvane: не удаётся открыть окно: %1.\n").arg(reasons.join(QLatin1String("; ")));
}

PlatformSituation CurrentPlatformSituation(const QStringList &arguments)
{
    PlatformSituation situation;
    const QStringList platformArguments = argumentValues(arguments, QStringLiteral("platform"));
    if (!platformArguments.isEmpty())
        situation.platformArgument = platformArguments.last();
    situation.platformVariable = qEnvironmentVariable("QT_QPA_PLATFORM");
    situation.xDisplaySet = qEnvironmentVariableIsSet("DISPLAY");
    situation.xDisplay = qEnvironmentVariable("DISPLAY");
    const QStringList displayArguments = argumentValues(arguments, QStringLiteral("display"));
    if (!displayArguments.isEmpty())
        situation.displayArgument = displayArguments.last();
    situation.waylandDisplaySet = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    situation.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    situation.waylandSocket = qEnvironmentVariable("WAYLAND_SOCKET");
    situation.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    situation.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Needs the Wayland fields and the runtime folder filled in above, because the path is built
    // from them.
    const QString socket = WaylandSocketPath(situation);
    situation.waylandSocketFound = !socket.isEmpty() && QFileInfo::exists(socket);

    // Where Qt looks for platform plugins: -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH,
    // then "platforms" in each library path.
    QStringList folders = argumentValues(arguments, QStringLiteral("platformpluginpath"));
    // The variable counts only when the option was not given; the library paths are added in
    // either case.
    if (folders.isEmpty() && !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    situation.available = platformPlugins(folders);
    return situation;
}

void CatchPlatformFailure(const QStringList &arguments)
{
    // Stored before the handler is installed, so that a fatal message arriving at once already
    // finds them.
    caughtArguments = arguments;
    // Calls must not be nested. A second one without a stop in between would save failOnFatal as
    // its own predecessor, and the next ordinary message would call it without end.
    previousHandler = qInstallMessageHandler(failOnFatal);
}

void StopCatchingPlatformFailure()
{
    // The old handler goes back first; only then is the state that failOnFatal reads cleared.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    caughtArguments.clear();
}
