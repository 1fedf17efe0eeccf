/*
 * Builds the main window and passes what happens in it to the attached handlers. Clicks, keys,
 * mouse moves, the load and the unload go through deliver, which does nothing until handlers are
 * attached; it and the posted tasks run under guarded, so after one escaped error no further
 * handler or task runs. Sizes are worked out in two directions: the window's designed size is the
 * client area's plus the menu and status bars, while fit() places the board, cells and labels in
 * whatever size the client area has.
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

// ---- Form

// Hears when assistive tools begin to listen to the application.
class Form::Listening final : public QAccessible::ActivationObserver {
public:
    // Qt keeps the address of this object, so it is registered for exactly its own lifetime and
    // cannot be copied.
    explicit Listening(Form& form) : form_(form) { QAccessible::installActivationObserver(this); }
    ~Listening() override { QAccessible::removeActivationObserver(this); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    void accessibilityActiveChanged(bool active) override {
        if (active) form_.listening();
    }

private:
    Form& form_;
};

// The members are made in the order the class declares them: the client area needs the window as
// its parent, and the board and the news bar need the client area. Those parents delete them, so
// the raw pointers are not deleted here.
Form::Form()
    : window_(std::make_unique<FrameWidget>(*this)),
      client_(new FormWidget(*this, window_.get())),
      board_(new BoardWidget(*this, client_)),
      news_bar_(new NewsBar(client_)),
      listening_(std::make_unique<Listening>(*this)) {
    // A static, so that the factory is installed once in the process, even if several Forms are
    // made.
    static const bool installed = (QAccessible::installFactory(accessible), true);
    (void)installed;
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_, 1);
    window_->setFocusProxy(client_);
}

// Defined here because the unique_ptr's deletion needs Listening complete, and the header just
// declares it.
Form::~Form() = default;

void Form::style(const FormStyle& style) {
    style_ = style;
    window_->setWindowTitle(qtext(style.caption));
    client_->setMinimumSize(smallestSize());
    showDesignedSize();
    QPalette colours = client_->palette();
    colours.setColor(QPalette::Window, toQColor(style.back));
    colours.setColor(QPalette::WindowText, toQColor(style.fore));
    client_->setPalette(colours);
    // Without this a child widget does not fill itself with its palette's Window colour.
    client_->setAutoFillBackground(true);
    client_->setFont(toQFont(style.font));
}

void Form::showDesignedSize() {
    const QSize designed = client_->designedSize();
    // Leaves the maximised or full-screen state before resizing. A hidden window is skipped, as
    // showNormal() would show it.
    if (window_->isVisible()) window_->showNormal();
    // A client area of 400 by 300 with a menu bar of 24 and a status bar of 22 makes a window of
    // 400 by 346.
    window_->resize(designed.width(), designed.height() + barHeight(designed.width()) + statusHeight());
}

void Form::caption(std::string_view text) {
    style_.caption = text;
    window_->setWindowTitle(qtext(style_.caption));
}

// The label needing the largest zoom decides, within 0.5 and 1. For a designed size of 400 by 300,
// labels needing 0.6 and 0.75 give 300 by 225; one needing 1.3 gives the full 400 by 300.
QSize Form::smallestSize() const {
    const double desktop = QFontInfo(QApplication::font()).pointSizeF();
    double zoom = 0.5;
    for (const LabelWidget* label : labels_) zoom = std::max(zoom, label->zoomFor(desktop));
    zoom = std::min(zoom, 1.0);
    const QSize designed = client_->designedSize();
    return QSize(static_cast<int>(std::ceil(designed.width() * zoom)), static_cast<int>(std::ceil(designed.height() * zoom)));
}

void Form::status(std::string_view text) {
    if (!status_bar_) {
        status_bar_ = new QStatusBar(window_.get());
        status_bar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Its text takes the bar's width, and is cut short where the window is too narrow for it:
        // it does not make the window wider.
        status_text_ = new StatusText(status_bar_);
        status_text_->setObjectName(QStringLiteral("status"));
        status_text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        status_bar_->addWidget(status_text_, 1);
        window_->layout()->addWidget(status_bar_);
        status_bar_->show();  // at once, on a window shown already too
        if (!window_->isVisible()) showDesignedSize();  // with the bar under the client area
    }
    status_text_->setText(qtext(text));
}

// Uses the size hint, since a bar just made has not been laid out and its actual height means
// nothing yet.
int Form::statusHeight() const { return status_bar_ ? status_bar_->sizeHint().height() : 0; }

int Form::barHeight(int width) const {
    // A native menu bar is drawn outside the window and takes no height from it.
    if (!bar_ || bar_->isNativeMenuBar()) return 0;
    const int height = bar_->heightForWidth(width);  // as the window's layout places it
    return height > 0 ? height : bar_->sizeHint().height();
}

// Queued even when called from the window's own thread, so the task does not run inside this call.
// The window is the call's context: a task still waiting when it is destroyed is dropped, and does
// not use a dead Form.
void Form::post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        window_.get(), [this, task = std::move(task)] { guarded(task); }, Qt::QueuedConnection);
}

void Form::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    QTimer::singleShot(delay, window_.get(), [this, task = std::move(task)] { guarded(task); });
}

std::string Form::readSetting(std::string_view key) {
    if (key.empty()) throw Error("a setting's key is empty");
    // A key that was not stored gives an empty string, the same as one stored empty.
    return openSettings()->value(qtext(key)).toString().toStdString();
}

void Form::writeSetting(std::string_view key, std::string_view value) {
    if (key.empty()) throw Error("a setting's key is empty");
    const auto settings = openSettings();
    settings->setValue(qtext(key), qtext(value));
    saveSettings(*settings);
}

void Form::fit() {
    // The board covers the client area from its origin, so the pixel positions worked out for the
    // client area also hold for the cells inside the board.
    board_->setGeometry(client_->rect());
    for (CellWidget* cell : cells_.all())
        if (cell) cell->setGeometry(client_->toPixels(cell->place()));
    for (LabelWidget* label : labels_) label->fit();
}

CellWidget& Form::grille(int index) { return cells_.at(index); }

void Form::close() { window_->close(); }

void Form::load() {
    deliver([](Events& events) { events.Form_Load(); });
}

void Form::unload() {
    if (unloaded_) return;
    // Set before the handlers run, so a handler that closes the window during Form_Unload does not
    // get the event again.
    unloaded_ = true;
    deliver([](Events& events) { events.Form_Unload(); });
}

void Form::clicked(CellWidget& cell) {
    // Set before delivery, so that ActiveControl() already gives this cell inside the click
    // handler.
    active_ = &cell;
    deliver([&cell](Events& events) { events.grille_Click(cell.Index()); });
}

void Form::keyed(int code, int shift, bool repeated) {
    if (repeated) return deliver([&](Events& events) { events.Form_KeyRepeat(code, shift); });
    deliver([&](Events& events) { events.Form_KeyDown(code, shift); });
}

// Compares the count of boxes with the one at the previous press, then keeps the new one. If it
// was 2 then and is 3 now, this press gives true, and the next gives false unless another box was
// shown.
bool Form::pressed() {
    const bool box_between = boxes_shown_ != boxes_at_press_;
    boxes_at_press_ = boxes_shown_;
    return box_between;
}

void Form::moved(CellWidget& cell, QPoint position) {
    const double s = client_->scale();
    // Pixels divided by pixels a twip: at a scale of 0.125, 10 pixels are 80 twips. The cast drops
    // any fraction.
    const auto x = static_cast<Twips>(position.x() / s), y = static_cast<Twips>(position.y() / s);
    Qt::MouseButtons down = QGuiApplication::mouseButtons();
    // The buttons held add up as bits: left 1, right 2, middle 4, so left and middle together give
    // 5, and a move with none held gives 0.
    const int button = (down & Qt::LeftButton ? 1 : 0) | (down & Qt::RightButton ? 2 : 0) |
                       (down & Qt::MiddleButton ? 4 : 0);
    const int shift = shift_state(QGuiApplication::keyboardModifiers());
    deliver([&](Events& events) { events.grille_MouseMove(cell.Index(), button, shift, x, y); });
}

}  // namespace toolkit::qt
