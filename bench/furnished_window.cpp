// A bare Qt main window with the game's furniture, and nothing of the game: Qt's menu bar with the
// game's three menus, their items and shortcuts, a label of the game's client size at 96 DPI, and a
// status bar saying one message; ending at its first painted frame. bench_startup times the game's
// start-up and its memory against it: what a Qt program showing such a window costs at least.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "bench/first_paint.h"

namespace {

struct Item {
    const char* caption;
    const char* shortcuts = "";  // separated by ", ", as QKeySequence reads them
};

void add(QMenu& menu, QWidget& window, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        if (!*item.caption) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.caption));
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(item.shortcuts)));
        window.addAction(action);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Varlune"));
    add(*window.menuBar()->addMenu(QStringLiteral("&Partie")), window,
        {{"&Nouvelle partie", "Ctrl+N; F2"}, {"&Ouvrir une partie…", "Ctrl+O"}, {"&Enregistrer la partie…", "Ctrl+S"},
         {"Re&prendre la partie interrompue"}, {""}, {"&Annuler le coup", "Ctrl+Z"}, {"&Rétablir", "Ctrl+Shift+Z"},
         {"&Indice", "Ctrl+I"}, {""}, {"&Statistiques"}, {""}, {"&Quitter", "Ctrl+Q"}});
    add(*window.menuBar()->addMenu(QStringLiteral("A&dversaire")), window,
        {{"&Deux joueurs"}, {""}, {"Contre l'ordinateur (&facile)"}, {"Contre l'ordinateur (&moyen)"},
         {"Contre l'ordinateur (d&ifficile)"}, {"Démons&tration"}, {""}, {"Vous jouez &bleu"}, {"Vous jouez &rouge"},
         {""}, {"&Vous commencez"}, {"L'&ordinateur commence"}});
    add(*window.menuBar()->addMenu(QStringLiteral("&Aide")), window,
        {{"&Règles du jeu", "F1"}, {"À &propos de Varlune"}});
    QLabel label(QStringLiteral("La main est au joueur bleu"));
    label.setFixedSize(452, 248);
    window.setCentralWidget(&label);
    window.statusBar()->showMessage(QStringLiteral("Deux joueurs"));
    bench::quit_after_first_paint(window);
    window.show();
    const int status = QApplication::exec();
    window.takeCentralWidget();  // the label is the stack's own
    return status;
}
