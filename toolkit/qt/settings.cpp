#include "toolkit/qt/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "toolkit/qt/form.h"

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

// Moves the file aside and tells why, in one line.
void setAside(const QString& file, const QString& why) {
    const QString aside = file + QStringLiteral(".illisible");
    QFile::remove(aside);
    if (QFile::rename(file, aside))
        tell(QStringLiteral("les réglages %1 %2 : ils sont mis de côté dans %3, et ceux par défaut sont pris")
                 .arg(file, why, aside));
    else
        tell(QStringLiteral("les réglages %1 %2, et ne peuvent être mis de côté : ceux par défaut sont pris")
                 .arg(file, why));
}

// Checks the settings file as the run's first use of it.
void check() {
    // Its size first, from where Qt keeps it, before Qt reads it all.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + id() +
                             QStringLiteral(".conf");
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
    auto settings = std::make_unique<QSettings>(id());
    return settings;
}

void saveSettings(QSettings& settings) {
    settings.sync();
    if (settings.status() != QSettings::AccessError) return;
    static bool told = false;
    if (told) return;
    told = true;
    tell(QStringLiteral("impossible d'enregistrer les réglages dans %1").arg(settings.fileName()));
}

}  // namespace toolkit::qt
