#include "toolkit/qt/accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <memory>

#include "toolkit/qt/form.h"

namespace toolkit::qt {

namespace {

// The window as assistive tools see it, the frame named by its caption or the client area in it:
// the keyboard's focus is on the client area, but assistive tools' on the board.
class WindowAccessible final : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, Form& form, QAccessible::Role role) : QAccessibleWidget(window, role), form_(form) {}
    QAccessibleInterface* focusChild() const override {
        if (form_.readerFocus()) return QAccessible::queryAccessibleInterface(&form_.board());
        return QAccessibleWidget::focusChild();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (form_.readerFocus()) state.focused = false;
        return state;
    }

private:
    Form& form_;
};

// The cells as a table, in rows from the top, nothing in it selected. The table itself is what
// assistive tools' focus is on while the window is active: the focus never goes to a cell, which
// screen readers would read with its whole row whenever the row changes.
class BoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Table), form_(board->form()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QStringLiteral("Grille") : QAccessibleWidget::text(t);
    }
    // Where the cells are, rather than the whole client area the board widget spans.
    QRect rect() const override { return form_.cellsOnScreen(); }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = form_.readerFocus() != nullptr;
        return state;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    int childCount() const override { return static_cast<int>(form_.inRows().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<CellWidget*> cells = form_.inRows();
        if (index < 0 || index >= static_cast<int>(cells.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(cells[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<CellWidget*> cells = form_.inRows();
        const auto at = std::find(cells.begin(), cells.end(), child ? child->object() : nullptr);
        return at == cells.end() ? -1 : static_cast<int>(at - cells.begin());
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        CellWidget* cell = form_.cellAt(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return form_.columnCount(); }
    int rowCount() const override { return form_.rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    Form& form_;
};

// A cell as assistive tools see it: a table cell named by the game; it never has the focus.
class CellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(CellWidget* cell) : QAccessibleWidget(cell, QAccessible::Cell), cell_(cell) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        Describer* describer = cell_->form().describer();
        if (t == QAccessible::Name && describer) return QString::fromStdString(describer->cellName(cell_->Index()));
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_->form().columnOf(*cell_); }
    int rowIndex() const override { return cell_->form().rowOf(*cell_); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(&cell_->form().board()); }

private:
    CellWidget* cell_;
};

// A label as assistive tools see it: named by the game from its caption, and giving the same words
// as its text.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(LabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return words();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: the words, read only, with nothing selected.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return words().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(words().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString words() const {
        Describer* describer = label_->form().describer();
        if (!describer) return label_->text();
        return QString::fromStdString(describer->labelName(label_->objectName().toStdString(), label_->text().toStdString()));
    }

    LabelWidget* label_;
};

// The news bar: a status bar holding its notifications.
class NewsBarAccessible final : public QAccessibleWidget {
public:
    explicit NewsBarAccessible(NewsBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar), bar_(bar) {}
    int childCount() const override { return static_cast<int>(bar_->notices().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<Notice*> notices = bar_->notices();
        return index >= 0 && index < notices.size() ? QAccessible::queryAccessibleInterface(notices[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(bar_->notices().indexOf(qobject_cast<Notice*>(child->object()))) : -1;
    }

private:
    NewsBar* bar_;
};

// A piece of news: a notification named by its words. It counts as shown, though the bar holding
// it is not, since assistive tools take no notice of what is not shown.
class NoticeAccessible final : public QAccessibleObject {
public:
    explicit NoticeAccessible(Notice* notice) : QAccessibleObject(notice), notice_(notice) {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(notice_->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? notice_->words() : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Notice* notice_;
};

// How many notifications the news bar keeps: a screen reader comes to each within moments, long
// before this many more have come.
constexpr qsizetype notices_kept = 16;

}  // namespace

NewsBar::NewsBar(QWidget* parent) : QWidget(parent) { hide(); }

void NewsBar::say(const QString& words) {
    auto* notice = new Notice(words, this);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    const QList<Notice*> kept = notices();
    for (qsizetype i = 0; i + notices_kept < kept.size(); ++i) delete kept[i];
}

QList<Notice*> NewsBar::notices() const { return findChildren<Notice*>(Qt::FindDirectChildrenOnly); }

void readable(QMessageBox& box, const QString& text) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return;  // a Qt that lays its boxes out otherwise: the label stays
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);

    auto* page = new QTextEdit(&box);
    page->setObjectName(QStringLiteral("page"));
    page->setReadOnly(true);
    // A caret that the arrows move, which is what a screen reader follows.
    page->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    page->setTabChangesFocus(true);
    page->setFrameShape(QFrame::NoFrame);
    page->document()->setDocumentMargin(0);
    QPalette colours = page->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    page->setPalette(colours);
    page->setPlainText(text);
    // As wide as a box's text wraps (half the screen, at most 500 pixels, less the icon and the
    // margins) and as tall as the text, up to the screen's height less the box's title, margins and
    // button, beyond which it scrolls (with a scroll bar that a screen reader's review meets beside
    // every line).
    const QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = std::min(screen.width() / 2, 500) - 90;
    const std::unique_ptr<QTextDocument> measured(page->document()->clone());
    measured->setTextWidth(width);
    const int height = static_cast<int>(std::ceil(measured->size().height()));
    const int shown = std::min(height, std::max(screen.height() * 2 / 3, screen.height() - 160));
    const int bar = shown < height ? page->verticalScrollBar()->sizeHint().width() : 0;
    page->setFixedSize(width + bar, shown);

    label->hide();
    grid->addWidget(page, row, column, rows, columns);
    page->setFocus();
}

void notify(QWidget* widget, QAccessible::Event change) {
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}


QAccessibleInterface* accessible(const QString&, QObject* object) {
    if (auto* cell = qobject_cast<CellWidget*>(object)) return new CellAccessible(cell);
    if (auto* notice = qobject_cast<Notice*>(object)) return new NoticeAccessible(notice);
    if (auto* bar = qobject_cast<NewsBar*>(object)) return new NewsBarAccessible(bar);
    if (auto* label = qobject_cast<LabelWidget*>(object)) return new LabelAccessible(label);
    if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardAccessible(board);
    if (auto* frame = qobject_cast<FrameWidget*>(object)) return new WindowAccessible(frame, frame->form(), QAccessible::Window);
    if (auto* client = qobject_cast<FormWidget*>(object)) return new WindowAccessible(client, client->form(), QAccessible::Client);
    return nullptr;
}

}  // namespace toolkit::qt
