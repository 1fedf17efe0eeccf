// What assistive tools see of the window: the frame and its client area, the board as a table of
// cells in rows from the top, each cell named by the game and described by its news, and the
// labels as text. Qt asks the factory below for these interfaces once it is installed.
#pragma once

#include <QAccessible>

class QObject;
class QString;
class QWidget;

namespace toolkit::qt {

// Tells assistive tools that a control now reads differently (Qt passes it on only while one
// listens).
void notify(QWidget* widget, QAccessible::Event change);

// The interface assistive tools get for one of the window's widgets, or null for a widget of
// Qt's own. For QAccessible::installFactory.
QAccessibleInterface* accessible(const QString& key, QObject* object);

}  // namespace toolkit::qt
