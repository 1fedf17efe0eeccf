// Varlune: reads the command line, then starts the game's window on the desktop and runs it until
// it is closed.
#include "toolkit/qt/application.h"
#include "toolkit/qt/command_line.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    if (auto status = toolkit::qt::readCommandLine(
            argc, argv, {"varlune", VARLUNE_VERSION, "Varlune, un jeu de quatre en ligne, à deux ou contre l'ordinateur."}))
        return *status;
    toolkit::qt::Application app(argc, argv);
    Form1 window(app.form());  // the handlers and describer, which go before the window once it has run
    return app.run();
}
