#include "toolkit/qt/french_dialog.h"

#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace toolkit::qt {

namespace {

// The dialog's files, their sizes and dates written in the program's locale.
class FrenchColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != size && index.column() != modified))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        if (index.column() == modified) return QLocale().toString(file.lastModified(), QLocale::ShortFormat);
        if (file.isDir()) return QIdentityProxyModel::data(index, role);
        return QLocale().formattedDataSize(file.size());
    }

private:
    // QFileSystemModel's columns: the name, the size, the type, the date modified.
    static constexpr int size = 1, modified = 3;
};

}  // namespace

bool desktopSpeaksFrench() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value.startsWith(QLatin1String("fr"));
    }
    return false;
}

void speakFrench(QFileDialog& dialog) {
    if (!desktopSpeaksFrench()) dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FrenchColumns(&dialog));  // which the dialog shows when it is Qt's own
}

}  // namespace toolkit::qt
