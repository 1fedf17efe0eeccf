// Click to pixels on the Qt backend: from a click on a cell of the game's window (a press and a
// release sent to its widget, as QTest sends them) to the end of the event loop's pass that
// repainted the cell, which flushes the frame to the display. The clicks play the drawn game of
// tests/board.h, 62 moves at a time (the 63rd would open the draw's box), on an emptied board.
//
//   bench_click [PASSES]
//
// Then the same window's answer to the mouse while the computer searches its move on its own
// thread, against its answer with no search: a mouse move over a cell (queued as the display
// queues it) and a repaint of that cell, from the move to the end of the pass that painted the
// cell; 200 moves over the board's cells in turn, each way.
//
// Runs PASSES passes (10 unless given) on the platform of the environment (QT_QPA_PLATFORM: xcb
// on an X display, or offscreen) and prints "result NAME VALUE" lines: the median, the 95th
// percentile and the longest, in microseconds. (It changes the opponent in the settings: run it
// with settings of its own, as scripts/bench does.)
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <QMouseEvent>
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

// The figure's median, 95th percentile and longest, in microseconds, as result lines.
void report(const char* name, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) { return micros[static_cast<std::size_t>(fraction * (micros.size() - 1))]; };
    std::printf("result %s_count %zu\n", name, micros.size());
    std::printf("result %s_median_us %.1f\n", name, at(0.5));
    std::printf("result %s_p95_us %.1f\n", name, at(0.95));
    std::printf("result %s_max_us %.1f\n", name, micros.back());
}

// Mouse moves over the board's cells in turn, each followed by a repaint of its cell: from the
// move, queued, to the end of the pass that painted the cell.
std::vector<double> moves(toolkit::qt::Form& form, PaintSeen& seen) {
    std::vector<double> micros;
    for (int move = 0; move < 200; ++move) {
        QWidget& cell = form.grille(move % cases + 1);
        seen.painted = nullptr;
        const auto start = std::chrono::steady_clock::now();
        QCoreApplication::postEvent(&cell, new QMouseEvent(QEvent::MouseMove, QPointF(10, 10), cell.mapToGlobal(QPointF(10, 10)),
                                                           Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        cell.update();
        while (seen.painted != &cell) QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return micros;
}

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

    // Red to move on the emptied board; first with two players, then against difficile, given a
    // minute for its move, which it spends searching while the moves are timed.
    window.jeu().tour = true;
    report("move_idle", moves(form, seen));
    window.reglages_du_moteur(std::chrono::minutes(1), 1);
    window.adversaire(engine::Level::difficile);
    QTest::qWait(100);  // well into the search
    if (!window.reflechit()) {
        std::fputs("bench_click: the computer is not searching\n", stderr);
        return 1;
    }
    report("move_thinking", moves(form, seen));
    const bool still = window.reflechit();
    window.adversaire(std::nullopt);
    if (!still) {
        std::fputs("bench_click: the search ended before the moves did\n", stderr);
        return 1;
    }
    return 0;
}
