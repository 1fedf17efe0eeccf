// The least a Qt program showing a window like the game's does: a window of the game's client size
// at 96 DPI (6780 x 3720 twips, 452 x 248 pixels) holding one label, ending at its first painted
// frame. bench_startup times the game's start-up against it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Varlune"));
    window.setFixedSize(452, 248);
    QLabel label(QStringLiteral("La main est au joueur bleu"), &window);
    label.setGeometry(312, 48, 129, 49);
    bench::quit_after_first_paint(window);
    window.show();
    return QApplication::exec();
}
