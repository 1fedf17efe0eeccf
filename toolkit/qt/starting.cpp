#include "toolkit/qt/starting.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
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
// The platforms asked for (none: Qt's default), and the folder of plugins named on the command line.
std::string platforms_, plugin_path_;
QtMessageHandler previous_ = nullptr;
std::vector<Kept> kept_;

// The display Qt is to open, as the end of the line that says it could not: the one named on
// the command line, or else the Wayland one or the X one, the platform's first.
std::string display(int argc, char** argv) {
    std::string named;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string_view first = platform ? platform : "";
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-display" || option == "--display") named = argv[i + 1];
        if (option == "-platform" || option == "--platform") first = argv[i + 1];
        if (option == "-platformpluginpath" || option == "--platformpluginpath") plugin_path_ = argv[i + 1];
    }
    platforms_ = first;
    const bool wayland = first.substr(0, 7) == "wayland";
    for (const char* variable : {wayland ? "WAYLAND_DISPLAY" : "DISPLAY", wayland ? "DISPLAY" : "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (named.empty() && value && *value) named = value;
    }
    if (named.empty()) return " : aucune session graphique n'est indiquée (DISPLAY et WAYLAND_DISPLAY sont vides)";
    return " « " + named + " » : il faut une session graphique, X11 ou Wayland, qui réponde";
}

// The platform plugins Qt can find, by the names (keys) their metadata gives, read from the files
// without loading them: in the folders the platform asked for names (-platformpluginpath,
// QT_QPA_PLATFORM_PLUGIN_PATH), then under Qt's plugin folders (QT_PLUGIN_PATH, Qt's own).
QStringList platform_plugins() {
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!plugin_path_.empty()) folders << QString::fromLocal8Bit(plugin_path_.c_str());
    const QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)
                              << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& root : roots) folders << root + QStringLiteral("/platforms");
    QStringList names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonArray keys = QPluginLoader(dir.filePath(file)).metaData().value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue& key : keys)
                if (!names.contains(key.toString().toLower())) names << key.toString().toLower();
        }
    }
    names.sort();
    return names;
}

// When Qt has no platform plugin of any name asked for (-platform, QT_QPA_PLATFORM, which may name
// several, to try in turn), the line saying so, with the ones it has; else an empty text.
QString missingPlugin() {
    if (platforms_.empty()) return {};
    const QStringList asked = QString::fromLocal8Bit(platforms_.c_str()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList there = platform_plugins();
    for (const QString& name : asked)
        if (there.contains(name.section(QLatin1Char(':'), 0, 0).toLower())) return {};
    return QStringLiteral("Qt n'a pas de module de plateforme « %1 » (ceux qu'il a : %2)")
        .arg(asked.join(QStringLiteral(" ; ")), there.join(QStringLiteral(", ")));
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
    if (const QString missing = missingPlugin(); !missing.isEmpty())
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
