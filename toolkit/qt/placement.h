// The window's place and size from one run to the next.
#pragma once

#include <QObject>
#include <QRect>
#include <QWidget>

namespace toolkit::qt {

// Where the window was left, kept from one run to the next in the settings of the program's
// desktop id, through Qt's own geometry saving (QWidget::saveGeometry: the place, the size, the
// screen, maximized or not). A display server that places windows itself and tells the program no
// place (Wayland) keeps the size alone (and whether it was maximized): the place kept from the last
// run that had one stays as it was.
class Placement final : public QObject {
public:
    // Watches the window, to keep where it is left when it closes.
    explicit Placement(QWidget& window);

    // Puts the window back as it was left, never off every screen: Qt moves a place the screens no
    // longer show onto one, and a size larger than the screen is made to fit. Before the window
    // shows.
    void restore();

private:
    bool eventFilter(QObject*, QEvent* event) override;

    QWidget& window_;
    // Where restore() put it (its normal place and size), and whether maximized.
    QRect found_;
    bool found_maximized_ = false;
};

}  // namespace toolkit::qt
