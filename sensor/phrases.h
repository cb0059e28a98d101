/*
 * Holds the French sentence pieces in a table indexed by an enum, each row carrying its own key,
 * its text and a translator's note. The key inside the row lets the compiler compare the table's
 * order with the enum's, so a row can be found by casting a Phrase to an index, without a search.
 * Adding a phrase means adding an enumerator and a row at the same place in both lists.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sensor {

// The pieces the core's sentences are made of (sensor/description.cpp), in French,
// each with a note for its translators. %1, %2, ... stand for what is put in, in
// whatever order a translation needs. Count is not a phrase: it counts them.
enum class Phrase {
    Lenslets,
    Sinusoid,
    Drift,
    Unseen,
    PhotonNoise,
    UniformNoise,
    // Singular and plural are separate phrases, since the noun itself changes: "1 tache", "2
    // taches".
    SpotOutOfWindow,
    SpotsOutOfWindow,
    ErrorRms,
    ClosedLoop,
    // Fills the delay in ClosedLoop: "1 image" put in its %2 reads "retard 1 image".
    Frame,
    Frames,
    MeasuredRejection,
    TheoreticalRejection,
    Strehl,
    Exaggerated,
    BlindPeriods,
    BlindAtEveryPhase,
    // Opens with a comma because it continues the list begun by BlindAtEveryPhase;
    // BlindAtZeroPhaseOnly says the same directly after the colon, so it opens with a space
    // instead.
    BlindAtZeroPhaseToo,
    BlindAtZeroPhaseOnly,
    // Joins a list's end: "30, 15" as %1 and "10" as %2 make "30, 15 et 10", which can then fill
    // the %1 of a period piece.
    ListEnd,
    // Must stay last: its value equals the number of phrases only while every enumerator before it
    // takes the default numbering from 0.
    Count
};

// Invariant: kPhrases[i].phrase is Phrase i.
struct PhraseRule {
    Phrase phrase;
    // Leading commas and spaces belong to the text, so pieces can be joined end to end with
    // nothing added between them.
    std::string_view french;
    std::string_view note;
};

// The array's size is deduced from the rows, so a forgotten row makes it shorter instead of
// leaving an empty entry at the end. The views point at string literals, which live as long as the
// program.
inline constexpr std::array kPhrases = {
    PhraseRule{Phrase::Lenslets, "%1 microlentilles, front d'onde %2, déplacements des taches : %3",
               "What a screen reader says of a frame begins so: %1 is the lenslet count, %2 the "
               "mode's label with a lower-case initial, %3 each spot's displacement in pixels, "
               "from the top, with commas between them. The pieces below follow, each from its "
               "comma; a full stop ends it."},
    PhraseRule{Phrase::Sinusoid, ", période %1 px, phase %2°",
               "The sinusoid's period (%1, rows) and phase (%2, degrees)."},
    PhraseRule{Phrase::Drift, ", dérive %1 px par image (%2 cycle par image)",
               "How far the sinusoid drifts: %1 rows per frame, %2 cycles per frame."},
    PhraseRule{Phrase::Unseen, ", invisible au capteur",
               "The sinusoid moves no spot at all on this frame."},
    PhraseRule{Phrase::PhotonNoise, ", bruit de photons, %1 photons par microlentille",
               "The noise is the detector's: %1 photons reach each lenslet per frame."},
    PhraseRule{Phrase::UniformNoise, ", bruit uniforme",
               "The noise is a pick from a uniform law, without a detector."},
    PhraseRule{Phrase::SpotOutOfWindow, ", %1 tache hors fenêtre",
               "One spot (%1 is 1) left its lenslet's window on the detector."},
    PhraseRule{Phrase::SpotsOutOfWindow, ", %1 taches hors fenêtre",
               "%1 spots (2 or more) left their windows on the detector."},
    PhraseRule{Phrase::ErrorRms, ", erreur RMS %1 rad",
               "The rebuilt wavefront's RMS error against the true one, in radians."},
    PhraseRule{Phrase::ClosedLoop, ", boucle fermée, gain %1, retard %2, résidu RMS %3 rad",
               "The loop is closed: %1 its gain, %2 its delay as a count of frames (the "
               "texts below), %3 the residual wavefront's RMS in radians."},
    PhraseRule{Phrase::Frame, "%1 image", "A count of frames: 1."},
    PhraseRule{Phrase::Frames, "%1 images", "A count of frames: 2 or more."},
    PhraseRule{Phrase::MeasuredRejection, ", rejet %1 (théorie %2)",
               "What the closed loop leaves of the drifting sinusoid, as measured over the "
               "last frames (%1) and as its theory gives it (%2)."},
    PhraseRule{Phrase::TheoreticalRejection, ", rejet théorique %1",
               "What the closed loop leaves of the drifting sinusoid, in theory."},
    PhraseRule{Phrase::Strehl, ", rapport de Strehl %1", "The Strehl ratio, 0 to 1."},
    PhraseRule{Phrase::Exaggerated, ", courbes exagérées %1 fois",
               "The picture's curves are drawn %1 times their size."},
    PhraseRule{Phrase::BlindPeriods, "Invisibles pour un pas de %1 px :",
               "Begins the sentence on the sinusoid's periods that lenslets of pitch %1 pixels "
               "cannot see; one or both pieces below follow, then a full stop."},
    PhraseRule{Phrase::BlindAtEveryPhase, " les périodes %1 px à toute phase",
               "The periods (a list, %1) unseen whatever the phase."},
    PhraseRule{Phrase::BlindAtZeroPhaseToo, ", %1 px à la phase 0° ou 180°",
               "After the piece above: the periods (a list, %1) unseen at those phases."},
    PhraseRule{Phrase::BlindAtZeroPhaseOnly, " les périodes %1 px à la phase 0° ou 180°",
               "Alone: the periods (a list, %1) unseen at those phases."},
    PhraseRule{Phrase::ListEnd, "%1 et %2",
               "The last two items of a list (30, 15 and 10): %1 the ones before, with commas "
               "between them, and %2 the last."},
};

// Checks order first, then length. Two swapped rows, or one left out in the middle, fail in the
// loop at the first row whose key differs from its index.
constexpr bool phraseRowsComplete() {
    for (std::size_t i = 0; i < kPhrases.size(); ++i) {
        if (kPhrases[i].phrase != static_cast<Phrase>(i)) {
            return false;
        }
    }
    // The loop only visits rows that exist, so it would accept a table lacking its last row: 20
    // rows in order against a Count of 21 pass the loop and fail here.
    return kPhrases.size() == static_cast<std::size_t>(Phrase::Count);
}
// Evaluated at compile time, so a mismatch stops the build of whatever includes this header rather
// than pairing a phrase with another one's text at run time.
static_assert(phraseRowsComplete(), "kPhrases: row i describes Phrase i, one per phrase");

}  // namespace sensor
