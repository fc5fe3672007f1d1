#include "app/wayland_plugin.h"

#include <QCoreApplication>
#include <QDir>

namespace {

bool IsWayland(const QString &platform)
{
    return platform.startsWith(QLatin1String("wayland"));
}

// Where Qt looks for platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" in each
// library path (Qt's plugin folder and QT_PLUGIN_PATH).
bool WaylandPluginInstalled()
{
    QStringList folders =
        qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    for (const QString &folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

QString MissingWaylandPlugin(const DisplayEnvironment &environment)
{
    if (environment.platformArgument)
        return {};
    const bool waylandNamed = !environment.waylandDisplay.isEmpty()
                              || environment.sessionType == QLatin1String("wayland");
    QStringList platforms = environment.qpaPlatform.split(u';', Qt::SkipEmptyParts);
    if (platforms.isEmpty()) {
        if (!waylandNamed)
            return {};
        platforms = {QStringLiteral("wayland"), QStringLiteral("xcb")};
    }
    // Qt tries the platforms in their order and takes the first one that starts.
    bool waylandMissing = false;
    for (const QString &platform : platforms) {
        if (IsWayland(platform)) {
            if (environment.waylandPluginFound)
                return {};
            waylandMissing = true;
        } else if (platform == QLatin1String("xcb")) {
            if (!environment.xDisplay.isEmpty())
                return {};
        } else {
            return {};
        }
    }
    if (!waylandMissing)
        return {};
    // The words Mirvane uses when Qt itself finds no such plugin (app/platform_failure.cpp).
    return QStringLiteral(
        "mirvane: не удаётся открыть окно: модуль Qt для Wayland не установлен (пакет qt6-wayland).\n");
}

QString MissingWaylandPlugin(const QStringList &arguments)
{
    DisplayEnvironment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    environment.xDisplay = qEnvironmentVariable("DISPLAY");
    for (const QString &argument : arguments.mid(1)) {
        // -platform and -platformpluginpath (also with two dashes) choose for Qt.
        if (argument.startsWith(QLatin1String("-platform"))
            || argument.startsWith(QLatin1String("--platform")))
            environment.platformArgument = true;
    }
    // The plugin folders are read only when the plugin would be needed.
    if (MissingWaylandPlugin(environment).isEmpty())
        return {};
    environment.waylandPluginFound = WaylandPluginInstalled();
    return MissingWaylandPlugin(environment);
}
