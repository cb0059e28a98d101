/*
 * Checks the sentence that describes a frame, and the texts beside it, in French, English and
 * Spanish. Frames come from two sources: some are filled in by hand, so that each figure in the
 * sentence is chosen by the test, and others are made by FrameMaker from a request, which ties the
 * words to computed numbers. Short sentences are compared whole; the sinusoid's are searched for
 * fragments. What the text says of a sinusoid the sensor cannot see is also compared with the
 * frame's own true displacements, so wording and optics must agree.
 */
#include "sensor/description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "sensor/number_text.h"
#include "sensor/rejection.h"
#include "sensor/texts.h"

namespace sensor {
namespace {

// Fields not set here keep their defaults, which is why the defocus sentence below says "uniform
// noise" and has no loop, window or exaggeration part; callers add those to the returned frame.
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

// Every piece of the sentence but the sinusoid's, in each language: the catalogs'
// words, the numbers as each language writes them (a narrow no-break space between
// the thousands in French, none in Spanish below 10 000).
TEST(FrameDescription, NamesCountModeEveryDisplacementAndTheError) {
    WavefrontFigures figures;
    // Chosen for the rounding to two decimals: 1.666 must become 1.67, which cutting off would
    // make 1.66, and 0.4249 must become 0.42.
    figures.errorRms = 1.666;
    figures.strehl = 0.4249;
    const FrameNumbers defocus = handMadeFrame(WavefrontMode::Defocus, {3, -2, 5}, figures);
    FrameNumbers loop = handMadeFrame(WavefrontMode::Turbulence, {0, 1}, figures);
    // The gain is held in hundredths: 35 is written 0.35.
    loop.loop = LoopOptions{true, 35, 2};
    // Set on this frame's own copy of the figures, so the other two frames have no residual to
    // tell.
    loop.figures->residualRms = 0.5;
    loop.exaggeration = 4;
    loop.detector = DetectorOptions{.source = NoiseSource::Photons};
    loop.photonsPerLenslet = 5000.0;
    loop.outOfWindow = 1;
    FrameNumbers few = handMadeFrame(WavefrontMode::Tilt, {7, 7, 7}, figures);
    few.detector = DetectorOptions{.source = NoiseSource::Photons};
    // 10 / 64 = 0.15625 is written 0,16: a count below one keeps decimals, where 5000 above has
    // none.
    few.photonsPerLenslet = 10.0 / 64;
    few.outOfWindow = 3;
    struct Case {
        const FrameNumbers* frame;
        Language language;
        const char* text;
    };
    // Between them the frames cover the sentence with no optional part, with each of the loop's
    // parts, and with photon noise but no loop. One spot out of its window against three checks
    // the singular and the plural.
    for (const Case& c : {
             Case{&defocus, Language::French,
                  "3 microlentilles, front d'onde défocalisation, déplacements des taches : 3, "
                  "-2, 5, bruit uniforme, erreur RMS 1,67 rad, rapport de Strehl 0,42."},
             Case{&defocus, Language::English,
                  "3 lenslets, defocus wavefront, spot displacements: 3, -2, 5, uniform noise, "
                  "RMS error 1.67 rad, Strehl ratio 0.42."},
             Case{&loop, Language::French,
                  "2 microlentilles, front d'onde turbulence, déplacements des taches : 0, 1, "
                  "bruit de photons, 5\u202f000 photons par microlentille, 1 tache hors fenêtre, "
                  "erreur RMS 1,67 rad, boucle fermée, gain 0,35, retard 2 images, résidu RMS "
                  "0,50 rad, rapport de Strehl 0,42, courbes exagérées 4 fois."},
             Case{&loop, Language::English,
                  "2 lenslets, turbulence wavefront, spot displacements: 0, 1, photon noise, "
                  "5,000 photons per lenslet, 1 spot out of its window, RMS error 1.67 rad, "
                  "closed loop, gain 0.35, delay 2 frames, residual RMS 0.50 rad, Strehl ratio "
                  "0.42, curves exaggerated 4 times."},
             Case{&loop, Language::Spanish,
                  "2 microlentes, frente de onda turbulencia, desplazamientos de las manchas: 0, "
                  "1, ruido de fotones, 5000 fotones por microlente, 1 mancha fuera de su "
                  "ventana, error RMS 1,67 rad, lazo cerrado, ganancia 0,35, retardo 2 imágenes, "
                  "residuo RMS 0,50 rad, razón de Strehl 0,42, curvas exageradas 4 veces."},
             Case{&few, Language::Spanish,
                  "3 microlentes, frente de onda inclinación, desplazamientos de las manchas: 7, "
                  "7, 7, ruido de fotones, 0,16 fotones por microlente, 3 manchas fuera de su "
                  "ventana, "
                  "error RMS 1,67 rad, razón de Strehl 0,42."},
         }) {
        EXPECT_EQ(describeFrame(*c.frame, c.language), c.text);
    }
}

// A real random-mode frame has no error to tell.
TEST(FrameDescription, RandomFrameFromTheMaker) {
    FrameRequest request;
    // Given displacements replace the random draw, so the sentence can be compared whole; it stops
    // after them, with no noise, error or Strehl part.
    request.displacements = std::vector<std::int32_t>{19, -20, 0};
    FrameMaker maker;
    EXPECT_EQ(describeFrame(maker.make(request), Language::French),
              "3 microlentilles, front d'onde aléatoire, déplacements des taches : 19, -20, 0.");
    EXPECT_EQ(describeFrame(FrameNumbers{}, Language::French), "") << "no frame drawn yet";
}

// Tilt, A = 10, N = 3, no noise: W rises by 20 x 160 / 480 = 6.67 px over each
// lenslet, so d = round(380 x 6.67 / 160) = 16 and the chain's vertices are
// 160 x 16 k / 380 = 6.74 k against the truth's 6.67 k. The difference grows
// linearly by 0.21 px over the 481 sensed rows: RMS 0.21 / sqrt(12) = 0.061 px, that
// is 0.12 rad. The phase y / 12 rad gives a Strehl ratio of
// (sin(481 / 24) / (481 sin(1 / 24)))^2 = 0.002.
TEST(FrameDescription, KnownFrameFromTheMaker) {
    // A = 10 and N = 3 are the request's defaults, so a change of either default changes the
    // expected text. With the noise at 0 the error comes only from rounding d from 15.83 to 16.
    FrameRequest request;
    request.settings.noise = 0;
    request.wavefront.mode = WavefrontMode::Tilt;
    EXPECT_EQ(describeFrame(FrameMaker().make(request), Language::French),
              "3 microlentilles, front d'onde basculement, déplacements des taches : 16, 16, 16, "
              "bruit uniforme, erreur RMS 0,12 rad, rapport de Strehl 0,00.");
}

TEST(FrameDescription, EveryModeHasItsOwnLabelAndSentenceInEveryLanguage) {
    for (const LanguageRule& language : kLanguageRules) {
        std::set<std::string_view> labels;
        std::set<std::string_view> sentences;
        for (const ModeRule& rule : kModeRules) {
            const WavefrontMode mode = rule.mode;
            labels.insert(modeLabel(mode, language.language));
            const std::string_view sentence = modeExplanation(mode, language.language);
            EXPECT_EQ(sentence.back(), '.') << modeName(mode) << ' ' << language.code;
            // The first full stop must be the last character, so an explanation cannot hold an
            // abbreviation or a decimal point such as "0.5" either.
            EXPECT_EQ(sentence.find('.'), sentence.size() - 1)
                << "one sentence: " << modeName(mode) << ' ' << language.code;
            sentences.insert(sentence);
        }
        // Two modes sharing a label or an explanation would leave the set smaller than the table.
        EXPECT_EQ(labels.size(), kModeRules.size()) << language.code;
        EXPECT_EQ(sentences.size(), kModeRules.size()) << language.code;
    }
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
    const std::string text = describeFrame(frame, Language::French, 0.81234);
    // Gain 0.5 and delay 1 are the loop's defaults, as the request only closes it; 0.81234 stands
    // for a measured rejection, which the caller supplies.
    const double theory = rejection(3.0 / 32, 0.5, 1);
    // The fragments include the neighbouring punctuation and words, so they check the order of the
    // parts as well. 3 / 32 = 0.09375 is written 0,094.
    EXPECT_NE(text.find(", période 32 px, phase 200°, dérive 3 px par image (0,094 cycle par "
                        "image), bruit uniforme"),
              std::string::npos)
        << text;
    const std::string frenchTheory = decimalText(theory, 2, Language::French);
    EXPECT_NE(text.find(" rad, rejet 0,81 (théorie " + frenchTheory + "), rapport"),
              std::string::npos)
        << text;
    // Without a measured value the sentence gives the theoretical rejection alone, in other words.
    EXPECT_NE(describeFrame(frame, Language::French).find(", rejet théorique " + frenchTheory),
              std::string::npos);
    EXPECT_EQ(text.find("invisible"), std::string::npos);
    const std::string english = describeFrame(frame, Language::English, 0.81234);
    // The plural rule differs by language: 0.094 takes "cycles" in English but "cycle" in French.
    EXPECT_NE(english.find(", period 32 px, phase 200°, drift 3 px per frame (0.094 cycles per "
                           "frame), uniform noise"),
              std::string::npos)
        << english;
    EXPECT_NE(english.find(" rad, rejection 0.81 (theory " +
                           decimalText(theory, 2, Language::English) + "), Strehl"),
              std::string::npos)
        << english;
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
    // A lenslet sees the wavefront's difference between its two edges. At T = 30 or 15 the edges
    // are whole periods apart, so it is 0 at any phase. At T = 60 or 20 they are 0.5 or 1.5
    // periods apart: at phase 0° or 180° each edge falls on a zero of the sine, at 90° on a crest
    // or trough. A drift of 15 px on T = 60 adds 90° per frame, so frame 1 is seen and frame 2 is
    // not.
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
        EXPECT_EQ(describeFrame(frame, Language::French).find(", invisible au capteur") !=
                      std::string::npos,
                  c.unseen)
            << "T=" << c.period << " phase " << c.phase << " frame " << c.frame;
        double largest = 0.0;
        for (const LensletNumbers& l : frame.lenslets) {
            // The true displacement, because the request leaves the noise at its default and a
            // measured one need not be 0.
            largest = std::max(largest, std::abs(*l.trueDisplacement));
        }
        // A threshold rather than 0, since the sine of a multiple of pi is not exactly 0 in
        // floating point.
        EXPECT_EQ(largest < 1e-9, c.unseen) << "T=" << c.period << " largest " << largest;
    }
}

TEST(FrameDescription, BlindPeriodsNamed) {
    struct Case {
        std::int32_t pitch;
        Language language;
        const char* text;
    };
    // Pitch 7 has no period to name for every phase, so that half of the sentence goes, its comma
    // too: 7 px itself is not listed, while 8 px is at pitch 16.
    for (const Case& c : {
             Case{30, Language::French,
                  "Invisibles pour un pas de 30 px : les périodes 30, 15 et 10 px à toute phase, "
                  "60, 20 et 12 px à la phase 0° ou 180°."},
             Case{7, Language::French,
                  "Invisibles pour un pas de 7 px : les périodes 14 px à la phase 0° ou 180°."},
             Case{30, Language::English,
                  "Unseen at a pitch of 30 px: the periods 30, 15 and 10 px at any phase, 60, 20 "
                  "and 12 px at a phase of 0° or 180°."},
             Case{16, Language::Spanish,
                  "Invisibles para un paso de 16 px: los periodos 16 y 8 px en cualquier fase, 32 "
                  "px en la fase 0° o 180°."},
         }) {
        EXPECT_EQ(blindPeriodsText(c.pitch, c.language), c.text);
    }
    const BlindPeriods blind = blindPeriods(160);
    // The whole-pixel quotients 160 / k, down to 8: 160 / 3 is not whole and is skipped, 160 / 32
    // = 5 is too short.
    EXPECT_EQ(blind.everyPhase, (std::vector<std::int32_t>{160, 80, 40, 32, 20, 16, 10, 8}));
    // The quotients 320 / k for odd k, here 1 and 5; an even k gives a period already in the first
    // list.
    EXPECT_EQ(blind.zeroPhase, (std::vector<std::int32_t>{320, 64}));
}

}  // namespace
}  // namespace sensor
