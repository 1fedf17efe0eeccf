#include "toolkit/qt/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace toolkit::qt {

namespace {

// The options QGuiApplication and QApplication read themselves, with a value or without.
constexpr const char* qt_valued[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                     "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "name",
                                     "title", "visual", "style", "stylesheet", "session", "qmljsdebugger"};
constexpr const char* qt_flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

QString usage(const ProgramInfo& program) {
    const QString operand = QString::fromStdString(program.operand);
    QString own;
    for (const ProgramInfo::Option& option : program.options) {
        QString left = QStringLiteral("      --%1").arg(QString::fromStdString(option.name));
        if (!option.value.empty()) left += ' ' + QString::fromStdString(option.value);
        own += QStringLiteral("%1  %2\n").arg(left.leftJustified(30), QString::fromStdString(option.summary));
    }
    return QStringLiteral(
               "Utilisation : %1 [OPTION]...%3\n"
               "%2\n"
               "%4"
               "\n"
               "  -h, --help     affiche cette aide et s'arrête\n"
               "  -v, --version  affiche la version et s'arrête\n"
               "%5"
               "\n"
               "Les options de Qt sont acceptées aussi, dont -platform NOM et -display AFFICHAGE.\n")
        .arg(QString::fromStdString(program.name), QString::fromStdString(program.summary),
             operand.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(operand),
             operand.isEmpty() ? QString()
                               : QStringLiteral("\n  %1  %2\n").arg(operand, QString::fromStdString(program.operand_summary)),
             own);
}

}  // namespace

std::optional<int> readCommandLine(int argc, char** argv, const ProgramInfo& program) {
    ProgramInfo without = program;
    without.operand.clear();
    return readArguments(argc, argv, without).status;
}

Arguments readArguments(int argc, char** argv, const ProgramInfo& program) {
    QCoreApplication::setApplicationName(QString::fromStdString(program.name));
    QCoreApplication::setApplicationVersion(QString::fromStdString(program.version));

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's options are written with one dash: -platform is not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : qt_valued) parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("valeur")));
    for (const char* name : qt_flags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    std::vector<QCommandLineOption> own;
    for (const ProgramInfo::Option& option : program.options) {
        own.emplace_back(QString::fromStdString(option.name), QString(),
                         option.value.empty() ? QString() : QString::fromStdString(option.value));
        parser.addOption(own.back());
    }

    const QString me = QString::fromStdString(program.name);
    QString error;
    if (!parser.parse(arguments)) {
        // Either an unknown option, or one of Qt's last with no value after it.
        const QStringList unknown = parser.unknownOptionNames();
        error = unknown.isEmpty() ? QStringLiteral("%1: il manque une valeur après %2").arg(me, arguments.back())
                                  : QStringLiteral("%1: option inconnue : %2%3")
                                        .arg(me, unknown.front().size() == 1 ? "-" : "--", unknown.front());
    } else if (const QStringList given = parser.positionalArguments(); given.size() > (program.operand.empty() ? 0 : 1)) {
        error = QStringLiteral("%1: argument inattendu : %2").arg(me, given.back());
    }
    if (!error.isEmpty()) {
        print(stderr, error + '\n' + usage(program));
        return {2, {}};
    }
    if (parser.isSet(help)) {
        print(stdout, usage(program));
        return {0, {}};
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(me, QString::fromStdString(program.version)));
        return {0, {}};
    }
    // The argument as the system gave it, so that any file name reaches the file.
    std::string operand;
    for (int i = 1; i < argc; ++i)
        if (!parser.positionalArguments().isEmpty() && QString::fromLocal8Bit(argv[i]) == parser.positionalArguments().front())
            operand = argv[i];
    std::map<std::string, std::string> given;
    for (std::size_t n = 0; n < own.size(); ++n)
        if (parser.isSet(own[n]))
            given[program.options[n].name] = program.options[n].value.empty() ? std::string() : parser.value(own[n]).toStdString();
    return {std::nullopt, operand, given};
}

}  // namespace toolkit::qt
