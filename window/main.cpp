// Varlune: reads the command line, then starts the game's window on the desktop and runs it until
// it is closed. A game file given on the command line is opened once the window shows.
#include "toolkit/qt/application.h"
#include "toolkit/qt/command_line.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    const toolkit::qt::Arguments arguments = toolkit::qt::readArguments(
        argc, argv,
        {"varlune", VARLUNE_VERSION, "Varlune, un jeu de quatre en ligne, à deux ou contre l'ordinateur.", "PARTIE",
         "la partie à ouvrir (un fichier .varlune)"});
    if (arguments.status) return *arguments.status;
    toolkit::qt::Application app(argc, argv);
    Form1 window(app.form());  // the handlers and describer, which go before the window once it has run
    if (!arguments.operand.empty()) window.ouvrir_au_chargement(arguments.operand);
    return app.run();
}
