// The window's place and size from one run to the next.
#pragma once

#include <QObject>
#include <QWidget>

namespace toolkit::qt {

// Where the window was left, kept from one run to the next in the settings of the program's
// desktop id: its place and size (its normal ones, when maximized) and whether it was maximized.
class Placement final : public QObject {
public:
    // Watches the window, to keep where it is left when it closes.
    explicit Placement(QWidget& window);

    // Puts the window back as it was left: its size, and its place only on a screen that is still
    // there (a place the screens no longer show is left to the desktop). Before the window shows.
    void restore();

private:
    bool eventFilter(QObject*, QEvent* event) override;

    QWidget& window_;
};

}  // namespace toolkit::qt
