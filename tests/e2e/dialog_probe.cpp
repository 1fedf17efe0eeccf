// A window with nothing but the toolkit's file dialogs and table page behind its menu, for the
// end-to-end tests to drive them on a real display as a user does: Ctrl+O asks for a game to open,
// Ctrl+S for a name to save one under (both starting in the folder given as the argument), Ctrl+T
// shows a table with one action. Each answer is printed on standard output, one line: "prête" once
// its event loop runs (it then takes keys and signals as the program does), the path chosen or
// "annulé", and the table's action number; and "fin" when it is told the program ends.
#include <cstdio>
#include <string>

#include "toolkit/qt/application.h"
#include "toolkit/toolkit.h"

namespace {

class Probe final : public toolkit::Events {
public:
    Probe(toolkit::Form& form, std::string folder) : form_(form), folder_(std::move(folder)) {
        form.style({"Sonde", 4500, 1500, 0x00FFFFFF, 0, {"Sans", 8, 400}});
        open_ = form.addMenuItem({"&Fichier", "&Ouvrir une partie…", {"Ctrl+O"}});
        save_ = form.addMenuItem({"&Fichier", "&Enregistrer la partie…", {"Ctrl+S"}});
        table_ = form.addMenuItem({"&Fichier", "&Statistiques", {"Ctrl+T"}});
        form.attach(*this);
    }
    void Form_Load() override {
        form_.post([] { say("prête"); });
    }
    void grille_Click(int) override {}
    void grille_MouseMove(int, int, int, toolkit::Twips, toolkit::Twips) override {}
    void Form_Unload() override { say("fin"); }
    void Menu_Click(int item) override {
        using Purpose = toolkit::FileChoice::Purpose;
        if (item == open_ || item == save_) {
            const bool open = item == open_;
            const auto chosen = form_.chooseFile({open ? Purpose::open : Purpose::save,
                                                  open ? "Ouvrir une partie" : "Enregistrer la partie",
                                                  "Parties de Varlune", "varlune",
                                                  open ? folder_ : folder_ + "/partie.varlune"});
            say(chosen ? *chosen : "annulé");
        }
        if (item == table_) {
            const int chosen = form_.showTable({"Statistiques", "Les parties finies, par adversaire",
                                                {"Adversaire", "Parties", "Victoires du bleu", "Victoires du rouge", "Nuls"},
                                                {{"Deux joueurs", "3", "2", "0", "1"},
                                                 {"Facile", "12", "9", "2", "1"},
                                                 {"Moyen", "0", "0", "0", "0"},
                                                 {"Difficile", "70000", "1", "69998", "1"}}},
                                               {"&Effacer les statistiques…"});
            say(std::to_string(chosen));
        }
    }

private:
    static void say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    toolkit::Form& form_;
    std::string folder_;
    int open_ = -1, save_ = -1, table_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    toolkit::qt::Application app(argc, argv);
    Probe probe(app.form(), argc > 1 ? argv[1] : ".");
    return app.run();
}
