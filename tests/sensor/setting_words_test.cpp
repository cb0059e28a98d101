// The one table of settings: a link or a command written from a request reads back
// as a request making the same frame; what a link gets wrong is named and left at
// its start; the schedules of a running loop.
#include "sensor/setting_words.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/frame_case.h"

namespace sensor {
namespace {

using Words = std::vector<std::pair<std::string, std::string>>;

FrameRequest inMode(WavefrontMode mode, std::int32_t lenslets = 12) {
    FrameRequest r;
    r.settings.lenslets = lenslets;
    r.settings.noise = 20;
    r.seed = 4294967295u;
    r.wavefront.mode = mode;
    return r;
}

// Requests at the far ends of what the editions make: every mode, given picks, the
// detector, a loop with changes of gain and delay, a slipped mirror measured and
// cut to a few modes, a calibration step, each palette.
std::vector<FrameRequest> farRequests() {
    std::vector<FrameRequest> cases;
    for (const ModeRule& rule : kModeRules) {
        cases.push_back(inMode(rule.mode));
    }
    cases.push_back(inMode(WavefrontMode::Random, 3));
    cases.back().displacements = std::vector<std::int32_t>{-240, 0, 240};
    cases.push_back(inMode(WavefrontMode::Turbulence, 3));
    cases.back().displacements = std::vector<std::int32_t>{5, -5, 7};
    cases.back().wavefront.dOverR0 = 30;
    cases.back().wavefront.wind = 0;
    cases.back().frame = 9;
    cases.push_back(inMode(WavefrontMode::Sinusoid));
    cases.back().wavefront = {WavefrontMode::Sinusoid, -60, 8, 40, 8, 359};
    cases.back().detector = {NoiseSource::Photons, 20, 20, 8, 4};
    cases.push_back(inMode(WavefrontMode::Tilt));
    cases.back().loop = {true, 50, 1, {{30, 205}, {31, 0}}, {{4, 2}}};
    cases.back().frame = 35;
    cases.back().exaggeration = 7;
    cases.push_back(inMode(WavefrontMode::Defocus, 16));
    cases.back().loop = {true, 250, 2};
    cases.back().calibration = {-90, 5, Reconstructor::Measured, 3};
    cases.back().frame = 4;
    cases.push_back(inMode(WavefrontMode::Coma, 8));
    cases.back().calibration.misregistration = 35;
    cases.back().calibrationStep = 17;
    for (const Palette palette : {Palette::Projector, Palette::ColourBlind}) {
        cases.push_back(inMode(WavefrontMode::Spherical));
        cases.back().palette = palette;
    }
    return cases;
}

TEST(SettingWords, ALinkAndACommandReadBackAsTheSameFrame) {
    for (const FrameRequest& original : farRequests()) {
        const std::string link = linkOf(original);
        const ReadWords read = readWords(linkWords(link));
        EXPECT_TRUE(read.ignored.empty()) << link << ": " << read.ignored.front().first;
        EXPECT_EQ(linkOf(read.request), link);
        EXPECT_EQ(tools::frameDigest(FrameMaker().make(read.request)),
                  tools::frameDigest(FrameMaker().make(original)))
            << link;
        // The command's words are the link's, "--option value" (a flag alone).
        const std::vector<std::string> command = commandWords(original, "f.png");
        EXPECT_EQ(command.end()[-2], "--output");
        std::size_t words = 0;
        for (const auto& [key, value] : writeWords(original)) {
            words += settingRow(key)->kind == WordKind::Flag ? 1 : 2;
        }
        EXPECT_EQ(command.size(), words + 2) << shellLine(command);
    }
}

// What a link gets wrong is named, with why, and the rest of it still read.
TEST(SettingWords, WhatALinkGetsWrongIsNamedAndLeftAtItsStart) {
    struct Case {
        std::string link;
        Words ignored;  // key, reason, in the link's order
    };
    const Case cases[] = {
        {"#lenslets=65&noise=3", {{"lenslets", "not a value it takes"}}},
        {"#lenslets=5&lenslets=6", {{"lenslets", "given twice"}}},
        {"#colour=red&lenslets=4", {{"colour", "unknown"}}},
        {"#wavefront=flat&amplitude=30", {{"amplitude", "does not apply"}}},
        {"#wavefront=tilt&d-over-r0=8&wind=3",
         {{"d-over-r0", "does not apply"}, {"wind", "does not apply"}}},
        {"#wavefront=tilt&gain=0.50", {{"gain", "does not apply"}}},
        {"#wavefront=tilt&loop=1&modes=3", {{"modes", "does not apply"}}},
        {"#wavefront=flat&source=photons&noise=3", {{"noise", "does not apply"}}},
        {"#wavefront=flat&photons=100", {{"photons", "does not apply"}}},
        {"#wavefront=flat&source=photons&photons=300", {{"photons", "not a value it takes"}}},
        {"#wavefront=tilt&loop=2", {{"loop", "not a value it takes"}}},
        {"#wavefront=tilt&loop=1&gain=0.53", {{"gain", "not a value it takes"}}},
        {"#wavefront=tilt&misregistration=0.33", {{"misregistration", "not a value it takes"}}},
        {"#lenslets=4&displacements=1,2,3", {{"displacements", "not a value it takes"}}},
        {"#lenslets=3&wavefront=tilt&calibration-step=8",
         {{"calibration-step", "not a value it takes"}}},
        {"#calibration-step=0", {{"calibration-step", "does not apply"}}},
    };
    for (const Case& c : cases) {
        const ReadWords read = readWords(linkWords(c.link));
        EXPECT_EQ(read.ignored, c.ignored) << c.link;
        // Everything else in the link was taken.
        FrameRequest expected = read.request;
        for (const auto& [key, value] : linkWords(c.link)) {
            if (std::none_of(c.ignored.begin(), c.ignored.end(),
                             [&](const auto& i) { return i.first == key; })) {
                EXPECT_TRUE(settingRow(key)->read(expected, value)) << c.link << " " << key;
            }
        }
        EXPECT_EQ(linkOf(read.request), linkOf(expected)) << c.link;
    }
}

// A running loop's changes: the value from frame 0, then "frame:value" with the
// frames rising and each value a change; the decimal as the exporter takes it.
TEST(SettingWords, SchedulesOfGainAndDelay) {
    const auto gainOf = [](const std::string& text) {
        return readWords({{"wavefront", "tilt"}, {"loop", "1"}, {"gain", text}});
    };
    const ReadWords scheduled = gainOf("0.5,30:2.05,45:0");
    ASSERT_TRUE(scheduled.ignored.empty());
    EXPECT_EQ(scheduled.request.loop.gain, 50);
    EXPECT_EQ(scheduled.request.loop.gainChanges, (std::vector<LoopChange>{{30, 205}, {45, 0}}));
    EXPECT_EQ(linkOf(scheduled.request),
              "#lenslets=3&noise=70&seed=0&wavefront=tilt&amplitude=10"
              "&loop=1&gain=0.50,30:2.05,45:0.00&delay=1");
    for (const char* refused :
         {"0.50,30:0.50", "0.50,30:1.00,20:2.00", "0.50,0:1.00", "0.50,30", "0.50,30:2.07", "0.50,",
          ",30:1.00", "0.50,100001:1.00", "0.50,30:1.00,30:2.00", "0.50;30:1.00"}) {
        EXPECT_FALSE(gainOf(refused).ignored.empty()) << refused;
    }
    const ReadWords delay =
        readWords({{"wavefront", "tilt"}, {"loop", "1"}, {"delay", "2,10:1,11:2"}});
    ASSERT_TRUE(delay.ignored.empty());
    EXPECT_EQ(delay.request.loop.delayChanges, (std::vector<LoopChange>{{10, 1}, {11, 2}}));
}

// The modes a measured reconstructor keeps run from 1 to N: a value at N or above
// keeps all N, is stored and written as the default, and shows at the control's top,
// so that all stay all when N grows.
TEST(SettingWords, TheModesKeptRunUpToTheLensletsAndAllOfThemAreTheDefault) {
    const auto measured = [](const char* lenslets, const char* modes) {
        return readWords({{"lenslets", lenslets},
                          {"wavefront", "tilt"},
                          {"loop", "1"},
                          {"reconstructor", "measured"},
                          {"modes", modes}});
    };
    for (const char* all : {"16", "20", "64"}) {
        const ReadWords read = measured("16", all);
        ASSERT_TRUE(read.ignored.empty()) << all;
        EXPECT_EQ(read.request.calibration.modes, kModesRange.initial) << all;
        EXPECT_EQ(linkOf(read.request).find("modes="), std::string::npos) << all;
        EXPECT_NE(controlsJson(read.request).find(R"({"key": "modes", "value": 16, "high": 16,)"),
                  std::string::npos)
            << controlsJson(read.request);
    }
    const ReadWords cut = measured("16", "15");
    EXPECT_EQ(cut.request.calibration.modes, 15);
    EXPECT_NE(linkOf(cut.request).find("&modes=15"), std::string::npos);
    // Fewer lenslets than the modes asked for: all of them, written as the default.
    FrameRequest fewer = cut.request;
    fewer.settings.lenslets = 8;
    EXPECT_EQ(linkOf(fewer).find("modes="), std::string::npos);
    EXPECT_NE(controlsJson(fewer).find(R"({"key": "modes", "value": 8, "high": 8,)"),
              std::string::npos);
    const SettingRow& modes = *settingRow(kModesRange.key);
    EXPECT_EQ(modes.fromControl(8, 8), kModesRange.initial);
    EXPECT_EQ(modes.fromControl(7, 8), 7);
}

// A link is read as a browser reads its query: "+" a space, "%xx" a byte, empty
// parts skipped, a key without "=" an empty value.
TEST(SettingWords, ALinkIsDecodedAsABrowserDecodesIt) {
    EXPECT_EQ(linkWords("#%6Censlets=5&&a+b=%E2%80%AE&flag&x=%zz%4"),
              (Words{{"lenslets", "5"}, {"a b", "\xE2\x80\xAE"}, {"flag", ""}, {"x", "%zz%4"}}));
    EXPECT_EQ(linkWords(""), Words{});
    EXPECT_EQ(readWords(linkWords("#%6Censlets=5")).request.settings.lenslets, 5);
}

// Every row is one setting: a key of its own, read back from what it writes, and a
// range row's ends taken and one past them refused.
TEST(SettingWords, EveryRowTakesItsRangeAndWritesWhatItReads) {
    std::set<std::string_view> keys;
    for (const SettingRow& row : settingRows()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        ASSERT_TRUE(row.get || row.writeAs) << row.key;
        ASSERT_TRUE(row.set || row.readAs) << row.key;
        if (!row.range || row.kind == WordKind::List || row.key == kCalibrationStepRange.key) {
            continue;
        }
        EXPECT_EQ(row.range->key, row.key);
        const auto spelled = [&](std::int64_t v) {
            return row.kind == WordKind::Hundredths ? hundredthsText(v) : std::to_string(v);
        };
        FrameRequest scope = inMode(WavefrontMode::Tilt);
        scope.loop.closed = true;
        scope.calibration.reconstructor = Reconstructor::Measured;
        scope.detector.source =
            row.needs == Needs::Photons ? NoiseSource::Photons : NoiseSource::Uniform;
        if (row.key == kWindRange.key || row.key == kDOverR0Range.key) {
            scope.wavefront.mode = WavefrontMode::Turbulence;
        }
        if (row.key == kPeriodRange.key || row.key == kPhaseRange.key) {
            scope.wavefront.mode = WavefrontMode::Sinusoid;
        }
        ASSERT_TRUE(applies(row, scope)) << row.key;
        for (const std::int64_t end : {row.range->low, row.range->high}) {
            FrameRequest r = scope;
            if (row.kind == WordKind::Ladder) {
                EXPECT_TRUE(row.read(r, spelled(end))) << row.key << " " << end;
                continue;
            }
            ASSERT_TRUE(row.read(r, spelled(end))) << row.key << " " << end;
            if (const auto written = row.write(r)) {
                FrameRequest again = scope;
                EXPECT_TRUE(row.read(again, *written)) << row.key;
                EXPECT_EQ(row.write(again), written) << row.key;
            }
        }
        for (const std::int64_t past : {row.range->low - row.step, row.range->high + row.step}) {
            FrameRequest r = scope;
            EXPECT_FALSE(row.read(r, spelled(past))) << row.key << " " << past;
        }
    }
}

TEST(SettingWords, AShellLineSplitsIntoTheWordsAsTheyAre) {
    EXPECT_EQ(shellLine({"ombrix-frame", "--gain", "0.50,30:2.05", "--output", "a b.png"}),
              "ombrix-frame --gain 0.50,30:2.05 --output 'a b.png'");
    EXPECT_EQ(shellLine({"it's", ""}), "'it'\\''s' ''");
}

}  // namespace
}  // namespace sensor
