#include "sensor/description.h"

#include <gtest/gtest.h>

#include <set>

namespace sensor {
namespace {

FrameNumbers handMadeFrame(WavefrontMode mode, std::vector<std::int32_t> displacements,
                           std::optional<double> rms) {
    FrameNumbers frame;
    frame.mode = mode;
    for (std::size_t i = 0; i < displacements.size(); ++i) {
        LensletNumbers l;
        l.index = static_cast<std::int32_t>(i + 1);
        l.displacement = displacements[i];
        frame.lenslets.push_back(l);
    }
    frame.rmsError = rms;
    return frame;
}

TEST(FrameDescription, NamesCountModeEveryDisplacementAndTheError) {
    EXPECT_EQ(describeFrame(handMadeFrame(WavefrontMode::Defocus, {3, -2, 5}, 1.66)),
              "3 microlentilles, front d'onde défocalisation, déplacements des taches : 3, -2, "
              "5, erreur RMS 1,7 px.");
    EXPECT_EQ(describeFrame(handMadeFrame(WavefrontMode::Spherical, {0, 0, 0, 0}, 0.0)),
              "4 microlentilles, front d'onde sphérique, déplacements des taches : 0, 0, 0, 0, "
              "erreur RMS 0,0 px.");
}

// A real random-mode frame has no error to tell.
TEST(FrameDescription, RandomFrameFromTheMaker) {
    FrameRequest request;
    request.displacements = std::vector<std::int32_t>{19, -20, 0};
    FrameMaker maker;
    EXPECT_EQ(describeFrame(maker.make(request)),
              "3 microlentilles, front d'onde aléatoire, déplacements des taches : 19, -20, 0.");
}

// Numbers worked out by hand. N = 3 lenslets of pitch s = 160, tilt W = 10 u with
// u = 2y/480 - 1: W rises 10 x 2 x 160 / 480 = 6.67 px across each lenslet, so every
// spot moves d = round(380 x 6.67 / 160) = round(15.83) = 16. The chain starts at
// x = 50 and takes away the running sum 2 s d / 380 = 13.47 per lenslet, rounded
// once per lenslet: 50 - round(13.47 k) = 37, 23, 10 at the bottom rows y = 160,
// 320, 480, where the true curve 50 - 2 (W(y) - W(0)) is at 36.67, 23.33, 10. The
// errors 1/3, -1/3, 0 give RMS sqrt((1/9 + 1/9 + 0) / 3) = sqrt(2/27) = 0.27 px.
TEST(FrameDescription, KnownFrameFromTheMakerTellsItsNumbers) {
    FrameRequest request;
    request.settings.lenslets = 3;
    request.settings.noise = 0;
    request.wavefront.mode = WavefrontMode::Tilt;
    request.wavefront.amplitude = 10;
    EXPECT_EQ(describeFrame(FrameMaker().make(request)),
              "3 microlentilles, front d'onde basculement, déplacements des taches : 16, 16, "
              "16, erreur RMS 0,3 px.");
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
