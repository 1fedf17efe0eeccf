// The file dialog in French, whatever the desktop's language.
#pragma once

#include <QFileDialog>

namespace toolkit::qt {

// Whether the desktop's own dialogs speak French: the language GTK and the portals take their
// texts from (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) is French.
bool desktopSpeaksFrench();

// Makes the dialog French all through. Where the desktop's dialog (GTK's, a portal's) would speak
// another language, around the program's French buttons, the dialog is Qt's own, whose texts are
// Qt's French translations. Its dates and sizes are those of the program's locale (French, set
// before the first dialog) rather than of the system's, which Qt's file model follows and which the
// program leaves alone: changing it would change the C library's locale for the whole process, and
// fail where no French locale is installed.
void speakFrench(QFileDialog& dialog);

}  // namespace toolkit::qt
