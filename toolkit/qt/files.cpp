// The window's part in keeping the game: the file dialog, the user's data folder, and the window
// telling the program it is ending as it closes.
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "toolkit/qt/form.h"
#include "toolkit/qt/french_dialog.h"
#include "toolkit/qt/user_folders.h"

namespace toolkit::qt {

namespace {
QString qstring(const std::string& utf8) { return QString::fromStdString(utf8); }
}  // namespace

void FrameWidget::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The base class settles first whether the close goes ahead; a refused close must not tell the
    // handlers that the program is ending. Closing twice is harmless, as unload() acts on its
    // first call alone.
    if (event->isAccepted()) form_.unload();
}

std::optional<std::string> Form::chooseFile(const FileChoice& choice) {
    const bool save = choice.purpose == FileChoice::Purpose::save;
    QFileDialog dialog(window_.get(), qstring(choice.title));
    speakFrench(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString extension = qstring(choice.extension);
    QStringList filters{QStringLiteral("%1 (*.%2)").arg(qstring(choice.kind), extension)};
    if (!save) filters << QStringLiteral("Tous les fichiers (*)");
    dialog.setNameFilters(filters);
    // The dialog adds this to a typed name that has no suffix: with the extension "txt", "essai"
    // comes back as "essai.txt".
    if (save) dialog.setDefaultSuffix(extension);
    if (!choice.proposed.empty()) {
        // The proposed path is bytes in the file system's encoding, not UTF-8 text like the title,
        // so it goes through decodeName and not qstring.
        const QFileInfo proposed(QFile::decodeName(QByteArray::fromStdString(choice.proposed)));
        if (proposed.isDir()) {
            // A proposed folder just sets where the dialog opens; no file name is filled in.
            dialog.setDirectory(proposed.absoluteFilePath());
        } else {
            // A bare name stays in the folder last used; a path says its folder too.
            if (choice.proposed.find('/') != std::string::npos) dialog.setDirectory(proposed.absolutePath());
            // Opening "/a/b.txt" shows the folder /a with nothing selected; saving also fills in
            // "b.txt".
            if (save) dialog.selectFile(proposed.fileName());
        }
    }
    showModal(dialog);
    const QStringList chosen = dialog.selectedFiles();
    // Both are checked, because selectedFiles() can still name something after the dialog was
    // cancelled.
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
    // The name proposed, taken as it was, keeps its own bytes, even those that are no UTF-8 (which
    // the dialog shows as it can).
    if (!choice.proposed.empty() &&
        chosen.front() == QFileInfo(QFile::decodeName(QByteArray::fromStdString(choice.proposed))).absoluteFilePath()) {
        std::error_code error;
        // With an error code given, a failure does not throw: it falls through to the dialog's own
        // name, encoded again below. The normal form is worked out on the text alone, so "/a/./b"
        // becomes "/a/b" and symbolic links are not followed.
        const std::filesystem::path proposed = std::filesystem::absolute(choice.proposed, error);
        if (!error) return proposed.lexically_normal().string();
    }
    return QFile::encodeName(chosen.front()).toStdString();
}

// Returns an empty string when the user has no data folder, which callers must take as nowhere to
// keep files. The path is put together here, but the folder is not created.
std::string Form::dataFolder() {
    const std::optional<QString> home = userDataFolder();
    static bool told = false;
    // The flag lasts as long as the process, so the message is printed once however often this is
    // called. It is set just when the folder is missing, since && skips the exchange otherwise.
    if (!home && !std::exchange(told, true))
        std::fprintf(stderr, "varlune: aucun dossier de données (ni XDG_DATA_HOME ni HOME ne sont un chemin absolu) : "
                             "ni la partie ni les statistiques ne seront gardées\n");
    if (!home) return {};
    return QFile::encodeName(*home + QLatin1Char('/') + QLatin1String(desktop_id)).toStdString();
}

// Returns the index in actions of the button pressed, or -1 when the dialog is closed without one.
int Form::showTable(const Table& table, const std::vector<std::string>& actions) {
    const int columns = static_cast<int>(table.headings.size());
    // Checked before any widget is made: the filling loop below reads one text a heading from
    // every row, and would run past the end of a shorter one.
    for (const auto& row : table.rows)
        if (row.size() != table.headings.size()) throw Error("a row of table " + table.title + " has not one text a heading");
    QDialog page(window_.get());
    page.setWindowTitle(qstring(table.title));
    auto* layout = new QVBoxLayout(&page);
    if (!table.caption.empty()) {
        auto* caption = new QLabel(qstring(table.caption), &page);
        // Without this QLabel guesses the format, and a caption that looks like markup would be
        // shown as rich text.
        caption->setTextFormat(Qt::PlainText);
        caption->setWordWrap(true);
        layout->addWidget(caption);
    }
    auto* cells = new QTableWidget(static_cast<int>(table.rows.size()), columns, &page);
    cells->setAccessibleName(qstring(table.title));
    QStringList headings;
    for (const std::string& heading : table.headings) headings << qstring(heading);
    cells->setHorizontalHeaderLabels(headings);
    cells->verticalHeader()->hide();
    cells->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cells->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < cells->rowCount(); ++row)
        for (int column = 0; column < columns; ++column) {
            const QString text = qstring(table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            auto* item = new QTableWidgetItem(text);
            // Read with its column's heading, but for the first, which names the row: a screen
            // reader reading the row reads each figure with what it counts.
            if (column > 0) item->setData(Qt::AccessibleTextRole, headings[column] + QStringLiteral(" : ") + text);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            cells->setItem(row, column, item);
        }
    // Comes after the cells are filled and before the sums below, which need the final column
    // widths.
    cells->resizeColumnsToContents();
    cells->horizontalHeader()->setStretchLastSection(true);
    // As tall and as wide as its rows and columns, with no scroll bars.
    int width = 2 * cells->frameWidth(), height = 2 * cells->frameWidth() + cells->horizontalHeader()->height();
    for (int column = 0; column < columns; ++column) width += cells->columnWidth(column);
    for (int row = 0; row < cells->rowCount(); ++row) height += cells->rowHeight(row);
    cells->setMinimumWidth(width + 24);
    // With a frame of 1, a heading row of 25 and three rows of 30, the height is 2 + 25 + 90 = 117
    // pixels. It is fixed, while the width is a minimum: the last column stretches to take up the
    // rest.
    cells->setFixedHeight(height);
    cells->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cells->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(cells);

    auto* buttons = new QDialogButtonBox(&page);
    int chosen = -1;
    for (std::size_t action = 0; action < actions.size(); ++action) {
        QPushButton* button = buttons->addButton(qstring(actions[action]), QDialogButtonBox::ActionRole);
        // An auto-default button becomes the dialog's default when it gets the focus; with that
        // off, Close stays the default.
        button->setAutoDefault(false);
        // chosen is captured by reference, which holds because this function waits in showModal
        // and the connection ends with page. The index is copied, as the loop variable changes.
        QObject::connect(button, &QPushButton::clicked, &page, [&page, &chosen, action] {
            chosen = static_cast<int>(action);
            page.accept();
        });
    }
    // The standard Close button has the reject role, so it reaches the rejected signal below and
    // leaves chosen at -1.
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &page, &QDialog::reject);
    layout->addWidget(buttons);
    close->setFocus();
    showModal(page);
    return chosen;
}

}  // namespace toolkit::qt
