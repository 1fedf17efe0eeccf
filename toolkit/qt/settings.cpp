#include "toolkit/qt/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "toolkit/qt/form.h"
#include "toolkit/qt/user_folders.h"

namespace toolkit::qt {

namespace {

// The program writes a few hundred bytes; a file far larger is not its own.
constexpr qint64 largest = 64 * 1024;

const QString& id() {
    static const QString name = QString::fromLatin1(desktop_id);
    return name;
}

void tell(const QString& line) {
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                 line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Moves the file aside (a link itself, not what it leads to) and tells why, in one line.
void setAside(const QString& file, const QString& why) {
    const QString aside = file + QStringLiteral(".illisible");
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file).toStdString(), QFile::encodeName(aside).toStdString(), error);
    if (!error)
        tell(QStringLiteral("les réglages %1 %2 : ils sont mis de côté dans %3, et ceux par défaut sont pris")
                 .arg(file, why, aside));
    else
        tell(QStringLiteral("les réglages %1 %2, et ne peuvent être mis de côté : ceux par défaut sont pris")
                 .arg(file, why));
}

// Why the settings file may not be read or written, without opening it (a named pipe would block):
// it, or what its links lead to, is there and is no regular file. Nothing when it may.
std::optional<QString> notAFile(const QString& file) {
    std::error_code error;
    const std::filesystem::path path = QFile::encodeName(file).toStdString();
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_regular_file(status)) return std::nullopt;
    return std::filesystem::exists(status) ? QStringLiteral("ne sont pas un fichier ordinaire")
                                           : QStringLiteral("sont un lien qui ne mène à rien");
}

// Where the settings go: $XDG_CONFIG_HOME, or ~/.config; without a home, a temporary folder of
// this run's own, removed as it ends, so that they hold for the run alone.
QString placed() {
    if (const std::optional<QString> folder = userConfigFolder()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, *folder);
        return *folder;
    }
    static const QTemporaryDir run;
    tell(QStringLiteral("aucun dossier de réglages (ni XDG_CONFIG_HOME ni HOME ne sont un chemin absolu) : les "
                        "réglages ne seront pas gardés"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run.path());
    return run.path();
}

// Checks the settings file as the run's first use of it.
void check() {
    const QString expected = placed() + '/' + id() + QStringLiteral(".conf");
    // What it is first, and its size, from where Qt keeps it, before Qt opens it.
    if (const auto why = notAFile(expected)) {
        setAside(expected, *why);
        return;
    }
    const auto too_big = [](const QString& file) {
        const QFileInfo info(file);
        if (!info.isFile() || info.size() <= largest) return false;
        setAside(file, QStringLiteral("sont bien trop gros (%1 octets)").arg(info.size()));
        return true;
    };
    if (too_big(expected)) return;
    QString file;
    {
        const QSettings settings(id());
        file = settings.fileName();
        if (file != expected && too_big(file)) return;
        (void)settings.allKeys();  // Qt reads the file, and knows its status, on its first use
        if (settings.status() != QSettings::FormatError) return;
    }
    setAside(file, QStringLiteral("sont illisibles"));
}

}  // namespace

std::unique_ptr<QSettings> openSettings() {
    static const bool checked = (check(), true);
    (void)checked;
    return std::make_unique<QSettings>(id());
}

void saveSettings(QSettings& settings) {
    static bool told = false;
    // Qt reads the file again before it writes it: a file made a named pipe meanwhile would block,
    // and what is no regular file is never replaced.
    if (const auto why = notAFile(settings.fileName())) {
        if (!std::exchange(told, true))
            tell(QStringLiteral("les réglages %1 %2 : ils ne sont pas enregistrés").arg(settings.fileName(), *why));
        return;
    }
    settings.sync();
    if (settings.status() != QSettings::AccessError) return;
    if (std::exchange(told, true)) return;
    tell(QStringLiteral("impossible d'enregistrer les réglages dans %1").arg(settings.fileName()));
}

}  // namespace toolkit::qt
