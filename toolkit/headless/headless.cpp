#include "toolkit/headless/headless.h"

#include <algorithm>
#include <utility>

namespace toolkit::headless {

toolkit::Cell& Form::addCell(int index, const Rect& place, Colour back) {
    return *(cells_.place(index) = std::make_unique<Cell>(index, place, back, active_));
}

toolkit::Label& Form::addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                               const Font& font, std::string_view caption) {
    auto [it, added] = labels_.try_emplace(std::string(name), nullptr);
    if (!added) throw Error("label " + std::string(name) + " exists already");
    it->second = std::make_unique<Label>(place, back, fore, font, caption);
    return *it->second;
}

Cell& Form::grille(int index) { return cells_.at(index); }

template <class Work>
void Form::guarded(Work work) {
    if (failed_) return;
    try {
        work();
    } catch (...) {
        failed_ = true;
        throw;
    }
}

template <class Handler>
void Form::deliver(Handler handler) {
    if (events_) guarded([&] { handler(*events_); });
}

class Form::Open {
public:
    explicit Open(Form& form) : form_(form) {
        ++form_.open_boxes_;
        if (form_.posted_in_boxes_) form_.runPosted();
    }
    ~Open() {
        if (--form_.open_boxes_ > 0) return;
        for (Announcement& held : std::exchange(form_.holding_, {})) form_.tell(std::move(held));
    }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

private:
    Form& form_;
};

Label& Form::label(const std::string& name) {
    auto it = labels_.find(name);
    if (it == labels_.end()) throw Error("no label named " + name);
    return *it->second;
}

namespace {
// The colours of cells 1 to 63, 0 where a cell is missing.
template <class Cells>
std::array<Colour, 63> colours(const Cells& cells) {
    std::array<Colour, 63> board{};
    for (int index = 1; index <= 63; ++index)
        if (cells.has(index)) board[index - 1] = cells.at(index).BackColor();
    return board;
}
}  // namespace

int Form::MsgBox(std::string_view prompt, int style, std::string_view title) {
    if (!box::valid(style)) throw Error("no message box of style " + std::to_string(style));
    Box shown{std::string(title), std::string(prompt), style, colours(cells_), box::dismissed(style)};
    for (int index = 1; index <= 63; ++index)
        if (cells_.has(index)) shown.marks[index - 1] = cells_.at(index).Mark();
    shown.status = status_;
    const Open open(*this);
    if (!script_.empty()) {
        if (box::shows(style, script_.front())) shown.answer = script_.front();
        script_.pop_front();
    }
    boxes_.push_back(std::move(shown));
    return boxes_.back().answer;
}

std::optional<std::string> Form::chooseFile(const FileChoice& choice) {
    FileDialog shown{choice, colours(cells_), std::nullopt};
    const Open open(*this);
    if (!file_script_.empty()) {
        shown.answer = file_script_.front();
        file_script_.pop_front();
    }
    file_dialogs_.push_back(std::move(shown));
    return file_dialogs_.back().answer;
}

int Form::showTable(const Table& table, const std::vector<std::string>& actions) {
    for (const auto& row : table.rows)
        if (row.size() != table.headings.size()) throw Error("a row of table " + table.title + " has not one text a heading");
    const Open open(*this);
    int answer = -1;
    if (!table_script_.empty()) {
        answer = table_script_.front();
        table_script_.pop_front();
    }
    if (answer < -1 || answer >= static_cast<int>(actions.size()))
        throw Error("table " + table.title + " has no action " + std::to_string(answer));
    table_pages_.push_back({table, actions, answer});
    return answer;
}

void Form::close() {
    if (!unloaded_ && events_) {
        unloaded_ = true;
        events_->Form_Unload();
    }
    closed_ = true;
}

void Form::announce(int index, std::string_view news) {
    grille(index);
    const int on = holding_.empty() ? focused_ : holding_.back().cell;  // once told what waits
    const bool moved = index != on;
    if (!moved && news.empty()) return;
    // Named as the cell is now, whenever it is told.
    Announcement announcement{index, moved, describer_ ? describer_->cellName(index) : "", std::string(news)};
    if (open_boxes_) {
        holding_.push_back(std::move(announcement));  // told, with all the others, once the box has closed
        return;
    }
    tell(std::move(announcement));
}

void Form::tell(Announcement announcement) {
    focused_ = announcement.cell;
    if (announcements_.size() == kept) announcements_.erase(announcements_.begin());
    announcements_.push_back(std::move(announcement));
    ++told_;
}

void Form::load() {
    deliver([](Events& events) { events.Form_Load(); });
}

void Form::click(int index) {
    Cell& cell = grille(index);
    active_ = &cell;
    deliver([index](Events& events) { events.grille_Click(index); });
}

Form::Menu& Form::barMenu(std::string_view name) {
    for (Menu& menu : bar_)
        if (menu.name == name) return menu;
    return bar_.emplace_back(Menu{std::string(name), {}});
}

int Form::addMenuItem(const MenuItem& item) {
    if (item.menu.empty() && !item.context_menu) throw Error("menu item " + item.caption + " is in no menu");
    const int number = static_cast<int>(menu_.size());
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
    state(item);
    states_[static_cast<std::size_t>(item)].enabled = enabled;
}

void Form::checkMenuItem(int item) {
    state(item);
    const std::string& group = menu_[static_cast<std::size_t>(item)].group;
    if (group.empty()) throw Error("menu item " + menu_[static_cast<std::size_t>(item)].caption + " is in no group");
    for (std::size_t other = 0; other < menu_.size(); ++other)
        if (menu_[other].group == group) states_[other].checked = static_cast<int>(other) == item;
}

void Form::post(std::function<void()> task) {
    {
        const std::lock_guard lock(posting_);
        posted_.push_back(std::move(task));
    }
    waiting_.notify_all();
}

void Form::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    timed_.emplace(now_ + std::max(delay, std::chrono::milliseconds(0)), std::move(task));
}

void Form::advance(std::chrono::milliseconds by) {
    now_ += by;
    while (!timed_.empty() && timed_.begin()->first <= now_) {
        post(std::move(timed_.begin()->second));
        timed_.erase(timed_.begin());
    }
}

int Form::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(posting_);
        tasks.swap(posted_);
    }
    int ran = 0;
    for (auto& task : tasks) {
        if (failed_) break;
        guarded(task);
        ++ran;
    }
    return ran;
}

bool Form::waitPosted(std::chrono::milliseconds patience) {
    std::unique_lock lock(posting_);
    return waiting_.wait_for(lock, patience, [&] { return !posted_.empty(); });
}

std::string Form::readSetting(std::string_view key) {
    if (key.empty()) throw Error("a setting's key is empty");
    auto it = settings_.find(key);
    return it == settings_.end() ? std::string() : it->second;
}

void Form::writeSetting(std::string_view key, std::string_view value) {
    if (key.empty()) throw Error("a setting's key is empty");
    settings_[std::string(key)] = value;
}

void Form::showPage(std::string_view title, std::string_view text) {
    const Open open(*this);
    pages_.push_back({std::string(title), std::string(text)});
}

namespace {
// A key as a shortcut is written: "Ctrl+N", "Shift+F2".
std::string shortcut(int code, int shift) {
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

std::string Form::cellName(int index) {
    if (!describer_) throw Error("nothing describes the window");
    return describer_->cellName(index);
}

std::string Form::labelName(const std::string& name) {
    if (!describer_) throw Error("nothing describes the window");
    return describer_->labelName(name, label(name).Caption());
}

void Form::mouseMove(int index) {
    const Cell& cell = grille(index);
    deliver([&](Events& events) { events.grille_MouseMove(index, 0, 0, cell.place().width / 2, cell.place().height / 2); });
}

// ---- Marks on cells and the status bar

void Cell::Mark(int mark) {
    if (!mark::known(mark)) throw Error("no cell mark " + std::to_string(mark));
    mark_ = mark;
}

void Form::status(std::string_view text) {
    if (text == status_) return;
    status_ = text;
    statuses_.push_back(status_);
}

}  // namespace toolkit::headless
