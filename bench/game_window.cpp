// The game's start-up, as window/main.cpp does it, ending at its first painted frame: timed by
// bench_startup against bare_window.cpp.
#include "bench/first_paint.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/form.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    toolkit::qt::Application app(argc, argv);
    Form1 window(app.form());
    bench::quit_after_first_paint(static_cast<toolkit::qt::Form&>(app.form()).widget());
    return app.run();
}
