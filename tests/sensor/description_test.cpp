/*
 * Compares the French text for a frame with whole hand-written sentences, so the order of clauses,
 * the plurals and the punctuation all count. Some frames are filled in by hand to reach chosen
 * clauses, others come from the maker. The decimal formatter and the texts for each mode are
 * tested on their own.
 */
#include "sensor/description.h"

#include <gtest/gtest.h>

#include <set>

namespace sensor {
namespace {

// Sets only the mode, the lenslets' index (from 1) and displacement, and the figures; the rest
// keeps its defaults, so a test can add just the clauses it wants.
FrameNumbers handMadeFrame(WavefrontMode mode, std::vector<std::int32_t> displacements,
                           std::optional<WavefrontFigures> figures) {
    FrameNumbers frame;
    frame.mode = mode;
    for (std::size_t i = 0; i < displacements.size(); ++i) {
        LensletNumbers l;
        l.index = static_cast<std::int32_t>(i + 1);
        l.displacement = displacements[i];
        frame.lenslets.push_back(l);
    }
    frame.figures = figures;
    return frame;
}

TEST(FrameDescription, NamesCountModeEveryDisplacementAndTheError) {
    WavefrontFigures figures;
    figures.errorRms = 1.666;
    figures.strehl = 0.4249;
    EXPECT_EQ(describeFrame(handMadeFrame(WavefrontMode::Defocus, {3, -2, 5}, figures)),
              "3 microlentilles, front d'onde défocalisation, déplacements des taches : 3, -2, "
              "5, bruit uniforme, erreur RMS 1,67 rad, rapport de Strehl 0,42.");
    FrameNumbers loop = handMadeFrame(WavefrontMode::Turbulence, {0, 1}, figures);
    // The gain is held in hundredths, so 35 reads 0,35.
    loop.loop = LoopOptions{true, 35, 2};
    loop.figures->residualRms = 0.5;
    loop.exaggeration = 4;
    loop.detector = DetectorOptions{.source = NoiseSource::Photons};
    loop.photonsPerLenslet = 5000.0;
    loop.outOfWindow = 1;
    EXPECT_EQ(describeFrame(loop),
              "2 microlentilles, front d'onde turbulence, déplacements des taches : 0, 1, "
              "bruit de photons, 5000 photons par microlentille, 1 tache hors fenêtre, "
              "erreur RMS 1,67 rad, boucle fermée, gain 0,35, retard 2 images, résidu RMS "
              "0,50 rad, rapport de Strehl 0,42, courbes exagérées 4 fois.");
}

// A real random-mode frame has no error to tell.
TEST(FrameDescription, RandomFrameFromTheMaker) {
    FrameRequest request;
    // Given displacements are told back unchanged, and the sentence has no noise clause either.
    request.displacements = std::vector<std::int32_t>{19, -20, 0};
    FrameMaker maker;
    EXPECT_EQ(describeFrame(maker.make(request)),
              "3 microlentilles, front d'onde aléatoire, déplacements des taches : 19, -20, 0.");
}

// Tilt, A = 10, N = 3, no noise: W rises by 20 x 160 / 480 = 6.67 px over each
// lenslet, so d = round(380 x 6.67 / 160) = 16 and the chain's vertices are
// 160 x 16 k / 380 = 6.74 k against the truth's 6.67 k. The difference grows
// linearly by 0.21 px over the 481 sensed rows: RMS 0.21 / sqrt(12) = 0.061 px, that
// is 0.12 rad. The phase y / 12 rad gives a Strehl ratio of
// (sin(481 / 24) / (481 sin(1 / 24)))^2 = 0.002.
TEST(FrameDescription, KnownFrameFromTheMaker) {
    // Lenslet count and amplitude are left at their defaults, so changing either default changes
    // the figures worked out above. The noise clause stays although the noise is 0.
    FrameRequest request;
    request.settings.noise = 0;
    request.wavefront.mode = WavefrontMode::Tilt;
    EXPECT_EQ(describeFrame(FrameMaker().make(request)),
              "3 microlentilles, front d'onde basculement, déplacements des taches : 16, 16, 16, "
              "bruit uniforme, erreur RMS 0,12 rad, rapport de Strehl 0,00.");
}

TEST(FrameDescription, FrenchDecimalsUseACommaAndRound) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Decimals are padded (-3.5 gives -3,50), zero decimals drop the comma, and thousands are not
    // grouped.
    for (const Case& c :
         {Case{1.66, 1, "1,7"}, Case{1.64, 1, "1,6"}, Case{0.0, 1, "0,0"}, Case{-3.5, 2, "-3,50"},
          Case{7.0, 0, "7"}, Case{12345.678, 1, "12345,7"}}) {
        EXPECT_EQ(frenchDecimal(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(FrameDescription, EveryModeHasItsOwnLabelAndSentence) {
    // Sets drop duplicates, so their sizes match the number of rules only if no two modes share a
    // text. They hold views, so the texts must outlive the loop.
    std::set<std::string_view> labels;
    std::set<std::string_view> sentences;
    for (const ModeRule& rule : kModeRules) {
        const WavefrontMode mode = rule.mode;
        labels.insert(modeLabel(mode));
        const std::string_view sentence = modeExplanation(mode);
        EXPECT_EQ(sentence.back(), '.') << modeName(mode);
        // The first full stop must be the last character, so an abbreviation or decimal point
        // inside a sentence fails too.
        EXPECT_EQ(sentence.find('.'), sentence.size() - 1) << "one sentence: " << modeName(mode);
        sentences.insert(sentence);
    }
    EXPECT_EQ(labels.size(), kModeRules.size());
    EXPECT_EQ(sentences.size(), kModeRules.size());
}

}  // namespace
}  // namespace sensor
