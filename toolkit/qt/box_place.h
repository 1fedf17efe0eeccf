// Where the window's message boxes stand: beside the board, so that none hides a cell of it, on the
// window's screen, whatever the window's size and the screen's scale.
#pragma once

#include <QMessageBox>
#include <QRect>
#include <functional>
#include <optional>

namespace toolkit::qt {

// The room left between a box and the board, in pixels.
inline constexpr int box_gap = 6;

// Where the frame of a box of that size stands so that it covers no point of the board, within the
// screen's free area (all three in the same pixels): right of the board, centred over the labels
// when the window has room for it between the board and its right edge, else sticking out beyond
// that edge; else below the board, left of it, above it; each as near the board's middle as the
// screen allows. Nothing when the box fits on none of these sides.
std::optional<QPoint> beside_board(QSize frame, const QRect& board, const QRect& window, const QRect& screen);

// Where a box that fits on no side (beside_board) stands on the screen covering the least of the
// board: against the screen's right, bottom, left or top edge, level with the board's middle.
QPoint least_covering(QSize frame, const QRect& board, const QRect& screen);

// The widest a box may be to stand right or left of the board on that screen, beside it.
int widest_beside(const QRect& board, const QRect& screen);

// A message box of the window, placed beside the board as it shows (beside_board), and placed
// again if the window manager's frame, once known, makes it cover the board. A box too wide for
// any side has its text wrapped to the room there is right or left of the board; one that does
// not fit even so covers as little of the board as it can (least_covering). The board is
// where its cells are on the screen, asked each time the box is placed.
class BoardBox final : public QMessageBox {
public:
    BoardBox(QWidget* window, std::function<QRect()> board);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Places the box (and narrows it, when needed) given the frame the window manager draws around
    // it, known or guessed from the window's own.
    void place();
    QMargins frameMargins() const;

    std::function<QRect()> board_;
    int placed_ = 0;  // how often the box has been placed
};

}  // namespace toolkit::qt
