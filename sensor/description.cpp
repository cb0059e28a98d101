/*
 * Builds the spoken sentences about a frame and about a lenslet pitch by appending translated
 * phrases to one string. describeFrame goes through the frame's parts in a fixed order, with a
 * helper for each longer clause. The helpers' clauses begin with their own comma, so they are
 * appended with no separator, and the full stop is added last by the two public functions. Nothing
 * is kept between calls.
 */
#include "sensor/description.h"

#include <vector>

#include "sensor/number_text.h"
#include "sensor/rejection.h"
#include "sensor/texts.h"

namespace sensor {

namespace {

// The pieces' own separators, ", " between the items of a list and the final
// full stop, are the same in every language the core speaks.

// "30, 15 et 10".
std::string listed(const std::vector<std::int32_t>& values, Language language) {
    std::string before;
    // All but the last value go into before: 30, 15, 10 leaves "30, 15" there and "10" in last.
    // Writing the bound as i + 1 keeps it from wrapping round when the list is empty.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        before += (i == 0 ? "" : ", ") + std::to_string(values[i]);
    }
    const std::string last = values.empty() ? "" : std::to_string(values.back());
    // ListEnd joins two parts, so it is used from two values up; a single value stands alone and
    // an empty list gives an empty string.
    return values.size() < 2 ? last : phrase(Phrase::ListEnd, language, {before, last});
}

// ", bruit de photons, 3333 photons par microlentille, 2 taches hors fenêtre".
std::string describeNoise(const FrameNumbers& frame, Language language) {
    // A frame with a detector must also carry photonsPerLenslet, which is read here without a
    // test.
    std::string text = frame.detector ? phrase(Phrase::PhotonNoise, language,
                                               {amountText(*frame.photonsPerLenslet, language)})
                                      : phrase(Phrase::UniformNoise, language);
    if (frame.outOfWindow > 0) {
        text += phrase(frame.outOfWindow > 1 ? Phrase::SpotsOutOfWindow : Phrase::SpotOutOfWindow,
                       language, {std::to_string(frame.outOfWindow)});
    }
    return text;
}

// ", période 32 px, phase 200°, dérive 3 px par image (0,094 cycle par image)", and
// whether the lenslets see it at all.
std::string describeSinusoid(const FrameNumbers& frame, Language language) {
    const WavefrontOptions& w = frame.wavefront;
    std::string text =
        phrase(Phrase::Sinusoid, language, {std::to_string(w.period), std::to_string(w.phase)});
    // The frequency is read only under a positive wind. A drift of 3 px on a period of 32 px is 3
    // / 32 = 0.09375 cycle per frame, 0.094 at three decimals.
    if (windOf(w) > 0) {
        text +=
            phrase(Phrase::Drift, language,
                   {std::to_string(windOf(w)), decimalText(*disturbanceFrequency(w), 3, language)});
    }
    if (sinusoidUnseen(w, frame.frame, frame.geometry.pitch)) {
        text += phrase(Phrase::Unseen, language);
    }
    return text;
}

// ", rejet 0,71 (théorie 0,72)": what a closed loop leaves of a drifting sinusoid.
std::string describeRejection(const FrameNumbers& frame, std::optional<double> measured,
                              Language language) {
    // Both wordings quote the theory, so it is worked out before the choice between them.
    const std::string theory =
        decimalText(rejection(*disturbanceFrequency(frame.wavefront), *frame.loop), 2, language);
    return measured ? phrase(Phrase::MeasuredRejection, language,
                             {decimalText(*measured, 2, language), theory})
                    : phrase(Phrase::TheoreticalRejection, language, {theory});
}

// ", boucle fermée, gain 0,35, retard 2 images, résidu RMS 0,50 rad".
std::string describeLoop(const FrameNumbers& frame, Language language) {
    // The gain is held in hundredths: 35 reads as 0.35. The loop, the figures and their
    // residualRms are read untested, so a frame that has a loop must carry them all.
    return phrase(Phrase::ClosedLoop, language,
                  {decimalText(frame.loop->gain / 100.0, 2, language),
                   framesText(frame.loop->delay, language),
                   decimalText(*frame.figures->residualRms, 2, language)});
}

}  // namespace

std::string blindPeriodsText(std::int32_t pitch, Language language) {
    const BlindPeriods blind = blindPeriods(pitch);
    std::string text = phrase(Phrase::BlindPeriods, language, {std::to_string(pitch)});
    if (!blind.everyPhase.empty()) {
        text += phrase(Phrase::BlindAtEveryPhase, language, {listed(blind.everyPhase, language)});
    }
    if (!blind.zeroPhase.empty()) {
        // Too follows on from the list for every phase just written; Only is the wording when that
        // list was empty.
        text += phrase(
            blind.everyPhase.empty() ? Phrase::BlindAtZeroPhaseOnly : Phrase::BlindAtZeroPhaseToo,
            language, {listed(blind.zeroPhase, language)});
    }
    return text + '.';
}

std::string describeFrame(const FrameNumbers& frame, Language language,
                          std::optional<double> measuredRejection) {
    // Returning before any text is built gives an empty string, not a lone full stop or a sentence
    // about zero lenslets.
    if (frame.lenslets.empty()) {
        return {};
    }
    std::string label(modeLabel(frame.mode, language));
    label[0] = static_cast<char>(label[0] - 'A' + 'a');  // every label starts with a capital A-Z
    std::string spots;
    for (std::size_t i = 0; i < frame.lenslets.size(); ++i) {
        spots += (i == 0 ? "" : ", ") + std::to_string(frame.lenslets[i].displacement);
    }
    std::string text =
        phrase(Phrase::Lenslets, language, {std::to_string(frame.lenslets.size()), label, spots});
    if (frame.mode == WavefrontMode::Sinusoid) {
        text += describeSinusoid(frame, language);
    }
    if (frame.figures) {
        text += describeNoise(frame, language);
        text +=
            phrase(Phrase::ErrorRms, language, {decimalText(frame.figures->errorRms, 2, language)});
    }
    if (frame.loop) {
        text += describeLoop(frame, language);
        if (frame.mode == WavefrontMode::Sinusoid) {
            text += describeRejection(frame, measuredRejection, language);
        }
    }
    // The figures are tested a second time so that the Strehl ratio follows the loop's clauses,
    // while the RMS error precedes them.
    if (frame.figures) {
        text += phrase(Phrase::Strehl, language, {decimalText(frame.figures->strehl, 2, language)});
    }
    if (frame.exaggeration > 1) {
        text += phrase(Phrase::Exaggerated, language, {std::to_string(frame.exaggeration)});
    }
    return text + '.';
}

}  // namespace sensor
