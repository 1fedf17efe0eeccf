/*
 * Queues what assistive tools are to hear about the board, and works out from the cells' places
 * the table of rows and columns they read. announce() sets the board's focus and adds words to
 * untold_; tell() passes both on, but leaves them waiting while the window is inactive or a modal
 * box is open, until focusedIn(), listening() or another announcement sets it going again. Rows
 * and columns are worked out afresh at each call, so no table has to be kept in step with the
 * cells.
 */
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

// ---- What assistive tools are told, and the cells as the table they read

void Form::announce(int index, std::string_view news) {
    CellWidget& cell = grille(index);
    // Compared before focus_ changes: the cell already in focus is told again when there is news,
    // and not otherwise.
    const bool moved = &cell != focus_;
    if (!moved && news.empty()) return;
    if (!focus_) focus_untold_ = true;  // the board's focus comes with the first announcement
    // A move after the first leaves focus_untold_ as it was: the new cell is told by its words,
    // not by another focus event.
    focus_ = &cell;
    // The news, or with none the cell's name, in the words of the moment, told now or later.
    if (!news.empty()) {
        untold_.push_back(qtext(news));
    } else if (describer_) {
        untold_.push_back(QString::fromStdString(describer_->cellName(index)));
    }
    tell();
}

CellWidget* Form::readerFocus() const {
    if (!window_->isActiveWindow() || QApplication::activeModalWidget()) return nullptr;
    return focus_;
}

void Form::focusedIn() {
    // Qt tells assistive tools of the window's own focus after this: the board's must come later.
    focus_untold_ = focus_ != nullptr;
    tellSoon();
}

void Form::tellSoon() {
    // The zero delay lets the event being handled finish first; with the window as context, the
    // call is dropped if the window is destroyed meanwhile.
    QTimer::singleShot(0, window_.get(), [this] { tell(); });
}

void Form::tell() {
    if (!readerFocus()) return;  // told when the window is active again
    if (focus_untold_) notify(board_, QAccessible::Focus);
    focus_untold_ = false;
    for (const QString& words : untold_) news_bar_->say(words);
    // Taken before the queue is emptied, so that listening() has the latest words to repeat.
    if (!untold_.empty()) last_told_ = untold_.back();
    untold_.clear();
}

void Form::listening() {
    if (!focus_) return;  // nothing announced yet
    focus_untold_ = true;
    if (untold_.empty() && !last_told_.isEmpty()) untold_.push_back(last_told_);
    tellSoon();
}

// The distinct values of one coordinate, in ascending order: lefts of 600, 0, 600 and 1200 give 0,
// 600, 1200, so a cell at 600 is in column 1. Cells share a row or column when their values are
// exactly equal.
std::vector<Twips> Form::places(Twips (CellWidget::*place)() const) const {
    std::vector<Twips> found;
    for (CellWidget* cell : cells_.all())
        if (cell) found.push_back((cell->*place)());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

namespace {
int position(const std::vector<Twips>& places, Twips place) {
    return static_cast<int>(std::lower_bound(places.begin(), places.end(), place) - places.begin());
}
}  // namespace

int Form::rowCount() const { return static_cast<int>(places(&CellWidget::Top).size()); }
int Form::columnCount() const { return static_cast<int>(places(&CellWidget::Left).size()); }
int Form::rowOf(const CellWidget& cell) const { return position(places(&CellWidget::Top), cell.Top()); }
int Form::columnOf(const CellWidget& cell) const { return position(places(&CellWidget::Left), cell.Left()); }

CellWidget* Form::cellAt(int row, int column) const {
    const std::vector<Twips> tops = places(&CellWidget::Top), lefts = places(&CellWidget::Left);
    if (row < 0 || column < 0 || row >= static_cast<int>(tops.size()) || column >= static_cast<int>(lefts.size()))
        return nullptr;
    for (CellWidget* cell : cells_.all())
        if (cell && cell->Top() == tops[static_cast<std::size_t>(row)] && cell->Left() == lefts[static_cast<std::size_t>(column)])
            return cell;
    // A row and a column can both exist and have no cell where they cross.
    return nullptr;
}

QRect Form::cellsOnScreen() const {
    QRect cells;
    for (CellWidget* cell : cells_.all())
        if (cell) cells |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    return cells;
}

std::vector<CellWidget*> Form::inRows() const {
    std::vector<CellWidget*> cells;
    for (CellWidget* cell : cells_.all())
        if (cell) cells.push_back(cell);
    std::stable_sort(cells.begin(), cells.end(), [](const CellWidget* a, const CellWidget* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    return cells;
}

}  // namespace toolkit::qt
