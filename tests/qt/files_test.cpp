// The Qt backend's part in keeping the game, on real widgets: the file dialog as asked for (its
// caption, its filters, where it starts, the extension given to a name typed without one, the
// question before a file is replaced), the table page and its actions, the user's data folder, and
// the end told once as the window closes.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QInputDialog>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "tests/e2e/temp_folder.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"
#include "toolkit/qt/french_dialog.h"

namespace {

using toolkit::FileChoice;

// A copy of the dialog's state, so that a test can still check it once chooseFile has returned.
struct SeenFileDialog {
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode accept;
    QFileDialog::FileMode mode;
    QString folder, suffix;
    QStringList selected;  // the files it showed chosen, as it stood open
};

// Meets the next file dialog: types the name into its file name field and accepts it, as a user
// pressing Return there does, or cancels it when there is no name to type.
class FileAnswerer {
public:
    // The taker holds this object's address, which is why copying is deleted and the destructor
    // removes the taker. It has to be made before chooseFile is called, since that call returns
    // only once the dialog is closed.
    explicit FileAnswerer(std::optional<QString> typed) : typed_(std::move(typed)) {
        take_other_dialogs([this](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            // One dialog per answerer: a second one is refused, and the guard then fails the test.
            if (!files || seen_) return false;
            // Read before anything is typed, so the selected files are those the dialog proposed
            // and not the test's answer.
            seen_ = SeenFileDialog{files->windowTitle(), files->nameFilters(), files->acceptMode(), files->fileMode(),
                                   files->directory().absolutePath(), files->defaultSuffix(), files->selectedFiles()};
            // Cancelling is asked for by nullopt; an empty string would still be typed and
            // accepted.
            if (!typed_) {
                files->reject();
                return true;
            }
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "the file dialog has no file name field";
                // Still closed and reported as taken: the failure is recorded already, and
                // chooseFile could not return with the dialog open.
                files->reject();
                return true;
            }
            name->setText(*typed_);
            // When the name belongs to an existing file, the question about replacing it opens
            // inside this call, which returns only after that question is answered.
            QTest::keyClick(name, Qt::Key_Return);
            return true;
        });
    }
    ~FileAnswerer() { take_other_dialogs({}); }
    FileAnswerer(const FileAnswerer&) = delete;
    FileAnswerer& operator=(const FileAnswerer&) = delete;

    // What the dialog showed; fails the test when none was shown.
    std::optional<SeenFileDialog> seen() {
        if (!seen_) ADD_FAILURE() << "no file dialog appeared";
        return seen_;
    }

private:
    std::optional<QString> typed_;
    std::optional<SeenFileDialog> seen_;
};

// The fixture is built anew for each test, so files made in one test's folder are not met by the
// next.
struct FileDialog : QtWindow {
    TempFolder folder;
    QString here() const { return QString::fromStdString(folder.path); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a dialog looks for it.
    void make(const std::string& name) { std::ofstream(folder.path + "/" + name) << "varlune-partie 1\n"; }
};

TEST_F(FileDialog, ToOpenShowsTheGamesFirstAndGivesThePathChosen) {
    // The file has to exist, because a dialog in ExistingFile mode does not accept a name that is
    // not there.
    make("a.varlune");
    FileAnswerer answerer(here() + "/a.varlune");
    const auto chosen = form.chooseFile({FileChoice::Purpose::open, "Ouvrir une partie", "Parties de Varlune", "varlune",
                                         folder.path});
    EXPECT_EQ(chosen, folder.path + "/a.varlune");
    const auto seen = answerer.seen();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Ouvrir une partie");
    EXPECT_EQ(seen->filters, (QStringList{"Parties de Varlune (*.varlune)", "Tous les fichiers (*)"}));
    EXPECT_EQ(seen->accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen->mode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen->folder, here());
    // The keys come back to the window, as after a box.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form.window()));
}

TEST_F(FileDialog, ToSaveProposesTheNameAndGivesTheExtensionToANameTypedWithoutOne) {
    FileAnswerer answerer(QStringLiteral("essai"));
    // The starting path does two jobs: its folder is where the dialog opens and its last part is
    // the name proposed. The name typed replaces only the latter, so "essai" with the suffix
    // "varlune" comes back as essai.varlune in the same folder.
    const auto chosen = form.chooseFile({FileChoice::Purpose::save, "Enregistrer la partie", "Parties de Varlune",
                                         "varlune", folder.path + "/partie.varlune"});
    EXPECT_EQ(chosen, folder.path + "/essai.varlune");
    const auto seen = answerer.seen();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Enregistrer la partie");
    EXPECT_EQ(seen->filters, QStringList{"Parties de Varlune (*.varlune)"});
    EXPECT_EQ(seen->accept, QFileDialog::AcceptSave);
    EXPECT_EQ(seen->folder, here());
    EXPECT_EQ(seen->suffix, "varlune");
    EXPECT_EQ(seen->selected, QStringList{here() + "/partie.varlune"});
}

TEST_F(FileDialog, ToSaveAsksBeforeReplacingAFile) {
    make("ancienne.varlune");
    FileAnswerer answerer(QStringLiteral("ancienne.varlune"));
    // Two answerers work together here. The file dialog goes to the taker; the question is a
    // message box, so the guard hands it to this one while the taker is still busy with its key
    // press.
    Answerer replace(QStringLiteral("Oui"));
    const auto chosen = form.chooseFile({FileChoice::Purpose::save, "Enregistrer la partie", "Parties de Varlune",
                                         "varlune", folder.path});
    EXPECT_EQ(chosen, folder.path + "/ancienne.varlune");
    const auto question = replace.seen();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text.contains("ancienne.varlune")) << question->text.toStdString();
    // The mnemonics are stripped and the buttons sorted by position, so this checks their order on
    // screen as well as their French texts.
    EXPECT_EQ(question->buttons, (QStringList{"Oui", "Non"}));
}

// A name that is no UTF-8 (a file opened from the command line, say) is proposed as the dialog can
// show it; taken as it was, it is the very name, byte for byte, not one with the bytes replaced.
TEST_F(FileDialog, ToSaveTheNameProposedAndTakenKeepsItsBytes) {
    const std::string proposed = folder.path + "/caf\xe9 \xff.varlune";
    bool accepted = false;
    take_other_dialogs([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        auto* name = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || accepted) return false;
        accepted = true;
        QTest::keyClick(name, Qt::Key_Return);  // the name as it stands
        return true;
    });
    const auto chosen = form.chooseFile({FileChoice::Purpose::save, "Enregistrer la partie", "Parties de Varlune",
                                         "varlune", proposed});
    take_other_dialogs({});
    EXPECT_TRUE(accepted) << "no file dialog appeared";
    EXPECT_EQ(chosen, proposed);
}

TEST_F(FileDialog, CancelledGivesNothing) {
    for (auto purpose : {FileChoice::Purpose::open, FileChoice::Purpose::save}) {
        // Made afresh in each pass, since an answerer takes a single dialog, and destroyed before
        // the next one sets its own taker.
        FileAnswerer answerer(std::nullopt);
        EXPECT_EQ(form.chooseFile({purpose, "Ouvrir une partie", "Parties de Varlune", "varlune", folder.path}),
                  std::nullopt);
        EXPECT_TRUE(answerer.seen());
    }
}

// ---- The table page.

struct SeenTable {
    QString title, caption;
    QStringList headings;
    std::vector<QStringList> rows;
    std::vector<QStringList> read;  // the rows as assistive tools read their cells
    QStringList buttons;  // left to right, without their marks
};

// Meets the next table page: notes what it shows, then presses the button of that text, or Escape.
class TableAnswerer {
public:
    explicit TableAnswerer(QString pressed) : button_(std::move(pressed)) {
        take_other_dialogs([this](QDialog& page) {
            auto* cells = page.findChild<QTableWidget*>();
            if (!cells || seen_) return false;
            SeenTable seen{page.windowTitle(), {}, {}, {}, {}, {}};
            if (auto* caption = page.findChild<QLabel*>()) seen.caption = caption->text();
            for (int column = 0; column < cells->columnCount(); ++column)
                seen.headings << cells->horizontalHeaderItem(column)->text();
            for (int row = 0; row < cells->rowCount(); ++row) {
                QStringList texts;
                for (int column = 0; column < cells->columnCount(); ++column) texts << cells->item(row, column)->text();
                seen.rows.push_back(texts);
            }
            if (QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(cells)->tableInterface())
                for (int row = 0; row < table->rowCount(); ++row) {
                    QStringList names;
                    for (int column = 0; column < table->columnCount(); ++column)
                        names << table->cellAt(row, column)->text(QAccessible::Name);
                    seen.read.push_back(names);
                }
            QList<QPushButton*> buttons = page.findChildren<QPushButton*>();
            std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            QPushButton* press = nullptr;
            for (QPushButton* button : buttons) {
                seen.buttons << button->text().remove('&');
                if (button->text().remove('&') == button_) press = button;
            }
            seen_ = seen;
            if (press) {
                press->click();
            } else {
                QTest::keyClick(&page, Qt::Key_Escape);
            }
            return true;
        });
    }
    ~TableAnswerer() { take_other_dialogs({}); }
    TableAnswerer(const TableAnswerer&) = delete;
    TableAnswerer& operator=(const TableAnswerer&) = delete;
    std::optional<SeenTable> seen() {
        if (!seen_) ADD_FAILURE() << "no table page appeared";
        return seen_;
    }

private:
    QString button_;
    std::optional<SeenTable> seen_;
};

using TablePage = FileDialog;  // the same window, with a folder it does not use

// Each row has as many cells as there are headings, five, as showTable requires. The numbers are
// passed as text and expected back unchanged, so 70000 must appear without a separator between its
// digits.
const toolkit::Table results{"Statistiques",
                             "Les parties finies, par adversaire",
                             {"Adversaire", "Parties", "Bleu", "Rouge", "Nuls"},
                             {{"Deux joueurs", "3", "2", "0", "1"}, {"Facile", "70000", "69999", "1", "0"}}};

TEST_F(TablePage, ShowsItsCellsAndTellsTheActionChosen) {
    for (const char* pressed : {"Effacer les statistiques", "Fermer", ""}) {
        SCOPED_TRACE(pressed);
        TableAnswerer answerer(QString::fromUtf8(pressed));
        const int chosen = form.showTable(results, {"&Effacer les statistiques"});
        EXPECT_EQ(chosen, std::string_view(pressed) == "Effacer les statistiques" ? 0 : -1);
        const auto seen = answerer.seen();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->title, "Statistiques");
        EXPECT_EQ(seen->caption, "Les parties finies, par adversaire");
        EXPECT_EQ(seen->headings, (QStringList{"Adversaire", "Parties", "Bleu", "Rouge", "Nuls"}));
        ASSERT_EQ(seen->rows.size(), 2u);
        EXPECT_EQ(seen->rows[1], (QStringList{"Facile", "70000", "69999", "1", "0"}));
        // Each figure read with its column's heading, the row's name alone.
        ASSERT_EQ(seen->read.size(), 2u);
        EXPECT_EQ(seen->read[1], (QStringList{"Facile", "Parties : 70000", "Bleu : 69999", "Rouge : 1", "Nuls : 0"}));
        EXPECT_EQ(seen->buttons, (QStringList{"Effacer les statistiques", "Fermer"}));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form.window()));
    }
}

TEST_F(TablePage, ARowThatDoesNotFitIsAnError) {
    // One cell under two headings. No TableAnswerer is made, since the error has to come instead
    // of a page.
    EXPECT_THROW(form.showTable({"T", "", {"a", "b"}, {{"1"}}}, {}), toolkit::Error);
}

// ---- A line of text asked for.

using TextDialog = FileDialog;

TEST_F(TextDialog, GivesTheTextTypedOrNothingUponCancel) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        std::optional<QString> seen_title, seen_prompt, seen_proposed;
        int longest = 0;
        take_other_dialogs([&](QDialog& dialog) {
            auto* asked = qobject_cast<QInputDialog*>(&dialog);
            if (!asked) return false;
            seen_title = asked->windowTitle();
            seen_prompt = asked->labelText();
            seen_proposed = asked->textValue();
            if (auto* line = asked->findChild<QLineEdit*>()) longest = line->maxLength();
            asked->setTextValue(QStringLiteral("[2001:db8::7]:4729 é"));
            if (ok) asked->accept();
            else asked->reject();
            return true;
        });
        const std::optional<std::string> typed = form.askText("Jouer en réseau", "L'adresse de l'hôte :", "192.0.2.7");
        take_other_dialogs({});
        EXPECT_EQ(seen_title, QStringLiteral("Jouer en réseau"));
        EXPECT_EQ(seen_prompt, QStringLiteral("L'adresse de l'hôte :"));
        EXPECT_EQ(seen_proposed, QStringLiteral("192.0.2.7"));
        EXPECT_EQ(longest, 255);
        EXPECT_EQ(typed, ok ? std::optional<std::string>("[2001:db8::7]:4729 é") : std::nullopt);
    }
}

// ---- The data folder.

// Sets an environment variable for the test's time.
struct Environment {
    // Only the pointer is kept, so the name has to outlive this object, as a string literal does.
    const char* name;
    std::optional<std::string> before;
    Environment(const char* variable, const std::string& value) : name(variable) {
        // Copied into a string, because the text getenv points to may change with the setenv
        // below. Staying empty means the variable was not set, which differs from set to an empty
        // text.
        if (const char* was = std::getenv(name)) before = was;
        setenv(name, value.c_str(), 1);
    }
    // Puts the former value back, or removes the variable if there was none, so later tests see
    // the environment as it was.
    ~Environment() { before ? setenv(name, before->c_str(), 1) : unsetenv(name); }
};

// The data folder is the desktop id's in the user's data folder, as the XDG base directory standard gives it:
// a relative XDG_DATA_HOME is ignored, and without an absolute HOME there is none (the caller,
// which makes it, then keeps nothing).
TEST(DataFolder, IsTheDesktopIdsInTheUsersDataFolderOrNone) {
    const TempFolder home;
    struct Case {
        const char* name;
        std::optional<std::string> data, home;  // XDG_DATA_HOME and HOME, none: unset
        std::string folder;
    };
    const std::string id = "/io.github.varlune.Varlune";
    const Case cases[] = {
        {"XDG_DATA_HOME", home.path + "/share", home.path, home.path + "/share" + id},
        {"HOME alone", std::nullopt, home.path, home.path + "/.local/share" + id},
        {"XDG_DATA_HOME relative", "share", home.path, home.path + "/.local/share" + id},
        {"XDG_DATA_HOME empty", "", home.path, home.path + "/.local/share" + id},
        {"XDG_DATA_HOME without HOME", home.path + "/share", std::nullopt, home.path + "/share" + id},
        {"no HOME", std::nullopt, std::nullopt, ""},
        {"HOME relative", std::nullopt, "maison", ""},
        {"HOME the root folder", std::nullopt, "/", ""},
        {"XDG_DATA_HOME relative without HOME", "share", std::nullopt, ""},
    };
    const Environment data_kept("XDG_DATA_HOME", ""), home_kept("HOME", "");  // each as it was, after the test
    const auto set = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    toolkit::qt::Form form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("XDG_DATA_HOME", c.data);
        set("HOME", c.home);
        EXPECT_EQ(form.dataFolder(), c.folder);
    }
    EXPECT_EQ(names_in(home.path), "") << "the window made a folder";
}

// ---- The end.

// A window of its own, shown, whose handlers count the ends they are told.
struct Ending : toolkit::Events {
    toolkit::qt::Form form;
    // The body runs after every member is initialised, so unloads is already 0 when load() may
    // call the handlers. They are attached before load() so that none of its events is missed.
    Ending() {
        form.style({"Fin", 1500, 1500, 0x00FFFFFF, 0, {"Sans", 8, 400}});
        form.attach(*this);
        form.load();
        form.window().show();
    }
    int unloads = 0;
    void Form_Load() override {}
    void grille_Click(int) override {}
    void grille_MouseMove(int, int, int, toolkit::Twips, toolkit::Twips) override {}
    void Form_Unload() override { ++unloads; }
};

TEST(Unload, IsToldOnceWhenTheProgramClosesTheWindow) {
    Ending events;
    toolkit::qt::Form& form = events.form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window()));
    form.close();
    EXPECT_EQ(events.unloads, 1);
    // Shown again so that the second close acts on a visible window; the count must still stay at
    // 1.
    form.window().show();
    form.close();
    EXPECT_EQ(events.unloads, 1);
}

TEST(Unload, IsToldWhenTheDesktopClosesTheWindow) {
    Ending events;
    toolkit::qt::Form& form = events.form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window()));
    EXPECT_EQ(events.unloads, 0);
    // Goes through the native window handle and not form.close(), so the end has to be noticed
    // from the window's own closing. The handle exists because the window has been shown.
    form.window().windowHandle()->close();  // as the window manager's close button asks
    // The event may arrive only through the event loop, so the test waits up to a second for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.unloads == 1; }, 1000));
    EXPECT_FALSE(form.window().isVisible());
}

}  // namespace

namespace {

// Qt's own file dialog, made French as the program makes it, under a desktop in English: the
// dates and sizes of its files read as French, not as the system's locale would write them.
TEST(FrenchDialog, DatesAndSizesReadAsFrench) {
    const QByteArray language = qgetenv("LANGUAGE"), all = qgetenv("LC_ALL");
    qputenv("LANGUAGE", "en_US");
    qunsetenv("LC_ALL");
    EXPECT_FALSE(toolkit::qt::desktopSpeaksFrench());
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    std::ofstream(path) << std::string(12345, 'x');
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2027, 1, 5), QTime(5, 9)), QFileDevice::FileModificationTime));
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir une partie"), QString::fromStdString(folder.path));
    toolkit::qt::speakFrench(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto* files = qobject_cast<QFileSystemModel*>(static_cast<QAbstractProxyModel*>(dialog.proxyModel())->sourceModel());
    ASSERT_NE(files, nullptr);
    bool loaded = false;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, [&] { loaded = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 10000));
    const QModelIndex row = dialog.proxyModel()->mapFromSource(files->index(QString::fromStdString(path)));
    EXPECT_EQ(dialog.proxyModel()->index(row.row(), 3, row.parent()).data().toString(), QStringLiteral("05/01/2027 05:09"));
    EXPECT_EQ(dialog.proxyModel()->index(row.row(), 1, row.parent()).data().toString(), QStringLiteral("12,06 Kio"));

    language.isNull() ? qunsetenv("LANGUAGE") : qputenv("LANGUAGE", language);
    if (!all.isNull()) qputenv("LC_ALL", all);
}

}  // namespace
