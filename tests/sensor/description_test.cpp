#include "sensor/description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "sensor/rejection.h"

namespace sensor {
namespace {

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
    for (const Case& c :
         {Case{1.66, 1, "1,7"}, Case{1.64, 1, "1,6"}, Case{0.0, 1, "0,0"}, Case{-3.5, 2, "-3,50"},
          Case{7.0, 0, "7"}, Case{12345.678, 1, "12345,7"}}) {
        EXPECT_EQ(frenchDecimal(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(FrameDescription, EveryModeHasItsOwnLabelAndSentence) {
    std::set<std::string_view> labels;
    std::set<std::string_view> sentences;
    for (const ModeRule& rule : kModeRules) {
        const WavefrontMode mode = rule.mode;
        labels.insert(modeLabel(mode));
        const std::string_view sentence = modeExplanation(mode);
        EXPECT_EQ(sentence.back(), '.') << modeName(mode);
        EXPECT_EQ(sentence.find('.'), sentence.size() - 1) << "one sentence: " << modeName(mode);
        sentences.insert(sentence);
    }
    EXPECT_EQ(labels.size(), kModeRules.size());
    EXPECT_EQ(sentences.size(), kModeRules.size());
}

}  // namespace
}  // namespace sensor

namespace sensor {
namespace {

// T = 32 on 16 lenslets (pitch 30) drifting 3 rows per frame: 3 / 32 = 0.094 cycle per
// frame, |E| = 0.83 at g = 0.5, L = 1.
TEST(FrameDescription, SinusoidTellsItsPeriodDriftAndRejection) {
    FrameRequest request;
    request.settings.lenslets = 16;
    request.settings.noise = 0;
    request.wavefront.mode = WavefrontMode::Sinusoid;
    request.wavefront.period = 32;
    request.wavefront.phase = 200;
    request.wavefront.wind = 3;
    request.loop.closed = true;
    const FrameNumbers frame = FrameMaker().make(request);
    const std::string text = describeFrame(frame, 0.81234);
    const double theory = rejection(3.0 / 32, 0.5, 1);
    EXPECT_NE(text.find(", période 32 px, phase 200°, dérive 3 px par image (0,094 cycle par "
                        "image), bruit uniforme"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" rad, rejet 0,81 (théorie " + frenchDecimal(theory, 2) + "), rapport"),
              std::string::npos)
        << text;
    EXPECT_NE(describeFrame(frame).find(", rejet théorique " + frenchDecimal(theory, 2)),
              std::string::npos);
    EXPECT_EQ(text.find("invisible"), std::string::npos);
}

// Whether the frame's sinusoid is seen, for the sentence: at the pitch never; at two
// pitches only away from the zero phases, which a drift of a quarter period per frame
// reaches every other frame.
TEST(FrameDescription, SinusoidTheSensorCannotSee) {
    FrameRequest request;
    request.settings.lenslets = 16;  // pitch 30
    request.wavefront.mode = WavefrontMode::Sinusoid;
    struct Case {
        std::int32_t period, phase, wind;
        std::int64_t frame;
        bool unseen;
    };
    for (const Case& c :
         {Case{30, 77, 0, 0, true}, Case{15, 0, 5, 3, true}, Case{60, 0, 0, 0, true},
          Case{60, 180, 0, 0, true}, Case{60, 90, 0, 0, false}, Case{60, 0, 15, 1, false},
          Case{60, 0, 15, 2, true}, Case{20, 0, 0, 0, true}, Case{40, 0, 0, 0, false},
          Case{32, 0, 0, 0, false}}) {
        request.wavefront.period = c.period;
        request.wavefront.phase = c.phase;
        request.wavefront.wind = c.wind;
        request.frame = c.frame;
        const FrameNumbers frame = FrameMaker().make(request);
        EXPECT_EQ(describeFrame(frame).find(", invisible au capteur") != std::string::npos,
                  c.unseen)
            << "T=" << c.period << " phase " << c.phase << " frame " << c.frame;
        double largest = 0.0;
        for (const LensletNumbers& l : frame.lenslets) {
            largest = std::max(largest, std::abs(*l.trueDisplacement));
        }
        EXPECT_EQ(largest < 1e-9, c.unseen) << "T=" << c.period << " largest " << largest;
    }
}

TEST(FrameDescription, BlindPeriodsNamed) {
    EXPECT_EQ(blindPeriodsText(30),
              "Invisibles pour un pas de 30 px : les périodes 30, 15 et 10 px à toute phase, "
              "60, 20 et 12 px à la phase 0° ou 180°.");
    EXPECT_EQ(blindPeriodsText(7),
              "Invisibles pour un pas de 7 px : les périodes 14 px à la "
              "phase 0° ou 180°.");
    const BlindPeriods blind = blindPeriods(160);
    EXPECT_EQ(blind.everyPhase, (std::vector<std::int32_t>{160, 80, 40, 32, 20, 16, 10, 8}));
    EXPECT_EQ(blind.zeroPhase, (std::vector<std::int32_t>{320, 64}));
}

}  // namespace
}  // namespace sensor
