#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <iterator>

namespace {

// The options that QGuiApplication, QApplication and the X11 platform take out of the argument
// list. `joined`: Qt also takes the value written as -name=value; the others only as a separate
// word, so Qt would not see -name=value at all.
struct QtOption {
    const char *name;
    bool takesValue;
    bool joined;
};

constexpr QtOption qtOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"qmljsdebugger", true, true},
    {"reverse", false, false},
    {"testability", false, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"qdevel", false, false},
    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

const QtOption *qtOption(const QString &name)
{
    for (const QtOption &option : qtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// The option an argument spells (without its dashes and its "=value"), or nothing for an argument
// that is no option.
QString optionName(const QString &argument)
{
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return {};
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// The argument as typed that spells the option `name`, up to the end of the options.
QString spelling(const QStringList &arguments, const QString &name)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (optionName(arguments[i]) == name)
            return arguments[i];
    }
    return name;
}

const QString usage = QStringLiteral(
    "Использование: mirvane [параметр]\n"
    "Mirvane — помощник по школьной математике: графики функций, листы с формулами,\n"
    "квадратное уравнение и калькулятор. Без параметров открывает своё окно.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "\n"
    "Принимаются и общие параметры программ на Qt, например -platform, -style, -geometry.\n");

CommandLine mistake(const QString &message)
{
    CommandLine command;
    command.run = false;
    command.exitCode = CommandLineUsageError;
    command.error = QStringLiteral("mirvane: %1\nСправка: mirvane --help\n").arg(message);
    return command;
}

CommandLine unknownOption(const QString &argument)
{
    return mistake(QStringLiteral("неизвестный параметр «%1»").arg(argument));
}

}  // namespace

CommandLine ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single words after one dash (-platform), so no option is a bundle of
    // one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &option : qtOptions) {
        QCommandLineOption qt(QString::fromLatin1(option.name), {},
                              option.takesValue ? QStringLiteral("value") : QString());
        parser.addOption(qt);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return unknownOption(spelling(arguments, unknown.first()));
        // A value given to an option that takes none (--help=1), or none to one that needs it.
        for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
            const QtOption *option = qtOption(optionName(arguments[i]));
            if (arguments[i].contains(QLatin1Char('=')) && !(option && option->takesValue))
                return unknownOption(arguments[i]);
        }
        const QString last = arguments.isEmpty() ? QString() : arguments.last();
        if (const QtOption *option = qtOption(optionName(last)); option && option->takesValue)
            return mistake(QStringLiteral("после «%1» нужно значение").arg(last));
        return mistake(parser.errorText());
    }
    // Qt reads -platform=xcb as an argument of its own, not as -platform xcb.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QtOption *option = qtOption(optionName(arguments[i]));
        if (option && !option->joined && arguments[i].contains(QLatin1Char('=')))
            return unknownOption(arguments[i]);
    }
    if (!parser.positionalArguments().isEmpty())
        return mistake(QStringLiteral("лишний аргумент «%1»").arg(parser.positionalArguments().first()));

    CommandLine command;
    if (parser.isSet(help)) {
        command.run = false;
        command.output = usage;
    } else if (parser.isSet(version)) {
        command.run = false;
        command.output = QStringLiteral("Mirvane " MIRVANE_VERSION "\n");
    }
    command.styleChosen = parser.isSet(QStringLiteral("style"));
    command.platformChosen = parser.isSet(QStringLiteral("platform"))
                             || parser.isSet(QStringLiteral("display"));
    return command;
}

QStringList ArgumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Answer(const CommandLine &command)
{
    std::fputs(command.output.toLocal8Bit().constData(), stdout);
    std::fputs(command.error.toLocal8Bit().constData(), stderr);
    return command.exitCode;
}
