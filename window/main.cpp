// Varlune: starts the game's window on the desktop and runs it until it is closed.
#include "toolkit/qt/application.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    toolkit::qt::Application app(argc, argv);
    Form1 window(app.form());  // the handlers and describer, which go before the window once it has run
    return app.run();
}
