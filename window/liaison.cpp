/*
 * Runs either end of the link as a state machine on etat_, driven by the network's events and
 * three timers. The host sends a challenge, the guest answers with its proof and a challenge of
 * its own, and the host's welcome carries the proof for that one. A greeting that fails sends the
 * host back to waiting through attendre(), while it ends the guest's link through finir(). Once
 * open, both ends pass the game's messages to the owner, and any fault goes through finir().
 */
#include "window/liaison.h"

using protocole::Genre;
using protocole::Message;

namespace {

// The challenge's bytes: 16, written as protocole::longueur_defi hexadecimal digits.
constexpr std::size_t octets_du_defi = protocole::longueur_defi / 2;

}  // namespace

Liaison::Liaison(toolkit::Network& reseau, std::string code, Evenements& evenements)
    : reseau_(reseau), code_(std::move(code)), evenements_(evenements) {
    // One timer for three waits, told apart by the state: the host holding back its answer to a
    // wrong code, the host greeting a guest, and the guest waiting to be welcomed.
    delai_ = reseau_.timer([this] {
        if (etat_ == Etat::code_faux) {
            // The wrong code is answered only now, and the next opponent may try.
            ecrire(protocole::refus(protocole::Refus::code));
            return attendre();
        }
        if (hote_) return attendre();  // the one being greeted took too long
        finir(Fin::delai, texte(Fin::delai));  // the host did not greet and welcome in time
    });
    veille_ = reseau_.timer([this] {
        ecrire(protocole::veille());
        // Started again by hand after each line. At one line every 5 seconds against a limit of
        // 15, a single late keep-alive does not end the link.
        veille_->start(veille_tous_les);
    });
    muette_ = reseau_.timer([this] { finir(Fin::muette, texte(Fin::muette)); });
}

Liaison::~Liaison() {
    if (lien_) lien_->close();
}

bool Liaison::heberger(const std::vector<std::string>& adresses, int port, std::string& erreur) {
    hote_ = true;
    ecoute_ = reseau_.listen(adresses, port, protocole::longueur_max, *this, erreur);
    if (!ecoute_) return false;
    // Set only once listening has worked: after a failure the state stays as it was and ecoute_ is
    // null.
    etat_ = Etat::attend;
    return true;
}

void Liaison::rejoindre(const std::string& hote, int port) {
    hote_ = false;
    etat_ = Etat::poignee;
    lien_ = reseau_.connect(hote, port, protocole::longueur_max, *this);
    delai_->start(poignee_en);
}

int Liaison::port() const { return ecoute_ ? ecoute_->port() : 0; }

std::vector<std::string> Liaison::adresses() const { return ecoute_ ? ecoute_->addresses() : std::vector<std::string>{}; }

void Liaison::envoyer(const Message& message) {
    if (etat_ == Etat::ouverte) ecrire(message);
}

void Liaison::quitter() {
    if (etat_ == Etat::ouverte) ecrire(protocole::depart());
    // fermer() and not finir(), so the owner gets no event for an end it asked for itself.
    fermer();
}

void Liaison::fermer() {
    // Set before anything is closed, so that a finir() called from here on returns at once and the
    // owner is not told twice.
    etat_ = Etat::finie;
    delai_->stop();
    veille_->stop();
    muette_->stop();
    ecoute_.reset();
    if (lien_) lien_->close();
    lien_.reset();
}

void Liaison::refuser(const std::string& mots) {
    if (etat_ == Etat::ouverte) finir(Fin::refusee, mots);
}

void Liaison::incoming(std::unique_ptr<toolkit::Link> link) {
    if (etat_ != Etat::attend) {
        // One opponent at a time: refused at once, while greeting one, holding back a wrong code's
        // answer, or playing.
        link->send(protocole::ecrire(protocole::refus(protocole::Refus::occupe)));
        link->close();
        return;
    }
    lien_ = std::move(link);
    lien_->attach(*this);
    etat_ = Etat::poignee;
    // A new challenge for each guest: a proof made for an earlier one does not match it.
    defi_ = reseau_.randomHex(octets_du_defi);
    ecrire(protocole::defi(defi_));
    delai_->start(poignee_en);
}

void Liaison::connected() {}

void Liaison::received(std::string_view line) {
    const auto message = protocole::lire(line);
    // Lines that come during the delay neither shorten it nor start it again.
    if (etat_ == Etat::code_faux) return;  // the answer is on its way
    if (etat_ == Etat::ouverte) {
        // Any line shows the other end is alive, even one that is then found to be unknown.
        muette_->start(muette_apres);
        if (!message) return finir(Fin::inconnu, texte(Fin::inconnu));
        switch (message->genre) {
            case Genre::veille: return;
            case Genre::depart: return finir(Fin::depart, texte(Fin::depart));
            case Genre::coup:
            case Genre::demande:
            case Genre::reponse: return evenements_.recu(*message);
            default: return finir(Fin::hors_propos, texte(Fin::hors_propos));
        }
    }
    if (!message) return hote_ ? attendre() : finir(Fin::inconnu, texte(Fin::inconnu));
    if (hote_) recevoir_en_hote(*message);
    else recevoir_en_invite(*message);
}

void Liaison::recevoir_en_hote(const Message& message) {
    // Anything but a proof, a refusal included, drops the guest without an answer and the host
    // waits for the next one.
    if (message.genre != Genre::preuve) return attendre();
    if (message.version != protocole::version_courante) {
        ecrire(protocole::refus(protocole::Refus::version));
        return attendre();
    }
    // The proof is worked out again here from this end's own code and compared, so the code itself
    // is never sent.
    if (message.preuve != preuve("invite", defi_)) {
        etat_ = Etat::code_faux;
        delai_->start(code_refuse_apres);
        return;
    }
    // Proves the code in return, over the guest's challenge and not defi_, which is the host's
    // own.
    ecrire(protocole::bienvenue(preuve("hote", message.defi)));
    delai_->stop();
    etat_ = Etat::ouverte;
    veille_->start(veille_tous_les);
    muette_->start(muette_apres);
    // Told last, with the state already ouverte, so the owner can call envoyer() from within the
    // event.
    evenements_.ouverte(lien_->peer());
}

void Liaison::recevoir_en_invite(const Message& message) {
    if (message.genre == Genre::refus) {
        const Fin fin = message.refus == protocole::Refus::code      ? Fin::code
                        : message.refus == protocole::Refus::version ? Fin::version
                                                                     : Fin::occupee;
        return finir(fin, texte(fin));
    }
    // On the guest's side defi_ also marks the step reached: empty until the host's challenge has
    // been answered. A second challenge, or a welcome before the first, therefore falls through to
    // hors_propos.
    if (message.genre == Genre::defi && defi_.empty()) {
        if (message.version != protocole::version_courante) {
            // Written before finir(), which closes the link and leaves nothing to write on.
            ecrire(protocole::refus(protocole::Refus::version));
            return finir(Fin::version, texte(Fin::version));
        }
        defi_ = reseau_.randomHex(octets_du_defi);
        ecrire(protocole::preuve(preuve("invite", message.defi), defi_));
        return;
    }
    if (message.genre == Genre::bienvenue && !defi_.empty()) {
        if (message.preuve != preuve("hote", defi_)) return finir(Fin::hote_sans_code, texte(Fin::hote_sans_code));
        delai_->stop();
        etat_ = Etat::ouverte;
        veille_->start(veille_tous_les);
        muette_->start(muette_apres);
        return evenements_.ouverte(lien_->peer());
    }
    finir(Fin::hors_propos, texte(Fin::hors_propos));
}

void Liaison::ended(toolkit::LinkEnd why) {
    // Held here, the link object lives until this function returns, even if the owner destroys
    // this Liaison in finie(). With lien_ empty, fermer() and attendre() skip closing it.
    std::unique_ptr<toolkit::Link> fini = std::move(lien_);  // over: nothing more to close
    // A wrong code's delay runs on even when its sender hangs up at once: no one else may try
    // before it is over.
    if (hote_ && etat_ == Etat::code_faux) return;
    // A guest lost during the greeting is no end for the host, which waits for another. The
    // reasons below are thus for the guest, or for a game that was open.
    if (hote_ && etat_ != Etat::ouverte) return attendre();
    switch (why) {
        case toolkit::LinkEnd::closed: return finir(Fin::fermee, texte(Fin::fermee));
        case toolkit::LinkEnd::unreachable: return finir(Fin::injoignable, texte(Fin::injoignable));
        case toolkit::LinkEnd::too_long: return finir(Fin::trop_longue, texte(Fin::trop_longue));
        case toolkit::LinkEnd::failed: return finir(Fin::reseau, texte(Fin::reseau));
    }
}

void Liaison::ecrire(const Message& message) {
    if (lien_) lien_->send(protocole::ecrire(message));
}

void Liaison::finir(Fin fin, const std::string& mots) {
    // Makes finie() come at most once, whichever fault is seen first.
    if (etat_ == Etat::finie) return;
    fermer();
    evenements_.finie(fin, mots);  // last: the owner may destroy this link
}

void Liaison::attendre() {
    if (lien_) lien_->close();
    lien_.reset();
    // The challenge belonged to the opponent dropped; incoming() draws another for the next.
    defi_.clear();
    delai_->stop();
    // After fermer() the listener is gone, so a late call from ended() leaves the link finished
    // instead of waiting again.
    etat_ = ecoute_ ? Etat::attend : Etat::finie;
}

std::string Liaison::preuve(const char* qui, const std::string& defi) {
    // The role is part of the text hashed, so the two ends' proofs differ even over the same
    // challenge: for "ab" the guest hashes "varlune invite ab" and the host "varlune hote ab".
    // Both ends must build this text exactly alike, or the right code would be refused.
    return reseau_.keyedHash(code_, std::string("varlune ") + qui + " " + defi);
}

std::string Liaison::texte(Fin fin) {
    switch (fin) {
        case Fin::depart: return "L'adversaire a quitté la partie.";
        case Fin::fermee: return "L'adversaire a fermé la connexion.";
        // The 15 is written out in the words: it has to change along with muette_apres.
        case Fin::muette: return "L'adversaire ne répond plus depuis 15 secondes.";
        case Fin::trop_longue: return "L'adversaire a envoyé une ligne trop longue.";
        case Fin::inconnu: return "L'adversaire a envoyé un message que ce programme ne connaît pas.";
        case Fin::hors_propos: return "L'adversaire a envoyé un message hors de propos.";
        case Fin::refusee: return "L'adversaire a envoyé un coup impossible.";
        case Fin::code: return "Le code est erroné.";
        case Fin::hote_sans_code: return "L'hôte n'a pas prouvé qu'il connaît le code.";
        case Fin::version: return "L'autre programme parle une autre version du protocole.";
        case Fin::occupee: return "L'hôte joue déjà avec un autre adversaire.";
        case Fin::injoignable: return "Impossible de joindre l'hôte.";
        case Fin::delai: return "L'autre programme n'a pas répondu à temps.";
        case Fin::reseau: return "La connexion a été coupée par une faute du réseau.";
    }
    return {};
}
