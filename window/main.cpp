// Varlune: reads the command line, then starts the game's window on the desktop and runs it until
// it is closed. A game file given on the command line is opened once the window shows; so is a game
// between two machines hosted (--heberger [PORT], the port and code printed on one line) or joined
// (--rejoindre HOTE[:PORT] --code CODE). When this user's game already runs, a file, or none, is
// handed to that one instead.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>

#include "toolkit/qt/application.h"
#include "toolkit/qt/command_line.h"
#include "toolkit/qt/network.h"
#include "toolkit/qt/single_instance.h"
#include "window/Form1.h"
#include "window/adresse.h"

int main(int argc, char** argv) {
    const toolkit::qt::Arguments arguments = toolkit::qt::readArguments(
        argc, argv,
        {"varlune",
         VARLUNE_VERSION,
         "Varlune, un jeu de quatre en ligne, à deux ou contre l'ordinateur.",
         "PARTIE",
         "la partie à ouvrir (un fichier .varlune), ou avec --heberger le PORT",
         {{"heberger", "", "héberge une partie en réseau, sur PORT ou un port libre"},
          {"adresse", "ADRESSE", "avec --heberger, n'écoute que là"},
          {"rejoindre", "HOTE[:PORT]", "rejoint la partie hébergée par HOTE (port " +
                                           std::to_string(adresse::port_par_defaut) + " par défaut)"},
          {"code", "CODE", "avec --rejoindre, le code de la partie"}}});
    if (arguments.status) return *arguments.status;
    const auto option = [&](const char* name) { return arguments.options.find(name); };
    const bool heberger = option("heberger") != arguments.options.end();
    const bool rejoindre = option("rejoindre") != arguments.options.end();
    std::optional<int> port;
    std::optional<adresse::Hote> hote;
    if (heberger) port = adresse::port(arguments.operand.empty() ? "0" : arguments.operand);
    if (rejoindre) hote = adresse::lire(option("rejoindre")->second);
    const std::string usage = "varlune: ";
    if ((heberger && rejoindre) || (heberger && !port) || (rejoindre && !hote) ||
        (rejoindre && !adresse::code_valide(option("code") != arguments.options.end() ? option("code")->second : "")) ||
        (!heberger && option("adresse") != arguments.options.end()) ||
        (!rejoindre && option("code") != arguments.options.end())) {
        std::cerr << usage << "--heberger [PORT] [--adresse ADRESSE], ou --rejoindre HOTE[:PORT] --code CODE "
                             "(six chiffres) ; --help en dit plus\n";
        return 2;
    }
    toolkit::qt::Application app(argc, argv);
    // One game per user: a game already running takes the file, and comes to the front. A game
    // between two machines runs on its own (both may be on this one).
    toolkit::qt::SingleInstance instance(app.form());
    if (!heberger && !rejoindre && instance.handedOver(arguments.operand)) return 0;
    const std::unique_ptr<toolkit::Network> network = toolkit::qt::makeNetwork();
    Form1 window(app.form(), network.get());  // the handlers and describer, which go before the window once it has run
    instance.serve([&window](const std::string& file) { window.ouvrir_la_partie_donnee(file); });
    if (heberger) {
        std::vector<std::string> adresses;
        if (option("adresse") != arguments.options.end()) adresses.push_back(option("adresse")->second);
        window.heberger_au_chargement(
            *port, adresses,
            [](int ecoute, const std::string& code) {
                std::cout << "port " << ecoute << " code " << code << std::endl;
            },
            [](const std::string& erreur) {
                std::cerr << "varlune: impossible d'héberger la partie : " << erreur << std::endl;
                QCoreApplication::exit(1);
            });
    } else if (rejoindre) {
        window.rejoindre_au_chargement(hote->nom, hote->port, option("code")->second);
    } else if (!arguments.operand.empty()) {
        window.ouvrir_au_chargement(arguments.operand);
    }
    return app.run();
}
