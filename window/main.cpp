// Varlune: reads the command line, then starts the game's window on the desktop and runs it until
// it is closed. A game file given on the command line is opened once the window shows; when this
// user's game already runs, it is handed to that one instead.
#include "toolkit/qt/application.h"
#include "toolkit/qt/command_line.h"
#include "toolkit/qt/single_instance.h"
#include "window/Form1.h"

int main(int argc, char** argv) {
    const toolkit::qt::Arguments arguments = toolkit::qt::readArguments(
        argc, argv,
        {"varlune", VARLUNE_VERSION, "Varlune, un jeu de quatre en ligne, à deux ou contre l'ordinateur.", "PARTIE",
         "la partie à ouvrir (un fichier .varlune)"});
    if (arguments.status) return *arguments.status;
    toolkit::qt::Application app(argc, argv);
    // One game per user: a game already running takes the file, and comes to the front.
    toolkit::qt::SingleInstance instance(app.form());
    if (instance.handedOver(arguments.operand)) return 0;
    Form1 window(app.form());  // the handlers and describer, which go before the window once it has run
    if (!arguments.operand.empty()) window.ouvrir_au_chargement(arguments.operand);
    instance.serve([&window](const std::string& file) { window.ouvrir_la_partie_donnee(file); });
    return app.run();
}
