#include "sensor/description.h"

#include <array>
#include <charconv>
#include <vector>

#include "sensor/rejection.h"

namespace sensor {

namespace {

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
    "Une ondulation régulière que chaque microlentille ne voit qu'à ses deux bords : quand sa "
    "période est le pas divisé par un nombre entier (le pas, sa moitié, son tiers…), toutes "
    "les pentes moyennes sont nulles quelle que soit la phase ; quand elle vaut deux pas "
    "divisés par un nombre impair (deux pas, deux tiers de pas…), elles le sont à la phase 0° "
    "ou 180° et sont les plus grandes à 90° ; un peu plus longue que le pas, elle revient "
    "comme une ondulation lente (repliement).",
};

// ", bruit de photons, 3333 photons par microlentille, 2 taches hors fenêtre".
std::string describeNoise(const FrameNumbers& frame) {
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

// "30, 15 et 10".
std::string listed(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == values.size() ? " et " : ", ") + std::to_string(values[i]);
    }
    return text;
}

// ", période 32 px, phase 200°, dérive 3 px par image (0,094 cycle par image)", and
// whether the lenslets see it at all.
std::string describeSinusoid(const FrameNumbers& frame) {
    const WavefrontOptions& w = frame.wavefront;
    std::string text =
        ", période " + std::to_string(w.period) + " px, phase " + std::to_string(w.phase) + "°";
    if (windOf(w) > 0) {
        text += ", dérive " + std::to_string(windOf(w)) + " px par image (" +
                frenchDecimal(*disturbanceFrequency(w), 3) + " cycle par image)";
    }
    if (sinusoidUnseen(w, frame.frame, frame.geometry.pitch)) {
        text += ", invisible au capteur";
    }
    return text;
}

// ", rejet 0,71 (théorie 0,72)": what a closed loop leaves of a drifting sinusoid.
std::string describeRejection(const FrameNumbers& frame, std::optional<double> measured) {
    const double theory = rejection(*disturbanceFrequency(frame.wavefront), *frame.loop);
    return measured ? ", rejet " + frenchDecimal(*measured, 2) + " (théorie " +
                          frenchDecimal(theory, 2) + ")"
                    : ", rejet théorique " + frenchDecimal(theory, 2);
}

}  // namespace

std::string blindPeriodsText(std::int32_t pitch) {
    const BlindPeriods blind = blindPeriods(pitch);
    std::string text = "Invisibles pour un pas de " + std::to_string(pitch) + " px :";
    if (!blind.everyPhase.empty()) {
        text += " les périodes " + listed(blind.everyPhase) + " px à toute phase";
    }
    if (!blind.zeroPhase.empty()) {
        text += std::string(blind.everyPhase.empty() ? " les périodes " : ", ") +
                listed(blind.zeroPhase) + " px à la phase 0° ou 180°";
    }
    return text + '.';
}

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
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        text[dot] = ',';
    }
    return text;
}

std::string describeFrame(const FrameNumbers& frame, std::optional<double> measuredRejection) {
    std::string label(modeLabel(frame.mode));
    label[0] = static_cast<char>(label[0] - 'A' + 'a');  // every label starts with a capital A-Z
    std::string text = std::to_string(frame.lenslets.size()) + " microlentilles, front d'onde " +
                       label + ", déplacements des taches : ";
    for (std::size_t i = 0; i < frame.lenslets.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(frame.lenslets[i].displacement);
    }
    if (frame.mode == WavefrontMode::Sinusoid) {
        text += describeSinusoid(frame);
    }
    if (frame.figures) {
        text += describeNoise(frame);
        text += ", erreur RMS " + frenchDecimal(frame.figures->errorRms, 2) + " rad";
    }
    if (frame.loop) {
        text += ", boucle fermée, gain " + frenchDecimal(frame.loop->gain / 100.0, 2) +
                ", retard " + std::to_string(frame.loop->delay) +
                (frame.loop->delay > 1 ? " images" : " image") + ", résidu RMS " +
                frenchDecimal(*frame.figures->residualRms, 2) + " rad";
        if (frame.mode == WavefrontMode::Sinusoid) {
            text += describeRejection(frame, measuredRejection);
        }
    }
    if (frame.figures) {
        text += ", rapport de Strehl " + frenchDecimal(frame.figures->strehl, 2);
    }
    if (frame.exaggeration > 1) {
        text += ", courbes exagérées " + std::to_string(frame.exaggeration) + " fois";
    }
    return text + '.';
}

}  // namespace sensor
