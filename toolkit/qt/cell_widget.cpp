#include "toolkit/qt/form.h"

#include "toolkit/qt/accessible.h"
#include "toolkit/qt/box_place.h"
#include "toolkit/qt/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace toolkit::qt {

namespace {

// A ring centred on the square, its radius and width given as fractions of the square's side, in
// that colour between two dark edges, so that it shows on any colour. Drawn in the widget's own
// pixels, which the painter turns into the device's (twice as many on a 2x screen).
void ring(QPainter& painter, const QRectF& square, double radius, double width, const QColor& colour) {
    const double side = std::min(square.width(), square.height());
    const double middle = radius * side, band = width * side;
    const double edge = std::max(1.0, 0.03 * side);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), band + 2 * edge));
    painter.drawEllipse(square.center(), middle, middle);
    painter.setPen(QPen(colour, band));
    painter.drawEllipse(square.center(), middle, middle);
}

}  // namespace

// ---- CellWidget

CellWidget::CellWidget(Form& form, int index, const Rect& place, Colour back)
    : QWidget(&form.board()), form_(form), index_(index), place_(place), back_(back) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(form.widget().toPixels(place));
}

void CellWidget::BackColor(Colour colour) {
    if (colour == back_) return;
    back_ = colour;
    update();
    notify(this, QAccessible::NameChanged);
}

void CellWidget::SetFocus() { form_.activate(*this); }

void CellWidget::Frame(bool shown) {
    if (shown == framed_) return;
    framed_ = shown;
    update();
}

void CellWidget::MousePointer(int shape) {
    pointer_ = shape;
    switch (shape) {
        case pointer::crosshair: setCursor(Qt::CrossCursor); break;
        case pointer::no_drop: setCursor(Qt::ForbiddenCursor); break;
        case pointer::busy: setCursor(Qt::WaitCursor); break;
        default: unsetCursor(); break;
    }
}

void CellWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inside = rect();
    painter.fillRect(inside, QColor(96, 72, 48));  // the cell's border
    inside.adjust(1, 1, -1, -1);
    if (framed_) {
        // A black band, then a white one: together they stand out on every colour a cell takes.
        const int black = std::max(2, rounded(2 * form_.widget().zoom()));
        const int white = std::max(1, black / 2);
        painter.fillRect(inside, Qt::black);
        inside.adjust(black, black, -black, -black);
        painter.fillRect(inside, Qt::white);
        inside.adjust(white, white, -white, -white);
    }
    painter.fillRect(inside, toQColor(back_));

    // The marks leave the centre and the edges in the cell's colour, and the frame's bands clear:
    // the last piece's, a thin white ring reaching a quarter of the way out; a winning piece's, a
    // broad golden one out to three eighths. Each covers under a third of the cell.
    if (mark_ == mark::none) return;
    const QRectF square = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark_ == mark::last_piece) ring(painter, square, 0.2, 0.07, QColor(255, 255, 255));
    if (mark_ == mark::winning) ring(painter, square, 0.31, 0.09, QColor(255, 204, 0));
}

void CellWidget::Mark(int mark) {
    if (!mark::known(mark)) throw Error("no cell mark " + std::to_string(mark));
    if (mark == mark_) return;
    mark_ = mark;
    update();
}

void CellWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    box_between_ = form_.pressed();
}

void CellWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) form_.clicked(*this);
}

// The second press of a double click is not a click of its own: its release finds no press. But
// when a box came up between the two presses, the second is a click on what the box left. (After a
// box, Qt on X may send the double click without the press before it.)
void CellWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (!pressed_) box_between_ = form_.pressed();
    pressed_ = box_between_;
}

void CellWidget::mouseMoveEvent(QMouseEvent* event) { form_.moved(*this, event->position().toPoint()); }

}  // namespace toolkit::qt
