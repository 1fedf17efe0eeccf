#include "toolkit/qt/box_place.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace toolkit::qt {

namespace {

// The start of a span of that length, as near to `wanted` as keeps it within [low, high]; the
// span's own start when it is longer than that.
int within(int wanted, int length, int low, int high) { return std::max(low, std::min(wanted, high - length + 1)); }

}  // namespace

std::optional<QPoint> beside_board(QSize frame, const QRect& board, const QRect& window, const QRect& screen) {
    const int w = frame.width(), h = frame.height();
    if (w > screen.width() || h > screen.height()) return std::nullopt;
    const int middle_y = within(board.center().y() - h / 2, h, screen.top(), screen.bottom());
    const int middle_x = within(board.center().x() - w / 2, w, screen.left(), screen.right());
    // Right of the board: over the labels, centred between the board and the window's edge when
    // the box fits there.
    int right = board.right() + 1 + box_gap;
    if (const int room = window.right() - right + 1; room >= w) right += (room - w) / 2;
    const std::optional<QPoint> sides[] = {
        right + w - 1 <= screen.right() ? std::optional(QPoint(right, middle_y)) : std::nullopt,
        board.bottom() + box_gap + h <= screen.bottom() ? std::optional(QPoint(middle_x, board.bottom() + 1 + box_gap))
                                                        : std::nullopt,
        board.left() - box_gap - w >= screen.left() ? std::optional(QPoint(board.left() - box_gap - w, middle_y))
                                                    : std::nullopt,
        board.top() - box_gap - h >= screen.top() ? std::optional(QPoint(middle_x, board.top() - box_gap - h))
                                                  : std::nullopt,
    };
    for (const std::optional<QPoint>& side : sides)
        if (side) return side;
    return std::nullopt;
}

QPoint least_covering(QSize frame, const QRect& board, const QRect& screen) {
    const int w = frame.width(), h = frame.height();
    const int middle_y = within(board.center().y() - h / 2, h, screen.top(), screen.bottom());
    const int middle_x = within(board.center().x() - w / 2, w, screen.left(), screen.right());
    const QPoint edges[] = {{std::max(screen.left(), screen.right() - w + 1), middle_y},
                            {middle_x, std::max(screen.top(), screen.bottom() - h + 1)},
                            {screen.left(), middle_y},
                            {middle_x, screen.top()}};
    const auto covered = [&](QPoint at) {
        const QRect both = QRect(at, frame) & board;
        return both.isEmpty() ? 0 : both.width() * both.height();
    };
    return *std::min_element(std::begin(edges), std::end(edges),
                             [&](QPoint a, QPoint b) { return covered(a) < covered(b); });
}

int widest_beside(const QRect& board, const QRect& screen) {
    return std::max(screen.right() - board.right() - box_gap, board.left() - box_gap - screen.left());
}

BoardBox::BoardBox(QWidget* window, std::function<QRect()> board) : QMessageBox(window), board_(std::move(board)) {}

void BoardBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // which sizes the box, and centres it over the window
    placed_ = 0;
    place();
}

bool BoardBox::event(QEvent* event) {
    const bool done = QMessageBox::event(event);
    // The window manager has framed the box, or moved it where it would have it: placed again if
    // that frame covers the board, a few times at most, so that a box the user moves stays there.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() && placed_ < 3 &&
        frameGeometry().intersects(board_()))
        QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
    return done;
}

QMargins BoardBox::frameMargins() const {
    // The box's own frame once the window manager has drawn it, else the window's, which the same
    // window manager draws alike.
    const QWidget* framed = frameGeometry() != geometry() || !parentWidget() ? this : parentWidget()->window();
    const QRect outer = framed->frameGeometry(), inner = framed->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void BoardBox::place() {
    ++placed_;
    const QRect board = board_();
    const QWidget* window = parentWidget() ? parentWidget()->window() : this;
    const QRect screen = window->screen()->availableGeometry();
    const QMargins margins = frameMargins();
    std::optional<QPoint> at = beside_board(size().grownBy(margins), board, window->frameGeometry(), screen);
    if (!at) {
        // Too wide for every side: the text wrapped to the room there is beside the board.
        const int room = widest_beside(board, screen) - margins.left() - margins.right();
        if (auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); text && layout() && room > 0) {
            text->setWordWrap(true);
            const int narrow = std::max(room, layout()->totalMinimumSize().width());
            const int tall = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(narrow) : height();
            setFixedSize(narrow, std::max(tall, layout()->totalMinimumSize().height()));
            at = beside_board(size().grownBy(margins), board, window->frameGeometry(), screen);
        }
    }
    if (!at) at = least_covering(size().grownBy(margins), board, screen);
    setGeometry(QRect(*at + QPoint(margins.left(), margins.top()), size()));
}

}  // namespace toolkit::qt
