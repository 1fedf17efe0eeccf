/*
 * Sorts the command line's words into those Qt takes and those the program reads, then settles
 * help, version and errors before any application object exists. The words go first to askQt; what
 * it leaves goes to a QCommandLineParser, and the outcome comes back as an Arguments whose status
 * is set when the program must end. The usage text is built from the same ProgramInfo that
 * declares the options to the parser, so the two agree.
 */
#include "toolkit/qt/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "toolkit/qt/qt_options.h"

namespace toolkit::qt {

namespace {

// Whether the word may be an option of Qt's: one that is not the program's own.
bool maybe_qt(const std::string& word) {
    // A lone "-" fails the size test and so stays an ordinary argument.
    return word.size() > 1 && word[0] == '-' && word != "--" && word != "-h" && word != "--help" && word != "-v" &&
           word != "--version";
}

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

QString usage(const ProgramInfo& program) {
    const QString operand = QString::fromStdString(program.operand);
    QString own;
    for (const ProgramInfo::Option& option : program.options) {
        // The left column is padded to 30 characters: "--heberger PORT" with its indent takes 21,
        // so 9 spaces follow, then the two of the format. A longer one is not cut, it pushes its
        // summary right.
        QString left = QStringLiteral("      --%1").arg(QString::fromStdString(option.name));
        if (!option.value.empty()) left += ' ' + QString::fromStdString(option.value);
        own += QStringLiteral("%1  %2\n").arg(left.leftJustified(30), QString::fromStdString(option.summary));
    }
    // All five texts go in through one arg call, which substitutes them in a single pass: a "%1"
    // inside a summary would stay as written.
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
    // With the operand cleared in this copy, readArguments allows no positional argument at all,
    // so status is the only result left to hand back.
    ProgramInfo without = program;
    without.operand.clear();
    return readArguments(argc, argv, without).status;
}

Arguments readArguments(int argc, char** argv, const ProgramInfo& program) {
    QCoreApplication::setApplicationName(QString::fromStdString(program.name));
    QCoreApplication::setApplicationVersion(QString::fromStdString(program.version));

    // The options Qt takes are Qt's to judge, as its application will: they are taken out first.
    std::vector<std::string> words(argv + 1, argv + argc);
    const auto end_of_options = std::find(words.begin(), words.end(), "--");
    // Stays empty too when no word before "--" looks like an option; maybe_qt is then false for
    // each of them, and all reach the parser.
    std::optional<TakenByQt> qt;
    if (std::any_of(words.begin(), end_of_options, maybe_qt))
        qt = askQt(std::vector<std::string>(words.begin(), end_of_options));
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Tested before taken[i] is read, since askQt was given only the words before "--". The
        // "--" itself goes on to the parser, which needs it to treat what follows as arguments.
        const bool before_the_end = i < static_cast<std::size_t>(end_of_options - words.begin());
        // Qt could not be asked: what may be its own is let through to it.
        const bool qts = before_the_end && (qt ? qt->taken[i] : maybe_qt(words[i]));
        if (!qts) arguments << QString::fromLocal8Bit(words[i].c_str());
    }
    QCommandLineParser parser;
    // Options are written with one dash as well as two: -help is not -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"});
    parser.addOption(help);
    parser.addOption(version);
    // Kept in the order of program.options: the loop that collects the values uses one index for
    // both.
    std::vector<QCommandLineOption> own;
    for (const ProgramInfo::Option& option : program.options) {
        own.emplace_back(QString::fromStdString(option.name), QString(),
                         option.value.empty() ? QString() : QString::fromStdString(option.value));
        parser.addOption(own.back());
    }

    const QString me = QString::fromStdString(program.name);
    QString error;
    if (qt && qt->lacks_value) {
        // The word named is the last one before "--", or the last of all without it. One exists,
        // as qt is set only when some word there looked like an option.
        error = QStringLiteral("%1: il manque une valeur après %2").arg(me, QString::fromLocal8Bit((end_of_options - 1)->c_str()));
    } else if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        error = QStringLiteral("%1: option inconnue : %2%3").arg(me, unknown.front().size() == 1 ? "-" : "--", unknown.front());
    } else if (const QStringList given = parser.positionalArguments(); given.size() > (program.operand.empty() ? 0 : 1)) {
        error = QStringLiteral("%1: argument inattendu : %2").arg(me, given.back());
    }
    // Errors come before help and version: --help beside an unknown option ends with 2, not 0.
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
    // The parser holds only decoded text, from which bytes invalid in the locale could not be
    // recovered; each raw word is decoded again to find the one that matches.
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
