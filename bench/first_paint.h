// Ends a start-up benchmark's program once its window is on the screen, so that the program's
// parent can time it from its own start to its first frame.
#pragma once

class QWidget;

namespace bench {

// Watches the window for its first paint event. Once it has come, a zero-timer (run by the event
// loop after the whole frame is painted and flushed to the display) writes "painted" and a newline
// on standard output, flushes it, and quits the event loop. Needs a QApplication; the window must
// outlive the event loop.
void quit_after_first_paint(QWidget& window);

}  // namespace bench
