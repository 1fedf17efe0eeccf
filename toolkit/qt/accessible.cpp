#include "toolkit/qt/accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "toolkit/qt/form.h"

namespace toolkit::qt {

namespace {

// The window as assistive tools see it, the frame named by its caption or the client area in it:
// the keyboard's focus is on the client area, but assistive tools' on a cell.
class WindowAccessible final : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, Form& form, QAccessible::Role role) : QAccessibleWidget(window, role), form_(form) {}
    QAccessibleInterface* focusChild() const override {
        CellWidget* cell = form_.readerFocus();
        return cell ? QAccessible::queryAccessibleInterface(cell) : QAccessibleWidget::focusChild();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (form_.readerFocus()) state.focused = false;
        return state;
    }

private:
    Form& form_;
};

// The cells as a table, in rows from the top; nothing in it can be selected.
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
    QRect rect() const override {
        QRect cells;
        for (CellWidget* cell : form_.inRows()) cells |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
        return cells;
    }
    QAccessibleInterface* focusChild() const override {
        CellWidget* cell = form_.readerFocus();
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }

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

// A cell as assistive tools see it: a table cell named by the game, described by the news that
// came with it, focused while assistive tools are on it.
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
        if (t == QAccessible::Description) return cell_->form().newsOf(*cell_);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = cell_->form().readerFocus() == cell_;
        return state;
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

}  // namespace

void notify(QWidget* widget, QAccessible::Event change) {
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}


QAccessibleInterface* accessible(const QString&, QObject* object) {
    if (auto* cell = qobject_cast<CellWidget*>(object)) return new CellAccessible(cell);
    if (auto* label = qobject_cast<LabelWidget*>(object)) return new LabelAccessible(label);
    if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardAccessible(board);
    if (auto* frame = qobject_cast<FrameWidget*>(object)) return new WindowAccessible(frame, frame->form(), QAccessible::Window);
    if (auto* client = qobject_cast<FormWidget*>(object)) return new WindowAccessible(client, client->form(), QAccessible::Client);
    return nullptr;
}

}  // namespace toolkit::qt
