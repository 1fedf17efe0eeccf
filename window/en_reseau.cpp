// Form1's game between two machines (reseau.h): hosting or joining it from the command line, and
// what the game between two machines asks of the window.
#include "window/Form1.h"
#include "window/invitation.h"
#include "window/nouvelles.h"

void Form1::heberger_au_chargement(int port, std::vector<std::string> adresses,
                                   std::function<void(int, const std::string&)> annonce,
                                   std::function<void(const std::string&)> erreur) {
    en_reseau_au_chargement_ = [this, port, adresses, annonce, erreur] {
        std::string pourquoi;
        if (!reseau_ || !reseau_->heberger(port, adresses, pourquoi)) return erreur(pourquoi);
        annonce(reseau_->port(), reseau_->code());
    };
}

void Form1::rejoindre_au_chargement(std::string hote, int port, std::string code) {
    en_reseau_au_chargement_ = [this, hote, port, code] {
        if (reseau_) reseau_->rejoindre(hote, port, code);
    };
}

std::unique_ptr<Reseau::Occupe> Form1::occuper() {
    return reseau_ ? std::make_unique<Reseau::Occupe>(*reseau_) : nullptr;
}

void Form1::commencer_en_reseau() {
    // A game of its own, between people: an empty board, blue (the host) to open it, both scores at
    // 0; once it is over, two people at this machine go on, whatever the opponent chosen before.
    finir_la_demonstration();
    arreter();
    jeu_.demander = 0;
    jeu_.effacer_grille();
    historique_.finir();
    marques_.effacer();
    fait_.clear();
    jeu_.score_bleu = 0;
    jeu_.score_rouge = 0;
    etiquettes_.text1.Caption("");
    etiquettes_.Text2.Caption("");
    donner_la_main(false);
    choisir(std::nullopt);  // which places this machine's player and the other's
    form_.caption("Varlune — En réseau avec " + reseau_->adversaire());
    curseur_.suivre();
    annoncer(nouvelles::de_la_nouvelle_partie(true));
    ensuite();
}

void Form1::fin_du_reseau() {
    // Two people at this machine from now on, on the board as it stands.
    arreter();
    placer_les_joueurs();
    form_.caption("Varlune");
    raconter(nouvelles::de_l_adversaire_choisi(adversaire(), jeu_.tour));
    ensuite();
    pointeurs();
}

void Form1::actualiser() {
    griser();
    statut();
    pointeurs();
}

void Form1::jouer_en_reseau() {
    if (!reseau_) return;
    const auto montrer = [&](const std::function<void()>& ouvrir) { en_page(ouvrir); };
    if (reseau_->en_jeu() || reseau_->attend()) {
        int reponse = toolkit::box::no;
        montrer([&] {
            reponse = form_.MsgBox("Quitter la partie en réseau ?", toolkit::box::yes_no + toolkit::box::question,
                                   invitation::titre);
        });
        if (reponse != toolkit::box::yes) return redire_le_tour();
        reseau_->quitter();
        return fin_du_reseau();
    }
    reseau_->chercher();  // the games of the local network, from now on
    std::optional<invitation::Choix> choix;
    montrer([&] { choix = invitation::demander(form_, reseau_->trouvees()); });
    if (!choix) return redire_le_tour();
    if (!choix->heberger) return reseau_->rejoindre(choix->hote.nom, choix->hote.port, choix->code);
    // The usual port when it is free, any other else.
    std::string erreur;
    if (!reseau_->heberger(adresse::port_par_defaut, {}, erreur) && !reseau_->heberger(0, {}, erreur))
        return montrer([&] {
            form_.MsgBox("Impossible d'héberger la partie : " + erreur, toolkit::box::exclamation, invitation::titre);
        });
    montrer([&] { invitation::annoncer(form_, reseau_->adresses(), reseau_->port(), reseau_->code()); });
}
