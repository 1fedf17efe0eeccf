// Who plays which colour, as the history and the news tell the moves: two people, or the person
// ("vous") against the computer ("l'ordinateur"), which plays red unless the person plays red. A
// bool stands for the game as it always was: true for the computer playing red.
#pragma once

class Camps {
public:
    // Between two people, or (true) against the computer playing red.
    constexpr Camps(bool contre_l_ordinateur = false) : ordinateur_(contre_l_ordinateur ? rouge : aucun) {}
    // Against the computer, playing red when ordinateur_rouge, else blue.
    static constexpr Camps contre(bool ordinateur_rouge) {
        Camps camps;
        camps.ordinateur_ = ordinateur_rouge ? rouge : bleu;
        return camps;
    }

    // Whether the person plays against the computer.
    constexpr explicit operator bool() const { return ordinateur_ != aucun; }
    // Whether the pieces of that colour (red when rouge) are the computer's: never between people.
    constexpr bool de_l_ordinateur(bool rouge_) const { return ordinateur_ == (rouge_ ? rouge : bleu); }
    // Whether they are the person's against the computer: never between two people either.
    constexpr bool de_la_personne(bool rouge_) const { return ordinateur_ != aucun && !de_l_ordinateur(rouge_); }

    friend constexpr bool operator==(Camps, Camps) = default;

private:
    enum Ordinateur { aucun, rouge, bleu };
    Ordinateur ordinateur_;
};
