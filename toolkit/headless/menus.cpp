/*
 * Keeps the menus as lists and turns keys into menu choices. An item's number is its index in both
 * menu_ and states_, and the menu bar's entries refer to items by that number. A key is spelled
 * out as text and looked up among the items' shortcuts: a match becomes Menu_Click or Menu_Greyed,
 * and other keys go to the handlers as plain key events.
 */
#include "toolkit/headless/headless.h"

namespace toolkit::headless {

// ---- The menus, and the keys that are their shortcuts

Form::Menu& Form::barMenu(std::string_view name) {
    for (Menu& menu : bar_)
        if (menu.name == name) return menu;
    return bar_.emplace_back(Menu{std::string(name), {}});
}

int Form::addMenuItem(const MenuItem& item) {
    if (item.menu.empty() && !item.context_menu) throw Error("menu item " + item.caption + " is in no menu");
    const int number = static_cast<int>(menu_.size());
    // Both lists grow together, or the numbers would no longer match their states. An item with
    // only a context menu gets a number but no entry in the bar.
    menu_.push_back(item);
    states_.emplace_back();
    if (!item.menu.empty()) barMenu(item.menu).entries.push_back(number);
    return number;
}

void Form::addMenuSeparator(std::string_view menu) { barMenu(menu).entries.push_back(separator); }

const Form::ItemState& Form::state(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= menu_.size()) throw Error("no menu item " + std::to_string(item));
    return states_[static_cast<std::size_t>(item)];
}

void Form::enableMenuItem(int item, bool enabled) {
    // Called for its range check, which throws before states_ is indexed.
    state(item);
    states_[static_cast<std::size_t>(item)].enabled = enabled;
}

void Form::checkMenuItem(int item) {
    state(item);
    const std::string& group = menu_[static_cast<std::size_t>(item)].group;
    if (group.empty()) throw Error("menu item " + menu_[static_cast<std::size_t>(item)].caption + " is in no group");
    // Checking one item clears the rest of its group, so at most one bears the mark.
    for (std::size_t other = 0; other < menu_.size(); ++other)
        if (menu_[other].group == group) states_[other].checked = static_cast<int>(other) == item;
}

namespace {
// A key as a shortcut is written: "Ctrl+N", "Shift+F2".
std::string shortcut(int code, int shift) {
    // Modifiers are written in this fixed order and compared as text, so a shortcut spelled
    // "Shift+Ctrl+N" would never match; "Ctrl+Shift+N" does.
    std::string text;
    if (shift & key::ctrl) text += "Ctrl+";
    if (shift & key::alt) text += "Alt+";
    if (shift & key::shift) text += "Shift+";
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return text + static_cast<char>(code);
    if (code >= key::f1 && code <= key::f1 + 11) return text + "F" + std::to_string(code - key::f1 + 1);
    return text + "#" + std::to_string(code);
}
}  // namespace

int Form::shortcutOf(int code, int shift) const {
    const std::string pressed = shortcut(code, shift);
    // When two items share a shortcut, the one added first wins.
    for (std::size_t item = 0; item < menu_.size(); ++item)
        for (const std::string& bound : menu_[item].shortcuts)
            if (bound == pressed) return static_cast<int>(item);
    return -1;
}

void Form::key(int code, int shift) {
    if (const int item = shortcutOf(code, shift); item >= 0) {
        if (states_[static_cast<std::size_t>(item)].enabled) return deliver([item](Events& events) { events.Menu_Click(item); });
        return deliver([item](Events& events) { events.Menu_Greyed(item); });
    }
    deliver([&](Events& events) { events.Form_KeyDown(code, shift); });
}

void Form::keyRepeat(int code, int shift) {
    if (shortcutOf(code, shift) < 0) deliver([&](Events& events) { events.Form_KeyRepeat(code, shift); });
}

void Form::menu(int item) {
    if (state(item).enabled) deliver([item](Events& events) { events.Menu_Click(item); });
}

void Form::mouseMove(int index) {
    const Cell& cell = grille(index);
    deliver([&](Events& events) { events.grille_MouseMove(index, 0, 0, cell.place().width / 2, cell.place().height / 2); });
}

}  // namespace toolkit::headless
