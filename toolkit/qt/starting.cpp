#include "toolkit/qt/starting.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::qt {

namespace {

// What Qt said while the application was made, passed on once it is.
struct Kept {
    QtMsgType type;
    const char *file, *function, *category;
    int line;
    QString text;
};

// The program's name and the display it opens, for the line that ends it; Qt's own handler.
std::string name_, where_;
QtMessageHandler previous_ = nullptr;
std::vector<Kept> kept_;

// The display Qt is to open, as the end of the line that says it could not: the one named on
// the command line, or else the Wayland one or the X one, the platform's first.
std::string display(int argc, char** argv) {
    std::string named;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string_view first = platform ? platform : "";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-display") named = argv[i + 1];
        if (std::string_view(argv[i]) == "-platform") first = argv[i + 1];
    }
    const bool wayland = first.substr(0, 7) == "wayland";
    for (const char* variable : {wayland ? "WAYLAND_DISPLAY" : "DISPLAY", wayland ? "DISPLAY" : "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (named.empty() && value && *value) named = value;
    }
    if (named.empty()) return " : aucune session graphique n'est indiquée (DISPLAY et WAYLAND_DISPLAY sont vides)";
    return " « " + named + " » : il faut une session graphique, X11 ou Wayland, qui réponde";
}

// When Qt has no platform plugin of the name asked for (-platform, QT_QPA_PLATFORM), the line
// saying so, with the ones it has (which its fatal message lists); else an empty text.
QString missingPlugin(const QString& fatal) {
    static const QRegularExpression not_found(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    QString name;
    for (const Kept& message : kept_)
        if (const auto found = not_found.match(message.text); found.hasMatch() && name.isEmpty()) name = found.captured(1);
    if (name.isEmpty()) return {};
    QString line = QStringLiteral("Qt n'a pas de module de plateforme « %1 »").arg(name);
    static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    if (const auto found = available.match(fatal); found.hasMatch()) {
        QStringList names = found.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        names.sort();
        line += QStringLiteral(" (ceux qu'il a : %1)").arg(names.join(QStringLiteral(", ")));
    }
    return line;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        kept_.push_back({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
        kept_.push_back({type, context.file, context.function, context.category, context.line, text});
        for (const Kept& message : kept_) std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
    if (const QString missing = missingPlugin(text); !missing.isEmpty())
        std::fprintf(stderr, "%s: %s\n", name_.c_str(), missing.toLocal8Bit().constData());
    else
        std::fprintf(stderr, "%s: impossible d'ouvrir l'affichage%s\n", name_.c_str(), where_.c_str());
    std::fflush(stderr);
    std::_Exit(1);  // Qt is half made: nothing of it is to run again
}

}  // namespace

Starting::Starting(int argc, char** argv) {
    const QString named = QCoreApplication::applicationName();
    name_ = named.isEmpty() ? QString::fromLocal8Bit(argv[0]).section('/', -1).toStdString() : named.toStdString();
    where_ = display(argc, argv);
    previous_ = qInstallMessageHandler(&handle);
}

void Starting::done() {
    qInstallMessageHandler(previous_);
    for (const Kept& message : kept_) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        previous_(message.type, context, message.text);
    }
    kept_.clear();
}

}  // namespace toolkit::qt
