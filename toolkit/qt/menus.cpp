/*
 * Builds a form's menus, cells and labels, and turns menu use into calls on the form's Events.
 * Each menu item is a QAction kept in actions_, and its index there is the number addMenuItem()
 * returns, which the enabling and checking calls take and the click and greyed events carry back.
 * The bar and its menus are made as items first name them, while context menu items hang on the
 * client area instead, or as well.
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

// ---- The menus: the menu bar's, the context menu's, and their shortcuts

QMenu& Form::barMenu(std::string_view name) {
    // The bar is made with the first menu asked for: a form that names none goes without.
    if (!bar_) {
        bar_ = new QMenuBar(window_.get());
        window_->layout()->setMenuBar(bar_);
    }
    const QString title = qtext(name);
    // A menu is known by its title alone, so items naming the same menu share it, and a new title
    // adds a menu at the end of the bar.
    for (QAction* action : bar_->actions())
        if (action->menu() && action->text() == title) return *action->menu();
    QMenu& menu = *bar_->addMenu(title);
    if (!window_->isVisible()) showDesignedSize();  // the bar may have grown
    return menu;
}

toolkit::Cell& Form::addCell(int index, const Rect& place, Colour back) {
    // The slot is a reference to the stored pointer, so the assignment below also records the cell
    // in cells_.
    CellWidget*& slot = cells_.place(index);  // which throws before a widget is made
    return *(slot = new CellWidget(*this, index, place, back));
}

toolkit::Label& Form::addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                               const Font& font, std::string_view caption) {
    const QString named = qtext(name);
    // Looked for before the widget is made, so that a refused name leaves the form as it was.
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
    auto* action = new QAction(qtext(item.caption), window_.get());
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
    // The first item is 0, the next 1. The click handler holds its number by value, so entries of
    // actions_ must keep their places.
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

// Qt does not trigger a disabled action by its shortcut, so the keys are matched here by hand. An
// enabled item with the same keys is passed over, and only the first disabled one is told.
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
    // In an exclusive group this unchecks the item checked before. setChecked() does not emit
    // triggered, so no Menu_Click follows.
    action.setChecked(true);
}

}  // namespace toolkit::qt
