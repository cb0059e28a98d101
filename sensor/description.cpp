/*
 * Builds the French wording for a frame from fixed tables and the frame's numbers. describeFrame
 * assembles one sentence in a fixed order: lenslet count, mode and displacements, then the parts
 * that depend on what the frame holds, such as noise, RMS error, closed loop, Strehl ratio and
 * exaggeration. Floating-point numbers go through frenchDecimal to get their comma, while integers
 * use to_string.
 */
#include "sensor/description.h"

#include <array>
#include <charconv>

namespace sensor {

namespace {

// Indexed by the numeric value of WavefrontMode, as is kExplanations, so both tables must follow
// the order of that enumeration.
constexpr std::array<std::string_view, 8> kLabels = {"Aléatoire",      "Plat",     "Basculement",
                                                     "Défocalisation", "Coma",     "Sphérique",
                                                     "Turbulence",     "Sinusoïde"};

constexpr std::array<std::string_view, 8> kExplanations = {
    "Les taches sont déplacées au hasard, sans front d'onde réel derrière : la chaîne bleue "
    "additionne ces déplacements comme le ferait le capteur face à un bruit de mesure seul.",
    "Un front d'onde plat arrive droit sur les microlentilles : chaque tache reste sur sa "
    "référence grise, seul le bruit l'en écarte.",
    "Un front d'onde incliné déplace toutes les taches de la même quantité : une seule pente, "
    "comme celle d'un faisceau qui arrive de biais.",
    "Les taches s'écartent du centre en proportion de leur distance à celui-ci : un front "
    "d'onde courbé, comme celui d'une lentille mal mise au point.",
    "Les taches des deux bords partent du même côté et celles du milieu un peu de l'autre : "
    "un front d'onde dissymétrique, comme celui d'une lentille décentrée ou vue de biais.",
    "Les taches du bord s'écartent bien plus que celles du centre : le bord de la pupille ne "
    "focalise pas au même endroit que son centre, comme avec une lentille simple trop bombée.",
    "Les taches bougent au hasard d'une microlentille à l'autre et dérivent d'image en image : "
    "l'air turbulent plisse le front d'onde et le vent fait défiler ces plis devant le capteur.",
    "Une ondulation régulière : quand sa période égale le pas des microlentilles, chacune en "
    "voit une pente moyenne nulle et le capteur ne la voit pas ; un peu plus longue, elle "
    "revient comme une ondulation lente (repliement).",
};

// ", bruit de photons, 3333 photons par microlentille, 2 taches hors fenêtre".
std::string describeNoise(const FrameNumbers& frame) {
    // photonsPerLenslet is dereferenced without a test of its own: a frame with a detector must
    // have it set.
    std::string text = frame.detector
                           ? ", bruit de photons, " + frenchDecimal(*frame.photonsPerLenslet, 0) +
                                 " photons par microlentille"
                           : ", bruit uniforme";
    if (frame.outOfWindow > 0) {
        text += ", " + std::to_string(frame.outOfWindow) +
                (frame.outOfWindow > 1 ? " taches hors fenêtre" : " tache hors fenêtre");
    }
    return text;
}

}  // namespace

// The index is not checked, so the mode must have a value from 0 to 7. The view refers to static
// text and stays valid.
std::string_view modeLabel(WavefrontMode mode) {
    return kLabels[static_cast<std::size_t>(mode)];
}

std::string_view modeExplanation(WavefrontMode mode) {
    return kExplanations[static_cast<std::size_t>(mode)];
}

std::string frenchDecimal(double value, int decimals) {
    // to_chars ignores the locale, which a Qt program sets from the environment.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    // When the digits do not fit the buffer, as with 1e70 in fixed notation, the result is an
    // empty string rather than a truncated number.
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    // With 0 decimals there is no point to replace, so 3333 stays "3333".
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        text[dot] = ',';
    }
    return text;
}

std::string describeFrame(const FrameNumbers& frame) {
    std::string label(modeLabel(frame.mode));
    // Works on a copy of the label and changes one byte, 'D' to 'd' for example; an accented
    // capital takes two bytes in UTF-8 and would be corrupted here.
    label[0] = static_cast<char>(label[0] - 'A' + 'a');  // every label starts with a capital A-Z
    std::string text = std::to_string(frame.lenslets.size()) + " microlentilles, front d'onde " +
                       label + ", déplacements des taches : ";
    for (std::size_t i = 0; i < frame.lenslets.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(frame.lenslets[i].displacement);
    }
    if (frame.figures) {
        text += describeNoise(frame);
        text += ", erreur RMS " + frenchDecimal(frame.figures->errorRms, 2) + " rad";
    }
    // A frame with a loop must also have figures, with residualRms set, since both are
    // dereferenced here. The gain is held in hundredths: 50 is written "0,50".
    if (frame.loop) {
        text += ", boucle fermée, gain " + frenchDecimal(frame.loop->gain / 100.0, 2) +
                ", retard " + std::to_string(frame.loop->delay) +
                (frame.loop->delay > 1 ? " images" : " image") + ", résidu RMS " +
                frenchDecimal(*frame.figures->residualRms, 2) + " rad";
    }
    // Tested a second time so that the loop's text falls between the RMS error and the Strehl
    // ratio.
    if (frame.figures) {
        text += ", rapport de Strehl " + frenchDecimal(frame.figures->strehl, 2);
    }
    if (frame.exaggeration > 1) {
        text += ", courbes exagérées " + std::to_string(frame.exaggeration) + " fois";
    }
    return text + '.';
}

}  // namespace sensor
