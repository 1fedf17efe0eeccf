// The game's start-up, as window/main.cpp does it for a start with no file and no game between two
// machines (its single instance asked and served, its network made), ending at its first painted
// frame: timed by bench_startup against bare_window.cpp and furnished_window.cpp.
#include "bench/first_paint.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/form.h"
#include "toolkit/qt/network.h"
#include "toolkit/qt/single_instance.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    toolkit::qt::Application app(argc, argv);
    toolkit::qt::SingleInstance instance(app.form());
    if (instance.handedOver("")) return 0;
    const std::unique_ptr<toolkit::Network> network = toolkit::qt::makeNetwork();
    Form1 window(app.form(), network.get());
    instance.serve([&window](const std::string& file) { window.ouvrir_la_partie_donnee(file); });
    bench::quit_after_first_paint(static_cast<toolkit::qt::Form&>(app.form()).widget());
    return app.run();
}
