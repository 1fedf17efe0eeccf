/*
 * Plays the window in memory: each dialog becomes a record with an answer taken from the front of
 * its own script, and events reach the attached handlers through deliver(), which notes a failure.
 * Every dialog holds an Open while it runs, and open_boxes_, which Open counts, decides whether
 * announce() tells at once or queues in holding_. Delayed work moves from timed_ to posted_ in
 * advance(), and runs only when runPosted() is called, by the test or by Open.
 */
#include "toolkit/headless/headless.h"

#include <algorithm>
#include <utility>

namespace toolkit::headless {

toolkit::Cell& Form::addCell(int index, const Rect& place, Colour back) {
    // The cell gets a reference to active_ itself, so its SetFocus() changes what ActiveControl()
    // returns.
    return *(cells_.place(index) = std::make_unique<Cell>(index, place, back, active_));
}

toolkit::Label& Form::addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                               const Font& font, std::string_view caption) {
    // One lookup both finds a duplicate and reserves the entry; a label already there is left as
    // it was.
    auto [it, added] = labels_.try_emplace(std::string(name), nullptr);
    if (!added) throw Error("label " + std::string(name) + " exists already");
    it->second = std::make_unique<Label>(place, back, fore, font, caption);
    return *it->second;
}

Cell& Form::grille(int index) { return cells_.at(index); }

class Form::Open {
public:
    explicit Open(Form& form) : form_(form) {
        // Counted before the tasks run, so that what they announce is held back too.
        ++form_.open_boxes_;
        if (form_.posted_in_boxes_) form_.runPosted();
    }
    ~Open() {
        // Boxes can nest, when a task run inside one shows another: the inner one takes the count
        // from 2 to 1 and tells nothing, the outer one takes it to 0 and tells everything held.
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
    // The board, marks and status are copied before Open exists, since the tasks it may run can
    // change them.
    Box shown{std::string(title), std::string(prompt), style, colours(cells_), box::dismissed(style)};
    for (int index = 1; index <= 63; ++index)
        if (cells_.has(index)) shown.marks[index - 1] = cells_.at(index).Mark();
    shown.status = status_;
    // A box shown by a task in here takes the script's front answer and enters boxes_ before this
    // one does.
    const Open open(*this);
    if (!script_.empty()) {
        // A button the box does not show is still used up from the script; the answer then stays
        // the dismissal set above.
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

std::optional<std::string> Form::askText(std::string_view title, std::string_view prompt, std::string_view proposed) {
    const Open open(*this);
    TextAsked asked{std::string(title), std::string(prompt), std::string(proposed), std::nullopt};
    if (!text_script_.empty()) {
        asked.answer = text_script_.front();
        text_script_.pop_front();
    }
    // Cut before it is recorded, so that the record and the caller hold the same text.
    if (asked.answer && asked.answer->size() > longest_text) asked.answer->resize(longest_text);
    texts_asked_.push_back(std::move(asked));
    return texts_asked_.back().answer;
}

int Form::showTable(const Table& table, const std::vector<std::string>& actions) {
    // Checked before Open, so a malformed table runs no tasks and uses up no answer.
    for (const auto& row : table.rows)
        if (row.size() != table.headings.size()) throw Error("a row of table " + table.title + " has not one text a heading");
    const Open open(*this);
    int answer = -1;
    if (!table_script_.empty()) {
        answer = table_script_.front();
        table_script_.pop_front();
    }
    // With two actions, -1, 0 and 1 pass and 2 throws; the bad answer has left the script by then,
    // and no page is recorded.
    if (answer < -1 || answer >= static_cast<int>(actions.size()))
        throw Error("table " + table.title + " has no action " + std::to_string(answer));
    table_pages_.push_back({table, actions, answer});
    return answer;
}

void Form::close() {
    if (!unloaded_ && events_) {
        // Set before the handler runs, so that a close() from inside Form_Unload does not deliver
        // it again.
        unloaded_ = true;
        events_->Form_Unload();
    }
    closed_ = true;
}

void Form::announce(int index, std::string_view news) {
    // Only the lookup matters here: it turns away an index with no cell before anything is
    // recorded.
    grille(index);
    // With the tools on cell 5 and a held announcement for 7, another for 7 counts as not moved,
    // and without news is dropped.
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
    // The 17th announcement pushes out the oldest, while told_ goes on counting.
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

void Form::post(std::function<void()> task) {
    {
        const std::lock_guard lock(posting_);
        posted_.push_back(std::move(task));
    }
    waiting_.notify_all();
}

void Form::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    // A negative delay counts as 0, and even that waits for the next advance(). Tasks due at the
    // same time keep the order they were given in.
    timed_.emplace(now_ + std::max(delay, std::chrono::milliseconds(0)), std::move(task));
}

void Form::advance(std::chrono::milliseconds by) {
    // The clock jumps to its end first and tasks are only queued. From 0, with tasks due at 10 and
    // 30, advance(20) queues the first and leaves the second.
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
        // Taken out under the lock but run without it, since a task may call post(), which locks
        // the same mutex.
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
    // The condition is tested under the lock, so a task already queued returns at once and a
    // wake-up without one goes on waiting. The task stays queued.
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

std::string Form::cellName(int index) {
    if (!describer_) throw Error("nothing describes the window");
    return describer_->cellName(index);
}

std::string Form::labelName(const std::string& name) {
    if (!describer_) throw Error("nothing describes the window");
    return describer_->labelName(name, label(name).Caption());
}

// ---- Marks on cells and the status bar

void Cell::Mark(int mark) {
    if (!mark::known(mark)) throw Error("no cell mark " + std::to_string(mark));
    mark_ = mark;
}

void Form::status(std::string_view text) {
    // Saying A, A records one text, while A, B, A records three.
    if (text == status_) return;
    status_ = text;
    statuses_.push_back(status_);
}

}  // namespace toolkit::headless
