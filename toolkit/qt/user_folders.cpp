/*
 * Builds each path from the environment, read afresh on every call, without checking that the
 * folder exists or creating it.
 */
#include "toolkit/qt/user_folders.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace toolkit::qt {

namespace {

// The variable's value, as a path, when it is an absolute one.
std::optional<QString> absolute(const char* variable) {
    const char* const value = std::getenv(variable);
    if (!value || *value == '\0') return std::nullopt;
    const QString path = QFile::decodeName(value);
    if (!QDir::isAbsolutePath(path)) return std::nullopt;
    // Cleaning turns "/home/u/" into "/home/u" and "/tmp/.." into "/", which the root test and the
    // join in folder() rely on.
    return QDir::cleanPath(path);
}

std::optional<QString> folder(const char* variable, const char* under_home) {
    // A usable variable wins even when HOME is unset or "/".
    if (auto given = absolute(variable)) return given;
    const std::optional<QString> home = absolute("HOME");
    if (!home || *home == QStringLiteral("/")) return std::nullopt;
    return *home + QLatin1Char('/') + QLatin1String(under_home);
}

}  // namespace

std::optional<QString> userDataFolder() { return folder("XDG_DATA_HOME", ".local/share"); }
std::optional<QString> userConfigFolder() { return folder("XDG_CONFIG_HOME", ".config"); }

}  // namespace toolkit::qt
