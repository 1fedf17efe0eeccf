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

QString qstring(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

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

int shift_state(Qt::KeyboardModifiers keys) {
    return (keys & Qt::ShiftModifier ? key::shift : 0) | (keys & Qt::ControlModifier ? key::ctrl : 0) |
           (keys & Qt::AltModifier ? key::alt : 0);
}

}  // namespace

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
    return QSize(static_cast<int>(std::lround(style.width * dpi_scale())),
                 static_cast<int>(std::lround(style.height * dpi_scale())));
}

QRect FormWidget::toPixels(const Rect& twips) const {
    const double s = scale();
    const auto at = [s](double length) { return static_cast<int>(std::lround(length * s)); };
    const int left = at(twips.left), top = at(twips.top);
    const int right = at(twips.left + twips.width), bottom = at(twips.top + twips.height);
    return QRect(offset_.x() + left, offset_.y() + top, right - left, bottom - top);
}

void FormWidget::resizeEvent(QResizeEvent*) {
    const QSize designed = designedSize();
    if (designed.isEmpty()) return;
    zoom_ = std::min(static_cast<double>(width()) / designed.width(),
                     static_cast<double>(height()) / designed.height());
    const QSize drawn(static_cast<int>(std::lround(designed.width() * zoom_)),
                      static_cast<int>(std::lround(designed.height() * zoom_)));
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
        const int black = std::max(2, static_cast<int>(std::lround(2 * form_.widget().zoom())));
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

// ---- LabelWidget

LabelWidget::LabelWidget(Form& form, const Rect& place, Colour back, Colour fore,
                         const Font& font, std::string_view caption)
    : QLabel(qstring(caption), &form.widget()), form_(form), place_(place), font_(font) {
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
    const QString text = qstring(caption);
    if (text == this->text()) return;
    setText(text);  // which tells assistive tools
    fitText();
}

void LabelWidget::ForeColor(Colour colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(colours);
}

// ---- Form

// Hears when assistive tools begin to listen to the application.
class Form::Listening final : public QAccessible::ActivationObserver {
public:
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

Form::Form()
    : window_(std::make_unique<FrameWidget>(*this)),
      client_(new FormWidget(*this, window_.get())),
      board_(new BoardWidget(*this, client_)),
      news_bar_(new NewsBar(client_)),
      listening_(std::make_unique<Listening>(*this)) {
    static const bool installed = (QAccessible::installFactory(accessible), true);
    (void)installed;
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_, 1);
    window_->setFocusProxy(client_);
}

Form::~Form() = default;

void Form::style(const FormStyle& style) {
    style_ = style;
    window_->setWindowTitle(qstring(style.caption));
    client_->setMinimumSize(smallestSize());
    showDesignedSize();
    QPalette colours = client_->palette();
    colours.setColor(QPalette::Window, toQColor(style.back));
    colours.setColor(QPalette::WindowText, toQColor(style.fore));
    client_->setPalette(colours);
    client_->setAutoFillBackground(true);
    client_->setFont(toQFont(style.font));
}

void Form::showDesignedSize() {
    const QSize designed = client_->designedSize();
    if (window_->isVisible()) window_->showNormal();
    window_->resize(designed.width(), designed.height() + barHeight(designed.width()) + statusHeight());
}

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
    status_text_->setText(qstring(text));
}

void StatusText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

int Form::statusHeight() const { return status_bar_ ? status_bar_->sizeHint().height() : 0; }

int Form::barHeight(int width) const {
    if (!bar_ || bar_->isNativeMenuBar()) return 0;
    const int height = bar_->heightForWidth(width);  // as the window's layout places it
    return height > 0 ? height : bar_->sizeHint().height();
}

QMenu& Form::barMenu(std::string_view name) {
    if (!bar_) {
        bar_ = new QMenuBar(window_.get());
        window_->layout()->setMenuBar(bar_);
    }
    const QString title = qstring(name);
    for (QAction* action : bar_->actions())
        if (action->menu() && action->text() == title) return *action->menu();
    QMenu& menu = *bar_->addMenu(title);
    if (!window_->isVisible()) showDesignedSize();  // the bar may have grown
    return menu;
}

toolkit::Cell& Form::addCell(int index, const Rect& place, Colour back) {
    CellWidget*& slot = cells_.place(index);  // which throws before a widget is made
    return *(slot = new CellWidget(*this, index, place, back));
}

toolkit::Label& Form::addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                               const Font& font, std::string_view caption) {
    const QString named = qstring(name);
    for (const LabelWidget* label : labels_)
        if (label->objectName() == named) throw Error("label " + std::string(name) + " exists already");
    auto* label = new LabelWidget(*this, place, back, fore, font, caption);
    label->setObjectName(named);
    labels_.push_back(label);
    client_->setMinimumSize(smallestSize());
    return *label;
}

int Form::addMenuItem(const MenuItem& item) {
    if (item.menu.empty() && !item.context_menu) throw Error("menu item " + item.caption + " is in no menu");
    auto* action = new QAction(qstring(item.caption), window_.get());
    QList<QKeySequence> keys;
    for (const std::string& shortcut : item.shortcuts) keys << QKeySequence(QString::fromStdString(shortcut), QKeySequence::PortableText);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false);  // a shortcut held down counts once
    if (!item.group.empty()) {
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.first == item.group; });
        if (group == groups_.end()) group = groups_.insert(groups_.end(), {item.group, new QActionGroup(window_.get())});
        action->setCheckable(true);
        group->second->addAction(action);  // exclusive: one checked at most
    }
    const int number = static_cast<int>(actions_.size());
    actions_.push_back(action);
    QObject::connect(action, &QAction::triggered, window_.get(),
                     [this, number] { deliver([number](Events& events) { events.Menu_Click(number); }); });
    if (!item.menu.empty()) barMenu(item.menu).addAction(action);
    if (item.context_menu) client_->addAction(action);
    return number;
}

void Form::addMenuSeparator(std::string_view menu) { barMenu(menu).addSeparator(); }

QAction& Form::menuAction(int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= actions_.size()) throw Error("no menu item " + std::to_string(item));
    return *actions_[static_cast<std::size_t>(item)];
}

bool Form::isShortcut(const QKeySequence& keys) const {
    for (const QAction* action : actions_)
        if (action->shortcuts().contains(keys)) return true;
    return false;
}

void Form::shortcutPressed(const QKeySequence& keys, bool repeated) {
    if (repeated) return;
    for (std::size_t number = 0; number < actions_.size(); ++number) {
        const QAction* action = actions_[number];
        if (action->shortcuts().contains(keys) && !action->isEnabled()) {
            const int item = static_cast<int>(number);
            return deliver([item](Events& events) { events.Menu_Greyed(item); });
        }
    }
}

void Form::enableMenuItem(int item, bool enabled) { menuAction(item).setEnabled(enabled); }

void Form::checkMenuItem(int item) {
    QAction& action = menuAction(item);
    if (!action.actionGroup()) throw Error("menu item " + action.text().toStdString() + " is in no group");
    action.setChecked(true);
}

void Form::post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        window_.get(), [this, task = std::move(task)] { guarded(task); }, Qt::QueuedConnection);
}

void Form::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    QTimer::singleShot(delay, window_.get(), [this, task = std::move(task)] { guarded(task); });
}

std::string Form::readSetting(std::string_view key) {
    if (key.empty()) throw Error("a setting's key is empty");
    return openSettings()->value(qstring(key)).toString().toStdString();
}

void Form::writeSetting(std::string_view key, std::string_view value) {
    if (key.empty()) throw Error("a setting's key is empty");
    const auto settings = openSettings();
    settings->setValue(qstring(key), qstring(value));
    saveSettings(*settings);
}

void Form::fit() {
    board_->setGeometry(client_->rect());
    for (CellWidget* cell : cells_.all())
        if (cell) cell->setGeometry(client_->toPixels(cell->place()));
    for (LabelWidget* label : labels_) label->fit();
}

CellWidget& Form::grille(int index) { return cells_.at(index); }

int Form::MsgBox(std::string_view prompt, int style, std::string_view title) {
    if (!box::valid(style)) throw Error("no message box of style " + std::to_string(style));
    BoardBox box(window_.get(), [this] { return cellsOnScreen(); });
    box.setWindowTitle(qstring(title));
    box.setText(qstring(prompt));
    switch (style & ~7) {
        case box::question: box.setIcon(QMessageBox::Question); break;
        case box::exclamation: box.setIcon(QMessageBox::Warning); break;
        case box::information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The box's buttons, each with the number it answers.
    using B = QMessageBox::StandardButton;
    const std::vector<std::pair<B, int>> buttons = (style & 7) == box::yes_no
                                                       ? std::vector<std::pair<B, int>>{{B::Yes, box::yes}, {B::No, box::no}}
                                                       : std::vector<std::pair<B, int>>{{B::Ok, box::ok}};
    for (const auto& [button, number] : buttons) box.addButton(button);

    showModal(box);
    const B pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, number] : buttons)
        if (button == pressed) return number;
    return box::dismissed(style);
}

void Form::showPage(std::string_view title, std::string_view text) {
    // Paragraphs, and the lines within one, as rich text.
    QString html;
    for (const QString& paragraph : qstring(text).split(QStringLiteral("\n\n")))
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    QMessageBox box(window_.get());
    box.setWindowTitle(qstring(title));
    box.setTextFormat(Qt::RichText);
    box.setText(html);
    box.setIconPixmap(QApplication::windowIcon().pixmap(48));
    box.setStandardButtons(QMessageBox::Ok);
    readable(box, qstring(text));
    showModal(box);
}

void Form::showModal(QDialog& box) {
    ++boxes_shown_;
    box.exec();
    window_->activateWindow();  // the keys go back to the board, window manager or not
    // Assistive tools went to the box: bring them back once the window is active again.
    focus_untold_ = focus_ != nullptr;
    tellSoon();
}

void Form::close() { window_->close(); }

template <class Work>
void Form::guarded(Work work) {
    if (failed_) return;
    QString what;
    try {
        work();
        return;
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
        what = QStringLiteral("exception inconnue");
    }
    failed_ = true;
    QMessageBox::critical(window_.get(), qstring(style_.caption), QStringLiteral("Erreur d'exécution : %1").arg(what));
    QCoreApplication::exit(1);
}

template <class Handler>
void Form::deliver(Handler handler) {
    if (events_) guarded([&] { handler(*events_); });
}

void Form::load() {
    deliver([](Events& events) { events.Form_Load(); });
}

void Form::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    deliver([](Events& events) { events.Form_Unload(); });
}

void Form::clicked(CellWidget& cell) {
    active_ = &cell;
    deliver([&cell](Events& events) { events.grille_Click(cell.Index()); });
}

void Form::keyed(int code, int shift, bool repeated) {
    if (repeated) return deliver([&](Events& events) { events.Form_KeyRepeat(code, shift); });
    deliver([&](Events& events) { events.Form_KeyDown(code, shift); });
}

bool Form::pressed() {
    const bool box_between = boxes_shown_ != boxes_at_press_;
    boxes_at_press_ = boxes_shown_;
    return box_between;
}

void Form::announce(int index, std::string_view news) {
    CellWidget& cell = grille(index);
    const bool moved = &cell != focus_;
    if (!moved && news.empty()) return;
    if (!focus_) focus_untold_ = true;  // the board's focus comes with the first announcement
    focus_ = &cell;
    // The news, or with none the cell's name, in the words of the moment, told now or later.
    if (!news.empty()) {
        untold_.push_back(qstring(news));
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
    QTimer::singleShot(0, window_.get(), [this] { tell(); });
}

void Form::tell() {
    if (!readerFocus()) return;  // told when the window is active again
    if (focus_untold_) notify(board_, QAccessible::Focus);
    focus_untold_ = false;
    for (const QString& words : untold_) news_bar_->say(words);
    if (!untold_.empty()) last_told_ = untold_.back();
    untold_.clear();
}

void Form::listening() {
    if (!focus_) return;  // nothing announced yet
    focus_untold_ = true;
    if (untold_.empty() && !last_told_.isEmpty()) untold_.push_back(last_told_);
    tellSoon();
}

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

void Form::moved(CellWidget& cell, QPoint position) {
    const double s = client_->scale();
    const auto x = static_cast<Twips>(position.x() / s), y = static_cast<Twips>(position.y() / s);
    Qt::MouseButtons down = QGuiApplication::mouseButtons();
    const int button = (down & Qt::LeftButton ? 1 : 0) | (down & Qt::RightButton ? 2 : 0) |
                       (down & Qt::MiddleButton ? 4 : 0);
    const int shift = shift_state(QGuiApplication::keyboardModifiers());
    deliver([&](Events& events) { events.grille_MouseMove(cell.Index(), button, shift, x, y); });
}

}  // namespace toolkit::qt
