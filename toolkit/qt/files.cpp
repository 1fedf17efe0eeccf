// The window's part in keeping the game: the file dialog, the user's data folder, and the window
// telling the program it is ending as it closes.
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "toolkit/qt/form.h"

namespace toolkit::qt {

namespace {
QString qstring(const std::string& utf8) { return QString::fromStdString(utf8); }
}  // namespace

void FrameWidget::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) form_.unload();
}

std::optional<std::string> Form::chooseFile(const FileChoice& choice) {
    const bool save = choice.purpose == FileChoice::Purpose::save;
    QFileDialog dialog(window_.get(), qstring(choice.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString extension = qstring(choice.extension);
    QStringList filters{QStringLiteral("%1 (*.%2)").arg(qstring(choice.kind), extension)};
    if (!save) filters << QStringLiteral("Tous les fichiers (*)");
    dialog.setNameFilters(filters);
    if (save) dialog.setDefaultSuffix(extension);
    if (!choice.proposed.empty()) {
        const QFileInfo proposed(QFile::decodeName(QByteArray::fromStdString(choice.proposed)));
        if (proposed.isDir()) {
            dialog.setDirectory(proposed.absoluteFilePath());
        } else {
            // A bare name stays in the folder last used; a path says its folder too.
            if (choice.proposed.find('/') != std::string::npos) dialog.setDirectory(proposed.absolutePath());
            if (save) dialog.selectFile(proposed.fileName());
        }
    }
    showModal(dialog);
    const QStringList chosen = dialog.selectedFiles();
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

std::string Form::dataFolder() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty()) return {};
    const QString folder = home + QLatin1Char('/') + QLatin1String(desktop_id);
    if (!QDir().mkpath(folder)) return {};
    return QFile::encodeName(folder).toStdString();
}

}  // namespace toolkit::qt
