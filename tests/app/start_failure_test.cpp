// The built program started where it cannot open its window: a display that does not answer, a
// Wayland socket that is not there, a platform name Qt has no plugin for, Qt's -display and
// -platform options with such values, and nothing set at all. Each start must end by itself with
// exit code 1 and one Russian line naming what is wrong, never by abort(): with core dumps
// allowed and the program in a folder of its own, no core file may appear there.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// An X display number that no server on this machine has taken.
QString DeadXDisplay()
{
    for (int number = 249;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

struct Ended {
    QProcess::ExitStatus status;
    int exitCode;
    QString error;
    QStringList leftInFolder;  // what the program left in its working folder
};

// Runs `program` in an empty folder of its own with only `variables` (NAME=value) set beside
// PATH, HOME and the sanitizers' settings, and core dumps allowed as far as the limits let.
Ended RunCleaned(const QString &program, const QStringList &arguments, const QStringList &variables)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), QDir::homePath());
    const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
    for (const QString &name : outer.keys()) {
        if (name.endsWith(QLatin1String("SAN_OPTIONS")))
            environment.insert(name, outer.value(name));
    }
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max;  // RLIM_INFINITY where the hard limit allows it
        setrlimit(RLIMIT_CORE, &limit);
    });
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    return {process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)};
}

// The lines of standard error that are Mirvane's own: all but the ones Qt writes first.
QStringList OwnLines(const QString &error)
{
    QStringList own;
    for (const QString &line : error.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("mirvane")))
            own << line;
    }
    return own;
}

const QString cannotOpen = QStringLiteral("mirvane: не удаётся открыть окно: ");
const QString nothingSet = QStringLiteral(
    "mirvane: дисплей не найден — не заданы ни DISPLAY, ни WAYLAND_DISPLAY; "
    "запустите Mirvane в графическом сеансе.");

struct Start {
    const char *what;
    QStringList variables;  // $RUNTIME: the run's XDG_RUNTIME_DIR; $DEAD: an X display nobody has
    QStringList arguments;
    QString line;               // Mirvane's one line, a regular expression with the same names
    bool silentSocket = false;  // Wayland's default socket is there, but nobody answers on it
};

void PrintTo(const Start &s, std::ostream *os)
{
    *os << s.what;
}

const QString deadX = QStringLiteral("дисплей X «$DEAD» не отвечает");
const QString noX = QStringLiteral("дисплей X не задан \\(нет переменной DISPLAY\\)");
const QString noSocket = QStringLiteral(
    "дисплей Wayland «wayland-249» не найден \\(нет сокета $RUNTIME/wayland-249\\)");
const QString noDefaultSocket = QStringLiteral(
    "дисплей Wayland «wayland-0» не найден \\(нет сокета $RUNTIME/wayland-0\\)");
const QString unknown = QStringLiteral("платформы Qt «no-such-platform» нет \\(есть: [^)]*\\bxcb\\b[^)]*\\)");

class StartWithoutAWindow : public ::testing::TestWithParam<Start> {};

TEST_P(StartWithoutAWindow, EndsWithOneRussianLineAndNoCore)
{
    const Start &s = GetParam();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // A plain file where the socket would be.
    if (s.silentSocket) {
        QFile file(runtime.filePath(QStringLiteral("wayland-0")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString dead = DeadXDisplay();
    auto named = [&](QString text, bool pattern) {
        text.replace(QLatin1String("$RUNTIME"),
                     pattern ? QRegularExpression::escape(runtime.path()) : runtime.path());
        return text.replace(QLatin1String("$DEAD"), dead);
    };
    QStringList variables{QStringLiteral("XDG_RUNTIME_DIR=$RUNTIME"), QStringLiteral("LANG=C.UTF-8")};
    variables += s.variables;
    for (QString &variable : variables)
        variable = named(variable, false);
    QStringList arguments = s.arguments;
    for (QString &argument : arguments)
        argument = named(argument, false);

    const Ended run = RunCleaned(QStringLiteral(MIRVANE_PROGRAM), arguments, variables);
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.error.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.error.toStdString();
    EXPECT_EQ(run.leftInFolder, QStringList()) << "left in the working folder";
    const QStringList own = OwnLines(run.error);
    ASSERT_EQ(own.size(), 1) << run.error.toStdString();
    const QRegularExpression line(QRegularExpression::anchoredPattern(named(s.line, true)));
    EXPECT_TRUE(line.match(own.first()).hasMatch()) << own.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, StartWithoutAWindow,
    ::testing::Values(
        // Nothing to open the window on: answered before Qt starts.
        Start{"nothing set", {}, {}, QRegularExpression::escape(nothingSet)},
        Start{"the variables empty",
              {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
              {},
              QRegularExpression::escape(nothingSet)},
        Start{"a Wayland session without its socket",
              {"XDG_SESSION_TYPE=wayland"},
              {},
              QRegularExpression::escape(nothingSet)},
        // Displays named in the environment that do not answer.
        Start{"DISPLAY without a server", {"DISPLAY=$DEAD"}, {}, cannotOpen + deadX + "\\."},
        Start{"DISPLAY without a server in an X session",
              {"DISPLAY=$DEAD", "XDG_SESSION_TYPE=x11"},
              {},
              cannotOpen + deadX + "\\."},
        Start{"DISPLAY that is no display name",
              {"DISPLAY=:abc"},
              {},
              cannotOpen + "дисплей X «:abc» не отвечает\\."},
        Start{"WAYLAND_DISPLAY without its socket",
              {"WAYLAND_DISPLAY=wayland-249"},
              {},
              cannotOpen + noSocket + "; " + noX + "\\."},
        Start{"WAYLAND_DISPLAY and DISPLAY both dead",
              {"WAYLAND_DISPLAY=wayland-249", "DISPLAY=$DEAD"},
              {},
              cannotOpen + noSocket + "; " + deadX + "\\."},
        Start{"a Wayland session without its socket, DISPLAY dead",
              {"XDG_SESSION_TYPE=wayland", "DISPLAY=$DEAD"},
              {},
              cannotOpen + noDefaultSocket + "; " + deadX + "\\."},
        Start{"a Wayland session whose socket nobody answers",
              {"XDG_SESSION_TYPE=wayland"},
              {},
              cannotOpen + "дисплей Wayland «wayland-0» не отвечает; " + noX + "\\.",
              true},
        Start{"WAYLAND_DISPLAY as a path that is not there",
              {"WAYLAND_DISPLAY=$RUNTIME/gone"},
              {},
              cannotOpen + "дисплей Wayland «$RUNTIME/gone» не найден \\(нет сокета $RUNTIME/gone\\); " + noX
                  + "\\."},
        Start{"WAYLAND_DISPLAY without XDG_RUNTIME_DIR",
              {"WAYLAND_DISPLAY=wayland-249", "XDG_RUNTIME_DIR="},
              {},
              cannotOpen
                  + "дисплей Wayland «wayland-249» не найден \\(не задана переменная XDG_RUNTIME_DIR\\); "
                  + noX + "\\."},
        // Platforms chosen in QT_QPA_PLATFORM.
        Start{"xcb without DISPLAY", {"QT_QPA_PLATFORM=xcb"}, {}, cannotOpen + noX + "\\."},
        Start{"xcb with DISPLAY dead",
              {"QT_QPA_PLATFORM=xcb", "DISPLAY=$DEAD"},
              {},
              cannotOpen + deadX + "\\."},
        Start{"wayland without a socket",
              {"QT_QPA_PLATFORM=wayland"},
              {},
              cannotOpen + noDefaultSocket + "\\."},
        Start{"wayland alone though DISPLAY is set",
              {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-249", "DISPLAY=$DEAD"},
              {},
              cannotOpen + noSocket + "\\."},
        Start{"wayland-egl without a socket",
              {"QT_QPA_PLATFORM=wayland-egl"},
              {},
              cannotOpen + noDefaultSocket + "\\."},
        Start{"an unknown platform", {"QT_QPA_PLATFORM=no-such-platform"}, {}, cannotOpen + unknown + "\\."},
        Start{"an unknown platform, then xcb with DISPLAY dead",
              {"QT_QPA_PLATFORM=no-such-platform;xcb", "DISPLAY=$DEAD"},
              {},
              cannotOpen + unknown + "; " + deadX + "\\."},
        // Qt's options on the command line.
        Start{"-display without a server", {}, {"-display", "$DEAD"}, cannotOpen + deadX + "\\."},
        Start{
            "-display wins over DISPLAY", {"DISPLAY=:0"}, {"-display", "$DEAD"}, cannotOpen + deadX + "\\."},
        Start{"-platform unknown", {}, {"-platform", "no-such-platform"}, cannotOpen + unknown + "\\."},
        Start{"-platform xcb without DISPLAY", {}, {"-platform", "xcb"}, cannotOpen + noX + "\\."},
        Start{"-platform wayland without its socket",
              {"WAYLAND_DISPLAY=wayland-249"},
              {"-platform", "wayland"},
              cannotOpen + noSocket + "\\."},
        Start{"-platform xcb -display over QT_QPA_PLATFORM=wayland",
              {"QT_QPA_PLATFORM=wayland"},
              {"-platform", "xcb", "-display", "$DEAD"},
              cannotOpen + deadX + "\\."}));

// Qt without its Wayland plugin (a copy of the program whose qt.conf points Qt at a plugin folder
// with the X plugin only): the package to install is named.
TEST(StartWithoutAWindow, NamesTheMissingWaylandPlugin)
{
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QString program = copy.filePath(QStringLiteral("mirvane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIRVANE_PROGRAM), program));
    ASSERT_TRUE(QDir(copy.path()).mkpath(QStringLiteral("plugins/platforms")));
    ASSERT_TRUE(QFile::link(QStringLiteral(MIRVANE_QT_PLUGINS "/platforms/libqxcb.so"),
                            copy.filePath(QStringLiteral("plugins/platforms/libqxcb.so"))));
    QFile configuration(copy.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("[Paths]\nPlugins = " + copy.filePath(QStringLiteral("plugins")).toUtf8() + "\n");
    configuration.close();

    const struct {
        QStringList variables;
        QString line;
    } cases[] = {
        {{"QT_QPA_PLATFORM=wayland"},
         cannotOpen + "модуль Qt для Wayland не установлен (пакет qt6-wayland)."},
        {{"WAYLAND_DISPLAY=wayland-0"},
         cannotOpen
             + "модуль Qt для Wayland не установлен (пакет qt6-wayland); "
               "дисплей X не задан (нет переменной DISPLAY)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variables.join(' ').toStdString());
        const Ended run = RunCleaned(program, {},
                                     c.variables + QStringList{"XDG_RUNTIME_DIR=" + copy.path()});
        EXPECT_EQ(run.status, QProcess::NormalExit) << run.error.toStdString();
        EXPECT_EQ(run.exitCode, 1) << run.error.toStdString();
        EXPECT_EQ(run.leftInFolder, QStringList());
        EXPECT_EQ(OwnLines(run.error), QStringList{c.line}) << run.error.toStdString();
    }
}

}  // namespace
