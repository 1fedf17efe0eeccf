// Click to pixels on the Qt backend: from a click on a cell of the game's window (a press and a
// release sent to its widget, as QTest sends them) to the end of the event loop's pass that
// repainted the cell, which flushes the frame to the display. The clicks play the drawn game of
// tests/board.h, 62 moves at a time (the 63rd would open the draw's box), on an emptied board.
//
//   bench_click [PASSES]
//
// Runs PASSES passes (10 unless given) on the platform of the environment (QT_QPA_PLATFORM: xcb
// on an X display, or offscreen) and prints "result NAME VALUE" lines: the median, the 95th
// percentile and the longest, in microseconds.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/board.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/form.h"
#include "window/Form1.h"

using namespace regles;

namespace {

// Notes which cell widget was painted last.
class PaintSeen final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = watched;
        return QObject::eventFilter(watched, event);
    }
    QObject* painted = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    int qt_argc = 1;
    toolkit::qt::Application app(qt_argc, argv);
    Form1 window(app.form());
    auto& form = static_cast<toolkit::qt::Form&>(app.form());
    form.load();
    form.window().show();
    if (!QTest::qWaitForWindowExposed(&form.window())) {
        std::fputs("bench_click: the window was never exposed\n", stderr);
        return 1;
    }
    PaintSeen seen;
    for (int index = 1; index <= cases; ++index) form.grille(index).installEventFilter(&seen);

    std::vector<double> micros;
    for (int pass = 0; pass < passes; ++pass) {
        for (int move = 0; move < cases - 1; ++move) {
            QWidget& cell = form.grille(drawn_game[move]);
            seen.painted = nullptr;
            const auto start = std::chrono::steady_clock::now();
            QTest::mouseClick(&cell, Qt::LeftButton);
            while (seen.painted != &cell) QCoreApplication::processEvents();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        // A new board, out of the timing: blue to move on empty cells, all repainted.
        for (int index = 1; index <= cases; ++index) form.grille(index).BackColor(vide);
        window.jeu().tour = false;
        QTest::qWait(20);
    }

    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) { return micros[static_cast<std::size_t>(fraction * (micros.size() - 1))]; };
    std::printf("result click_clicks %zu\n", micros.size());
    std::printf("result click_median_us %.1f\n", at(0.5));
    std::printf("result click_p95_us %.1f\n", at(0.95));
    std::printf("result click_max_us %.1f\n", micros.back());
    return 0;
}
