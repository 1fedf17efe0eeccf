// The menu bar on real Qt widgets: its menus above the board, their shortcuts and mnemonics, and
// what each item does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

namespace {

using Menus = QtWindow;

// A menu as the user reads it: its title, then each entry with its shortcuts, "-" for a separator.
QStringList read(QMenu& menu) {
    QStringList lines{menu.title()};
    // The title comes first, so a renamed or reordered menu fails the same comparison as a changed
    // entry.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines << "-";
            continue;
        }
        // The text keeps its ampersands, so a moved mnemonic shows up as a difference too.
        // Shortcuts follow in the action's own order, the main one first: "  &Nouvelle partie
        // [Ctrl+N] [F2]".
        QString line = "  " + action->text();
        for (const QKeySequence& shortcut : action->shortcuts()) line += " [" + shortcut.toString() + "]";
        lines << line;
    }
    return lines;
}

QMenuBar& bar_of(QWidget& window) { return *window.findChild<QMenuBar*>(); }

TEST_F(Menus, BarShowsTheGameAndTheHelpAboveTheUnchangedBoard) {
    QMenuBar& bar = bar_of(form.window());
    ASSERT_TRUE(bar.isVisible());
    // The bar's height depends on the desktop's style and font, so it is compared with itself;
    // only its place and width are fixed.
    EXPECT_EQ(bar.geometry(), QRect(0, 0, 452, bar.height()));
    // The client area starts right under the bar and keeps its full 452 by 248: the bar adds to
    // the window's height and takes nothing from the board.
    EXPECT_EQ(form.widget().geometry(), QRect(0, bar.height(), 452, 248));
    EXPECT_EQ(cell(1).geometry(), QRect(8, 208, 33, 33));  // in the client area, as before

    QList<QMenu*> menus;
    for (QAction* action : bar.actions()) menus << action->menu();
    // Stops the test here on a wrong count, as the menus are indexed below.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(read(*menus[0]), (QStringList{"&Partie", "  &Nouvelle partie [Ctrl+N] [F2]", "  &Ouvrir une partie… [Ctrl+O]",
                                            "  &Enregistrer la partie… [Ctrl+S]", "  Re&prendre la partie interrompue",
                                            "  &Jouer en réseau…", "-",
                                            "  &Annuler le coup [Ctrl+Z]", "  &Rétablir [Ctrl+Shift+Z]", "  &Indice [Ctrl+I]", "-",
                                            "  &Statistiques", "-", "  &Quitter [Ctrl+Q]"}));
    EXPECT_EQ(read(*menus[1]), (QStringList{"A&dversaire", "  &Deux joueurs", "-", "  Contre l'ordinateur (&facile)",
                                            "  Contre l'ordinateur (&moyen)", "  Contre l'ordinateur (d&ifficile)", "  Démons&tration", "-",
                                            "  Vous jouez &bleu", "  Vous jouez &rouge", "-",
                                            "  &Vous commencez", "  L'&ordinateur commence"}));
    EXPECT_EQ(read(*menus[2]), (QStringList{"&Aide", "  &Règles du jeu [F1]", "  À &propos de Varlune"}));
    // The menu bar keeps the desktop's look, not the board's colours and font.
    EXPECT_EQ(bar.font(), QApplication::font(&bar));
    EXPECT_NE(bar.palette().color(QPalette::Window), QColor(255, 192, 128));
}

// Which key chooses what, and what it shows: a page's title, or nothing when it closes the window.
struct Shortcut {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Null for a shortcut that closes the window: the loop below chooses its checks by it.
    const char* page;
};

TEST_F(Menus, ShortcutsDoWhatTheirItemsSay) {
    const Shortcut shortcuts[] = {
        {Qt::Key_F1, Qt::NoModifier, "Règles du jeu"},
        {Qt::Key_Q, Qt::ControlModifier, nullptr},
    };
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.page ? s.page : "Quitter");
        // Shown afresh for each row, since a row that closes the window would leave the next one
        // without it.
        form.window().show();
        if (s.page) {
            // Armed before the key is pressed: a box that comes up with no Answerer waiting fails
            // the test as unexpected.
            Answerer answer("OK");
            press(s.key, s.modifiers);
            if (auto seen = answer.seen()) {
                EXPECT_EQ(seen->title, s.page);
            }
            EXPECT_TRUE(form.window().isVisible());
        } else {
            press(s.key, s.modifiers);
            EXPECT_FALSE(form.window().isVisible()) << "Quitter left the window open";
        }
    }
}

TEST_F(Menus, MnemonicsOpenTheMenusAndChooseTheItems) {
    // Alt+A belongs to "&Aide" alone: "A&dversaire" also begins with A, but its mnemonic is D.
    press(Qt::Key_A, Qt::AltModifier);
    // The cast gives null both when no popup is open and when the popup is not a menu, so one
    // assertion covers the two.
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "Alt+A opened no menu";
    EXPECT_EQ(open->title(), "&Aide");
    Answerer answer("OK");
    // Sent to the open menu itself, where the letter alone, without Alt, chooses "À &propos de
    // Varlune".
    QTest::keyClick(open, Qt::Key_P);
    if (auto seen = answer.seen()) {
        EXPECT_EQ(seen->title, "À propos de Varlune");
        // The version is a string literal joined to "Varlune " at compile time, so the page is
        // held to the version this test was built with.
        EXPECT_TRUE(seen->text.contains("Varlune " VARLUNE_VERSION)) << seen->text.toStdString();
        EXPECT_TRUE(seen->text.contains("licence MIT"));
        EXPECT_EQ(seen->buttons, QStringList{"OK"});
    }
    // Choosing the item must also have closed the menu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Menus, PagesCloseWithEscapeAndGiveTheKeysBack) {
    {
        Answerer answer;  // Escape
        press(Qt::Key_F1);
        if (auto seen = answer.seen()) {
            // Paragraphs and lines as the text gives them.
            EXPECT_TRUE(seen->text.contains("<p>Au clavier :<br>Gauche et Droite")) << seen->text.toStdString();
        }
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Home and Return put a blue piece in cell 1, at the left of the bottom row, only if the board
    // has the keyboard again.
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1).BackColor(), regles::bleu);
}

}  // namespace
