// The game's look among Qt's: its icon and its style.
#pragma once

#include <QIcon>
#include <QStyle>

namespace toolkit::qt {

// The game's icon, at the sizes its windows show it at 1x and at 2x: 16 and 32 (the title bar, the
// taskbar), 48 (the about page), 64 and 96.
QIcon game_icon();

// The style Qt chose (base, which it takes over), but for the icon of the button a menu bar shows
// when its menus do not fit: every menu bar makes that button, hidden, and at once asks the style
// for its icon, which the common style reads from PNG files with a reader left to find their
// format, loading every image format plugin installed to ask each. Here the icon is asked of the
// style only once the button is drawn, which it seldom is.
QStyle* game_style(QStyle* base);

}  // namespace toolkit::qt
