/*
 * Stands between the window and the link to the other machine. What the link reports is put in one
 * queue, which traiter empties in order, each event leading to a call on the window, on the
 * distant player or back on the link. A request made here stays in demande_ from its sending to
 * the matching answer, and the state of liaison_ decides whether a game is waiting, on or absent.
 * Handling an event may open a box or end this object, hence the occupe_ count and the shared
 * vivant_ flag that are tested around it.
 */
#include "window/reseau.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using protocole::Demande;
using protocole::Genre;

namespace {

constexpr const char* titre = "Jouer en réseau";

// Six decimal digits from the system's random numbers, every code as likely as another.
std::string nouveau_code(toolkit::Network& network) {
    for (;;) {
        const std::uint32_t tire = static_cast<std::uint32_t>(std::strtoul(network.randomHex(4).c_str(), nullptr, 16));
        // The draws kept, 0 to 4293999999, give each code exactly 4294 times. Keeping the rest
        // would favour the codes up to 967295.
        if (tire >= 4294000000u) continue;  // the last, incomplete million
        std::string code = std::to_string(tire % 1000000u);
        // Pads on the left, 42 giving "000042"; the remainder has six digits at most, so the count
        // is never negative.
        return std::string(6 - code.size(), '0') + code;
    }
}

}  // namespace

// A count and not a flag, as one box may open while another is up: only the last to go lets the
// queue move.
Reseau::Occupe::Occupe(Reseau& reseau) : reseau_(reseau) { ++reseau_.occupe_; }

Reseau::Occupe::~Occupe() {
    if (--reseau_.occupe_ > 0 || reseau_.arrivees_.empty()) return;
    // What came meanwhile, once the handler that showed the box has returned.
    reseau_.form_.post([&reseau = reseau_, vivant = reseau_.vivant_] {
        // The task owns a share of the flag, so it can read it even when the object is gone, and
        // must do so before touching the reference.
        if (*vivant) reseau.traiter();
    });
}

Reseau::Reseau(toolkit::Form& form, toolkit::Network& network, Fenetre& fenetre)
    : form_(form), network_(network), fenetre_(fenetre) {}

Reseau::~Reseau() { *vivant_ = false; }

bool Reseau::heberger(int port, const std::vector<std::string>& adresses, std::string& erreur) {
    quitter();
    hote_ = true;
    code_ = nouveau_code(network_);
    // The cast has to be made here: the base is private, so the conversion would not be accessible
    // inside make_unique.
    liaison_ = std::make_unique<Liaison>(network_, code_, static_cast<Liaison::Evenements&>(*this));
    if (!liaison_->heberger(adresses, port, erreur)) {
        liaison_.reset();
        return false;
    }
    // Published with the port the link really listens on, since the one asked for may be 0.
    publication_ = network_.publish("Varlune", liaison_->port());
    fenetre_.actualiser();
    return true;
}

void Reseau::rejoindre(const std::string& hote, int port, const std::string& code) {
    quitter();
    hote_ = false;
    code_ = code;
    // Lets the status bar name the host while connecting; ouverte replaces it.
    adversaire_ = hote;
    liaison_ = std::make_unique<Liaison>(network_, code_, static_cast<Liaison::Evenements&>(*this));
    liaison_->rejoindre(hote, port);
    fenetre_.actualiser();
}

void Reseau::chercher() {
    // Started once and kept, even across quitter; each report replaces the whole list.
    if (!recherche_)
        recherche_ = network_.browse([this](const std::vector<toolkit::HostedGame>& parties) { trouvees_ = parties; });
}

void Reseau::quitter() {
    publication_.reset();
    if (liaison_) liaison_->quitter();
    liaison_.reset();
    demande_.reset();
    // Events of the link just dropped must not be taken for those of the next one.
    arrivees_.clear();
}

std::unique_ptr<Joueur> Reseau::joueur_distant() {
    // The link is looked up at the moment of the refusal, since it may have ended while the player
    // remains.
    return std::make_unique<Distant>(
        form_, [this](const std::string& pourquoi) { if (liaison_) liaison_->refuser(pourquoi); }, distant_);
}

int Reseau::pieces() {
    const Plateau plateau = fenetre_.plateau();
    return static_cast<int>(std::count_if(plateau.begin(), plateau.end(), [](toolkit::Colour c) { return c != regles::vide; }));
}

void Reseau::joue(const Plateau& avant, int index, bool rouge_joue) {
    if (!en_jeu() || rouge_joue != rouge() || index < 1 || index > regles::cases) return;
    // What the rules accept: an empty cell on the bottom row or on a piece.
    const auto a = [&](int i) { return avant[static_cast<std::size_t>(i - 1)]; };
    // The cell below is read only above the bottom row, which keeps the index in range. On an
    // empty board cell 12 is not sent, because cell 3 under it is empty.
    if (a(index) != regles::vide || (index > regles::colonnes && a(index - regles::colonnes) == regles::vide)) return;
    Plateau apres = avant;
    apres[static_cast<std::size_t>(index - 1)] = rouge_joue ? regles::rouge : regles::bleu;
    // Counted with the new piece in place, so the first move is number 1.
    const int numero = static_cast<int>(std::count_if(apres.begin(), apres.end(), [](toolkit::Colour c) { return c != regles::vide; }));
    liaison_->envoyer(protocole::coup(numero, regles::colonne(index) + 1, Distant::controle(apres)));
}

void Reseau::demander_nouvelle() {
    if (!en_jeu() || demande_) return;
    demande_ = protocole::demande(Demande::nouvelle);
    liaison_->envoyer(*demande_);
    fenetre_.actualiser();
}

bool Reseau::annulation_possible() {
    // When the other colour is to move, the last piece is this player's own.
    return en_jeu() && !demande_ && pieces() > 0 && fenetre_.rouge_joue() != rouge();
}

void Reseau::demander_annulation() {
    if (!annulation_possible()) return;
    // The number of pieces names the move, which lets the other side refuse if its board has
    // another count.
    demande_ = protocole::demande(Demande::annuler, pieces());
    liaison_->envoyer(*demande_);
    fenetre_.actualiser();
}

std::string Reseau::statut(bool reflechit) const {
    if (attend() && hote_)
        return "En attente d'un adversaire : port " + std::to_string(port()) + ", code " + code_;
    if (attend()) return "Connexion à " + adversaire_ + "…";
    if (!en_jeu()) return {};
    const std::string avec = "En réseau avec " + adversaire_;
    if (demande_) return avec + " — en attente de sa réponse…";
    return avec + (reflechit ? " — L'adversaire réfléchit…" : " — À vous");
}

void Reseau::ouverte(const std::string& adversaire) {
    adversaire_ = adversaire;
    publication_.reset();  // one opponent: the game is no longer offered
    arrivees_.push_back({std::nullopt, {}, true});
    traiter();
}

void Reseau::recu(const protocole::Message& message) {
    arrivees_.push_back({message, {}});
    traiter();
}

void Reseau::finie(Liaison::Fin, const std::string& texte) {
    arrivees_.push_back({std::nullopt, texte});
    traiter();
}

void Reseau::traiter() {
    // An event that comes while another is being handled only joins the queue; the loop already
    // running takes it in turn.
    if (occupe_ > 0 || traitement_) return;
    const std::shared_ptr<bool> vivant = vivant_;
    traitement_ = true;
    while (!arrivees_.empty() && occupe_ == 0) {
        // Copied and removed first, as handling it may empty the queue.
        const Arrivee arrivee = arrivees_.front();
        arrivees_.pop_front();
        traiter(arrivee);
        // The local share of the flag is read before any member, because the handler may have
        // destroyed this object.
        if (!*vivant) return;
    }
    traitement_ = false;
}

void Reseau::traiter(const Arrivee& arrivee) {
    if (arrivee.ouverte) return fenetre_.commencer_en_reseau();
    if (!arrivee.message) {
        {
            Occupe occupe(*this);
            form_.MsgBox("La partie en réseau est finie : " + arrivee.texte +
                             "\nLa partie reste sur le plateau, à deux sur cette machine.",
                         toolkit::box::exclamation, titre);
        }
        liaison_.reset();
        publication_.reset();
        demande_.reset();
        // If leaving the box posted a task for later arrivals, it will find nothing to do.
        arrivees_.clear();
        return fenetre_.fin_du_reseau();
    }
    const protocole::Message& message = *arrivee.message;
    if (!en_jeu()) return;
    if (message.genre == Genre::coup) {
        // A move may come only when it is the other's turn, or after a result, whose box it waited for.
        if (fenetre_.rouge_joue() == rouge() || !distant_)
            return liaison_->refuser("L'adversaire a joué hors de son tour.");
        return distant_->recevoir(message);
    }
    if (message.genre == Genre::demande) return repondre_a(message);
    prendre_la_reponse(message);
}

void Reseau::repondre_a(const protocole::Message& demande) {
    const bool nouvelle = demande.demande == Demande::nouvelle;
    // The answer repeats the request's kind and number, by which the asker recognises it.
    auto repondre = [&](bool oui) { liaison_->envoyer(protocole::reponse(demande.demande, oui, demande.numero)); };
    if (demande_) {
        // Asked of each other at once: a new game both want is agreed; anything else is refused.
        const bool accord = nouvelle && demande_->demande == Demande::nouvelle;
        repondre(accord);
        if (!accord) return;
        // Cleared now, so that the other side's own yes, still on its way, is dropped by
        // prendre_la_reponse and does not start a second game.
        demande_.reset();
        if (distant_) distant_->oublier();
        return fenetre_.recommencer();
    }
    // Taking back: the move must be the other's last, still on the board.
    if (!nouvelle && (demande.numero != pieces() || fenetre_.rouge_joue() != rouge())) return repondre(false);
    int reponse = toolkit::box::no;
    {
        Occupe occupe(*this);
        reponse = form_.MsgBox(nouvelle ? "L'adversaire propose une nouvelle partie. L'accepter ?"
                                        : "L'adversaire demande à annuler son dernier coup. L'accepter ?",
                               toolkit::box::yes_no + toolkit::box::question, titre);
    }
    if (!en_jeu()) return;  // the link ended while the box was open
    repondre(reponse == toolkit::box::yes);
    if (reponse != toolkit::box::yes) return;
    if (distant_) distant_->oublier();
    if (nouvelle) fenetre_.recommencer();
    else fenetre_.reprendre_le_coup();
}

void Reseau::prendre_la_reponse(const protocole::Message& reponse) {
    // An answer to no request of this player's (one agreed as both asked at once) is dropped.
    if (!demande_ || demande_->demande != reponse.demande || demande_->numero != reponse.numero) return;
    demande_.reset();
    const bool nouvelle = reponse.demande == Demande::nouvelle;
    if (reponse.oui) {
        if (distant_) distant_->oublier();
        if (nouvelle) return fenetre_.recommencer();
        // Takes the move back only if it is still the last on the board: a yes for move 5 with 6
        // pieces down just refreshes the window.
        if (reponse.numero == pieces()) return fenetre_.reprendre_le_coup();
        return fenetre_.actualiser();
    }
    // Refreshed before the box opens, so that the status bar no longer says an answer is awaited.
    fenetre_.actualiser();
    Occupe occupe(*this);
    form_.MsgBox(nouvelle ? "L'adversaire refuse de commencer une nouvelle partie."
                          : "L'adversaire refuse d'annuler le coup.",
                 toolkit::box::information, titre);
}
