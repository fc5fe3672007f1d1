// The command line: what ReadCommandLine makes of an argument list, and what the built program
// does with one when there is no display at all.

#include "app/command_line.h"
#include "app/startup.h"

#include <QProcess>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

const QString help = QStringLiteral("Использование: mirvane [параметр]\n");
const QString version = QStringLiteral("Mirvane " MIRVANE_VERSION "\n");
const QString seeHelp = QStringLiteral("Справка: mirvane --help\n");
const QString noDisplay = QStringLiteral(
    "mirvane: дисплей не найден — не заданы ни DISPLAY, ни WAYLAND_DISPLAY; "
    "запустите Mirvane в графическом сеансе.\n");

struct Case {
    QStringList arguments;  // after the program's name
    bool run;
    int exitCode;
    QString output;  // standard output starts with this
    QString error;   // standard error contains this (empty: standard error stays empty)
    bool styleChosen = false;
    bool platformChosen = false;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.arguments.join(' ').toStdString();
}

class ReadingTheCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingTheCommandLine, AnswersOrLetsTheProgramRun)
{
    const Case &c = GetParam();
    const CommandLine command = ReadCommandLine(QStringList{QStringLiteral("mirvane")} + c.arguments);
    EXPECT_EQ(command.run, c.run);
    EXPECT_EQ(command.exitCode, c.exitCode);
    EXPECT_TRUE(command.output.startsWith(c.output)) << command.output.toStdString();
    if (c.output.isEmpty()) {
        EXPECT_EQ(command.output, QString());
    }
    if (c.error.isEmpty()) {
        EXPECT_EQ(command.error, QString());
    } else {
        EXPECT_TRUE(command.error.startsWith(QStringLiteral("mirvane: "))) << command.error.toStdString();
        EXPECT_TRUE(command.error.contains(c.error)) << command.error.toStdString();
        EXPECT_TRUE(command.error.endsWith(seeHelp)) << command.error.toStdString();
    }
    EXPECT_EQ(command.styleChosen, c.styleChosen);
    EXPECT_EQ(command.platformChosen, c.platformChosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingTheCommandLine,
    ::testing::Values(
        // No options, or only Qt's own, which QApplication takes out later.
        Case{{}, true, 0, {}, {}}, Case{{"-platform", "offscreen"}, true, 0, {}, {}, false, true},
        Case{{"--platform", "offscreen"}, true, 0, {}, {}, false, true},
        Case{{"-style", "Windows"}, true, 0, {}, {}, true}, Case{{"-style=Windows"}, true, 0, {}, {}, true},
        Case{{"-reverse", "-qwindowtitle", "Окно", "-geometry", "658x441+0+0", "-display", ":1"},
             true,
             0,
             {},
             {},
             false,
             true},
        Case{{"-qmljsdebugger=port:1234", "-stylesheet=a.qss", "-widgetcount"}, true, 0, {}, {}},
        // Help and version, also behind Qt's options.
        Case{{"--help"}, false, 0, help, {}}, Case{{"-h"}, false, 0, help, {}},
        Case{{"-platform", "offscreen", "--help"}, false, 0, help, {}, false, true},
        Case{{"--version"}, false, 0, version, {}}, Case{{"-v"}, false, 0, version, {}},
        Case{{"--help", "--version"}, false, 0, help, {}},
        // Mistakes, named as typed; a mistake wins over a request for help.
        Case{{"--frobnicate"}, false, 2, {}, "неизвестный параметр «--frobnicate»"},
        Case{{"--help", "-x"}, false, 2, {}, "неизвестный параметр «-x»"},
        Case{{"-hv"}, false, 2, {}, "неизвестный параметр «-hv»"},
        Case{{"--help=1"}, false, 2, {}, "неизвестный параметр «--help=1»"},
        Case{{"-reverse=yes"}, false, 2, {}, "неизвестный параметр «-reverse=yes»"},
        // Qt takes -platform's value only as the next word.
        Case{{"-platform=xcb"}, false, 2, {}, "неизвестный параметр «-platform=xcb»"},
        Case{{"-platform"}, false, 2, {}, "после «-platform» нужно значение"},
        Case{{"-style", "Fusion", "-stylesheet"}, false, 2, {}, "после «-stylesheet» нужно значение"},
        Case{{"matematic1.jpg"}, false, 2, {}, "лишний аргумент «matematic1.jpg»"},
        Case{{"--", "-v"}, false, 2, {}, "лишний аргумент «-v»"}));

// The built program, started without a display: no DISPLAY, no Wayland, no platform chosen.
struct Finished {
    QProcess::ExitStatus status;
    int exitCode;
    QString output;
    QString error;
};

// `variables`: NAME=value pairs set after the display's variables are taken out.
Finished runProgram(const QStringList &arguments, const QStringList &variables = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    // A program that Qt ends with abort() leaves no core file behind.
    process.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    process.start(QStringLiteral(MIRVANE_PROGRAM), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
    }
    return {process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

struct ProgramCase {
    QStringList arguments;
    int exitCode;
    QString output;  // the whole standard output, or its start for the help
    QString error;   // standard error contains this; empty: it stays empty
    QStringList variables = {};
};

void PrintTo(const ProgramCase &c, std::ostream *os)
{
    *os << (c.variables + c.arguments).join(' ').toStdString();
}

class TheProgramsCommandLine : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(TheProgramsCommandLine, IsAnsweredWithoutADisplay)
{
    const ProgramCase &c = GetParam();
    const Finished run = runProgram(c.arguments, c.variables);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.output == help) {
        EXPECT_TRUE(run.output.startsWith(help)) << run.output.toStdString();
    } else {
        EXPECT_EQ(run.output, c.output);
    }
    if (c.error.isEmpty()) {
        EXPECT_EQ(run.error, QString());
    } else {
        EXPECT_TRUE(run.error.contains(c.error)) << run.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheProgramsCommandLine,
    ::testing::Values(
        ProgramCase{{"--help"}, 0, help, {}}, ProgramCase{{"--version"}, 0, version, {}},
        ProgramCase{{"-platform", "offscreen", "-v"}, 0, version, {}},
        ProgramCase{{"--frobnicate"}, 2, {}, "mirvane: неизвестный параметр «--frobnicate»\n" + seeHelp},
        // Asked to open the window with nowhere to open it: said in Russian, no abort. Empty
        // variables count as unset, as they do for Qt.
        ProgramCase{{}, 1, {}, noDisplay}, ProgramCase{{"-style", "Fusion"}, 1, {}, noDisplay},
        ProgramCase{{}, 1, {}, noDisplay, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}}));

// A platform or a display named anywhere: Qt itself decides, as it does with a display.
TEST(TheProgramsCommandLine, LeavesANamedPlatformOrDisplayToQt)
{
    const struct {
        QStringList arguments;
        QStringList variables;
        const char *named;  // what Qt's own complaint names
    } cases[] = {
        {{}, {"QT_QPA_PLATFORM=no-such-platform"}, "no-such-platform"},
        {{"-platform", "no-such-platform"}, {}, "no-such-platform"},
        {{"-display", ":31999"}, {}, "xcb"},
        {{}, {"DISPLAY=:31999"}, "xcb"},
        {{}, {"WAYLAND_DISPLAY=no-such-socket", "QT_QPA_PLATFORM=wayland"}, "wayland"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.variables + c.arguments).join(' ').toStdString());
        const Finished run = runProgram(c.arguments, c.variables);
        EXPECT_FALSE(run.status == QProcess::NormalExit && run.exitCode == 0);
        EXPECT_FALSE(run.error.contains(QStringLiteral("дисплей не найден"))) << run.error.toStdString();
        EXPECT_TRUE(run.error.contains(QLatin1String(c.named))) << run.error.toStdString();
    }
}

// In a Wayland session the display may be Wayland's default socket, which libwayland finds
// without WAYLAND_DISPLAY: Qt is left to try it (a plain file here, so it fails in Qt's words).
TEST(TheProgramsCommandLine, LeavesWaylandsDefaultSocketToQt)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile socket(runtime.filePath(QStringLiteral("wayland-0")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    const QStringList session{QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()};

    const Finished tried = runProgram({}, session + QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")});
    EXPECT_FALSE(tried.status == QProcess::NormalExit && tried.exitCode == 0);
    EXPECT_FALSE(tried.error.contains(QStringLiteral("дисплей не найден"))) << tried.error.toStdString();

    // Without a Wayland session, or without the socket, nothing is there.
    const Finished x11 = runProgram({}, session + QStringList{QStringLiteral("XDG_SESSION_TYPE=x11")});
    EXPECT_EQ(x11.status, QProcess::NormalExit);
    EXPECT_EQ(x11.exitCode, NoDisplayError);
    ASSERT_TRUE(socket.remove());
    const Finished none = runProgram({}, session + QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")});
    EXPECT_EQ(none.status, QProcess::NormalExit);
    EXPECT_EQ(none.exitCode, NoDisplayError);
    EXPECT_TRUE(none.error.contains(QStringLiteral("дисплей не найден"))) << none.error.toStdString();
}

TEST(TheProgramsCommandLine, HandsQtItsOwnOptions)
{
    // A platform that does not exist: Qt itself reports it and ends the program, which shows that
    // -platform reached QApplication and was not taken for a mistake.
    const Finished run = runProgram({QStringLiteral("-platform"), QStringLiteral("no-such-platform")});
    EXPECT_FALSE(run.status == QProcess::NormalExit && run.exitCode == CommandLineUsageError);
    EXPECT_FALSE(run.status == QProcess::NormalExit && run.exitCode == 0);
    EXPECT_TRUE(run.error.contains(QStringLiteral("\"no-such-platform\""))) << run.error.toStdString();
    EXPECT_FALSE(run.error.contains(seeHelp)) << run.error.toStdString();
}

}  // namespace
