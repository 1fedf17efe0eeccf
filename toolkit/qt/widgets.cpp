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

// Faces the game asks for that a Linux desktop seldom has, each with the installed faces closest to it.
QStringList families(const std::string& face) {
    QStringList list{QString::fromStdString(face)};
    if (face == "Comic Sans MS") list << "Comic Neue" << "Comic Relief";
    return list;
}

// The game's code for a key, or 0 for a key it has no code for.
int key_code(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return key::enter;
        case Qt::Key_Space: return key::space;
        case Qt::Key_End: return key::end;
        case Qt::Key_Home: return key::home;
        case Qt::Key_Left: return key::left;
        case Qt::Key_Up: return key::up;
        case Qt::Key_Right: return key::right;
        case Qt::Key_Down: return key::down;
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return key::f1 + (qt_key - Qt::Key_F1);
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) return qt_key;
    return 0;
}

}  // namespace

QString qtext(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

int shift_state(Qt::KeyboardModifiers keys) {
    return (keys & Qt::ShiftModifier ? key::shift : 0) | (keys & Qt::ControlModifier ? key::ctrl : 0) |
           (keys & Qt::AltModifier ? key::alt : 0);
}

QColor toQColor(Colour colour) {
    if (colour == system_highlight_text) return QPalette().color(QPalette::HighlightedText);
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont toQFont(const Font& font) {
    QFont result;
    result.setFamilies(families(font.face));
    result.setPointSizeF(font.points);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    return result;
}

// ---- FormWidget

FormWidget::FormWidget(Form& form, QWidget* window) : QWidget(window), form_(form) {
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Ctrl+0 brings the window back to its designed size.
    auto* designed = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    designed->setAutoRepeat(false);
    QObject::connect(designed, &QShortcut::activated, this, [this] { form_.showDesignedSize(); });
}

QSize FormWidget::designedSize() const {
    const FormStyle& style = form_.formStyle();
    return QSize(rounded(style.width * dpi_scale()),
                 rounded(style.height * dpi_scale()));
}

QRect FormWidget::toPixels(const Rect& twips) const {
    const double s = scale();
    const auto at = [s](double length) { return rounded(length * s); };
    const int left = at(twips.left), top = at(twips.top);
    const int right = at(twips.left + twips.width), bottom = at(twips.top + twips.height);
    return QRect(offset_.x() + left, offset_.y() + top, right - left, bottom - top);
}

void FormWidget::resizeEvent(QResizeEvent*) {
    const QSize designed = designedSize();
    if (designed.isEmpty()) return;
    zoom_ = std::min(static_cast<double>(width()) / designed.width(),
                     static_cast<double>(height()) / designed.height());
    const QSize drawn(rounded(designed.width() * zoom_),
                      rounded(designed.height() * zoom_));
    offset_ = QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    form_.fit();
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    const int code = key_code(event->key());
    if (!code) return QWidget::keyPressEvent(event);
    // A menu item's shortcut chooses it through its action; one that comes here is greyed out or
    // held down, and chooses nothing.
    if (const QKeySequence keys(event->keyCombination()); form_.isShortcut(keys))
        return form_.shortcutPressed(keys, repeated(*event));
    form_.keyed(code, shift_state(event->modifiers()), repeated(*event));
}

void FormWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        released_key_ = event->key();
        released_at_ = event->timestamp();
    }
    QWidget::keyReleaseEvent(event);
}

// X repeats a key held down as a release and a press at the same time, which Qt marks as repeated
// only when it reads the two together: on a busy display it may read the release alone first.
bool FormWidget::repeated(const QKeyEvent& press) const {
    return press.isAutoRepeat() ||
           (press.key() == released_key_ && press.timestamp() == released_at_ && released_at_ != 0);
}

void FormWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    form_.focusedIn();
}

// ---- BoardWidget

BoardWidget::BoardWidget(Form& form, QWidget* parent) : QWidget(parent), form_(form) {}

// ---- LabelWidget

LabelWidget::LabelWidget(Form& form, const Rect& place, Colour back, Colour fore,
                         const Font& font, std::string_view caption)
    : QLabel(qtext(caption), &form.widget()), form_(form), place_(place), font_(font) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(back));
    colours.setColor(QPalette::WindowText, toQColor(fore));
    setPalette(colours);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    fit();
}

void LabelWidget::fit() {
    setGeometry(form_.widget().toPixels(place_));
    // The font fitted depends only on the text, the label's size and the zoom: a fit that changes
    // neither size nor zoom (the window showing at the size it was laid out at) keeps it.
    if (size() != fitted_size_ || form_.widget().zoom() != fitted_zoom_) fitText();
}

void LabelWidget::fitText() {
    fitted_size_ = size();
    fitted_zoom_ = form_.widget().zoom();
    Font scaled = font_;
    scaled.points *= form_.widget().zoom();
    QFont font = toQFont(scaled);
    // The face found may be wider than the one asked for: then a smaller size of it, until the
    // wrapped text fits.
    const QRect room = contentsRect();
    for (int smaller = 0; smaller < 20; ++smaller) {
        const QRect needed = QFontMetrics(font, this).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text());
        if (needed.height() <= room.height() && needed.width() <= room.width()) break;
        font.setPointSizeF(font.pointSizeF() * 0.95);
    }
    shrunk_ = font.pointSizeF() / scaled.points;
    setFont(font);
}

double LabelWidget::zoomFor(double points) const { return points / (font_.points * shrunk_); }

void LabelWidget::Caption(std::string_view caption) {
    const QString text = qtext(caption);
    if (text == this->text()) return;
    setText(text);  // which tells assistive tools
    fitText();
}

void LabelWidget::ForeColor(Colour colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(colours);
}

void StatusText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace toolkit::qt
