// What assistive tools see of the window: the frame and its client area; the board as a table of
// cells in rows from the top, each cell named by the game, the board itself holding assistive
// tools' focus while the window is active; the labels as text; and a status bar, never shown, whose
// notifications are the window's news as it comes. Qt asks the factory below for these interfaces
// once it is installed.
#pragma once

#include <QAccessible>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QWidget>

namespace toolkit::qt {

// Tells assistive tools that a control now reads differently (Qt passes it on only while one
// listens).
void notify(QWidget* widget, QAccessible::Event change);

// The interface assistive tools get for one of the window's widgets, or null for a widget of
// Qt's own. For QAccessible::installFactory.
QAccessibleInterface* accessible(const QString& key, QObject* object);

// Shows a page's text in the box, instead of the box's own label, in a text area that the
// keyboard's focus starts on, read only, as wide as the label would be: a screen reader reads it
// line by line with the arrows or its review keys, hears the blank line between two paragraphs,
// and reads it whole with its say-all, where the label was one block read at once. The text is
// paragraphs separated by blank lines; the box's text() stays as it was set.
void readable(QMessageBox& box, const QString& text);

// One piece of news, as a notification of the news bar: its words never change.
class Notice final : public QObject {
    Q_OBJECT
public:
    Notice(const QString& words, QObject* bar) : QObject(bar), words_(words) {}
    const QString& words() const { return words_; }

private:
    QString words_;
};

// Where screen readers hear the window's news: a status bar, hidden, in which each piece of news
// appears as a notification of its own. Orca speaks a notification in a status bar as it
// appears, once, in its words alone (neither its role nor anything around it), and queues it after
// whatever it is saying: two pieces of news in a row are both heard, in order. Each notification
// keeps its own words, so a screen reader that comes to one late still reads what it said.
// (Orca 43 and Qt 6.4 have no announcement of their own: Qt tells of a new name or description
// without the words, which Orca then cannot speak, and Orca follows no live region outside web
// pages.)
class NewsBar final : public QWidget {
    Q_OBJECT
public:
    explicit NewsBar(QWidget* parent);
    // Tells assistive tools these words now, as a new notification.
    void say(const QString& words);
    // The notifications kept, oldest first: the last few, which a screen reader may still be
    // coming to.
    QList<Notice*> notices() const;
};

}  // namespace toolkit::qt
