// Prints a 64-bit FNV-1a digest for each case of a fixed table of frames and of the
// sensor's numbers, one line per case. Two builds of this program, on different
// processors, must print the same lines: `frame_digest --compare FILE` checks its
// own lines against those another build printed into FILE (the aarch64 build does,
// under qemu, see tests/cross). Lines starting with '#' describe the machine and are
// not part of the comparison. `frame_digest --images DIR` writes instead the picture
// of every golden case, for the golden test to show what a mismatch changed.
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sensor/calibration.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"
#include "sensor/geometry.h"
#include "sensor/settings.h"
#include "tools/digest_compare.h"
#include "tools/fnv1a.h"
#include "tools/frame_case.h"
#include "tools/frame_image.h"
#include "tools/golden_table.h"

namespace {

using sensor::Settings;

using tools::Fnv1a;

using sensor::kFieldSize;
constexpr int kMinLenslets = sensor::kLensletRange.low;
constexpr int kMaxLenslets = sensor::kLensletRange.high;
constexpr int kMaxDisplacement = sensor::kDisplacementRange.high;

Settings settingsFor(int lenslets, int noise) {
    return Settings{.lenslets = lenslets, .noise = noise};
}

// A random-mode frame from its seed, or from the given displacements.
std::uint64_t frameDigest(const Settings& settings, std::uint32_t seed,
                          std::optional<std::vector<std::int32_t>> displacements = {}) {
    sensor::FrameRequest request;
    request.settings = settings;
    request.seed = seed;
    request.displacements = std::move(displacements);
    return tools::frameDigest(sensor::FrameMaker().make(request));
}

using Lines = std::vector<std::string>;

void addLine(Lines& out, const std::string& label, std::uint64_t digest) {
    char hex[20];
    std::snprintf(hex, sizeof hex, " %016llx", static_cast<unsigned long long>(digest));
    out.push_back(label + hex);
}

const char* processorName() {
#if defined(__x86_64__)
    return "x86-64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "other";
#endif
}

// Counts the (N, k) whose grid row the native long double puts elsewhere than our
// emulation does. Zero where long double is the x87 format; on a processor whose
// long double is wider (or narrower) this shows the emulation is what the frames
// owe their agreement to.
int nativeGridRowMismatches() {
    int mismatches = 0;
    for (int n = kMinLenslets; n <= kMaxLenslets; ++n) {
        const Settings settings = settingsFor(n, 0);
        for (int k = 0; k <= n; ++k) {
            const long double row = static_cast<long double>(settings.height) / n * k;
            if (static_cast<std::int32_t>(row) != sensor::gridRow(settings, k)) {
                ++mismatches;
            }
        }
    }
    return mismatches;
}

void addMachine(Lines& out) {
    out.push_back(std::string("# processor ") + processorName() + "; long double " +
                  std::to_string(sizeof(long double)) + " bytes, LDBL_MANT_DIG " +
                  std::to_string(LDBL_MANT_DIG));
    out.push_back("# native long double grid rows differing from the emulation: " +
                  std::to_string(nativeGridRowMismatches()));
}

// Where the truncated quotient-times-k lands a row short of the picture's edge.
void addRowsAtLastLine(Lines& out) {
    std::string line = "rows-at-479";
    for (int n = kMinLenslets; n <= kMaxLenslets; ++n) {
        for (int k = 1; k <= n; ++k) {
            if (sensor::gridRow(settingsFor(n, 0), k) == kFieldSize - 1) {
                line += " " + std::to_string(n) + ":" + std::to_string(k);
            }
        }
    }
    out.push_back(line);
}

void addNumbers(Lines& out) {
    for (int n = kMinLenslets; n <= kMaxLenslets; ++n) {
        const Settings settings = settingsFor(n, 0);
        Fnv1a rows;
        for (int k = 0; k <= n; ++k) {
            rows.add(sensor::gridRow(settings, k));
        }
        Fnv1a geometry;
        const sensor::FrameGeometry frame = sensor::frameGeometry(settings);
        for (std::int32_t value :
             {frame.width, frame.halfWidth, frame.left, frame.pitch, frame.chainStart}) {
            geometry.add(value);
        }
        for (int i = 1; i <= n; ++i) {
            const sensor::LensletRows lens = sensor::lensletRows(frame, i);
            geometry.add(lens.top);
            geometry.add(lens.bottom);
            geometry.add(lens.centre);
        }
        Fnv1a steps;
        for (int d = -kMaxDisplacement; d <= kMaxDisplacement; ++d) {
            const sensor::WavefrontStep step = sensor::wavefrontStep(settings, d);
            steps.add(step.size);
            steps.add(step.sign);
        }
        const std::string label = "N=" + std::to_string(n);
        addLine(out, "gridRow " + label + " k=0.." + std::to_string(n), rows.value());
        addLine(out, "geometry " + label, geometry.value());
        addLine(out, "wavefrontStep " + label + " d=-240..240", steps.value());
    }
}

void addRandomFrames(Lines& out) {
    // The rows moved to 479 by the 64-bit-significand rounding live at 21, 29, 42, 53, 58.
    const int lensletCounts[] = {3, 7, 21, 29, 42, 53, 58, 64};
    const int noises[] = {0, 70, 150};
    const std::uint32_t seeds[] = {1, 42, 20240229, 0xFFFFFFFFu};
    for (int n : lensletCounts) {
        for (int noise : noises) {
            for (std::uint32_t seed : seeds) {
                addLine(out,
                        "frame N=" + std::to_string(n) + " P=" + std::to_string(noise) +
                            " seed=" + std::to_string(seed),
                        frameDigest(settingsFor(n, noise), seed));
                // With no noise every pick is 0 and nothing is drawn from the
                // generator, so the other seeds would repeat this frame.
                if (noise == 0) {
                    break;
                }
            }
        }
    }
}

std::vector<std::int32_t> alternating(int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(i % 2 == 0 ? kMaxDisplacement : -kMaxDisplacement);
    }
    return values;
}

std::vector<std::int32_t> ramp(int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(-kMaxDisplacement + 2 * kMaxDisplacement * i / (count - 1));
    }
    return values;
}

void addExplicitFrames(Lines& out) {
    struct Case {
        int lenslets;
        const char* name;
        std::vector<std::int32_t> displacements;
    };
    const std::vector<Case> cases = {
        {3, "19,-20,0", {19, -20, 0}},
        {3, "all+240", std::vector<std::int32_t>(3, kMaxDisplacement)},
        {3, "all-240", std::vector<std::int32_t>(3, -kMaxDisplacement)},
        {21, "all+240", std::vector<std::int32_t>(21, kMaxDisplacement)},
        {29, "all-240", std::vector<std::int32_t>(29, -kMaxDisplacement)},
        {42, "alternating+-240", alternating(42)},
        {53, "ramp-240..240", ramp(53)},
        {58, "alternating+-240", alternating(58)},
        {64, "all+240", std::vector<std::int32_t>(64, kMaxDisplacement)},
        {64, "ramp-240..240", ramp(64)},
    };
    for (const Case& c : cases) {
        addLine(out, "frame N=" + std::to_string(c.lenslets) + " d=" + c.name,
                frameDigest(settingsFor(c.lenslets, 70), 0, c.displacements));
    }
}

// Calibrations, bit for bit: the measured matrix, its singular decomposition, the
// reconstructor with every mode and with half of them, and a step's frame. The
// loop's frames round most of these bits away.
void addCalibrations(Lines& out) {
    struct Case {
        std::int32_t lenslets, noise, misregistration, push;
        bool photons;
    };
    for (const Case& c :
         {Case{3, 0, 0, 25, false}, Case{16, 0, 50, 25, false}, Case{16, 70, -35, 60, false},
          Case{29, 20, 85, 25, false}, Case{12, 0, 20, 40, true}, Case{64, 150, -90, 100, false}}) {
        sensor::FrameRequest request;
        request.settings = settingsFor(c.lenslets, c.noise);
        request.seed = 2024;
        request.calibration.misregistration = c.misregistration;
        request.calibration.push = c.push;
        if (c.photons) {
            request.detector.source = sensor::NoiseSource::Photons;
            request.detector.readNoise = 3;
        }
        const sensor::Calibration calibration = sensor::calibrate(request);
        Fnv1a numbers;
        const sensor::SingularDecomposition& svd = calibration.decomposition;
        for (const std::vector<double>* values :
             {&calibration.interaction.values, &svd.values, &svd.u.values, &svd.v.values,
              &calibration.idealValues}) {
            for (const double value : *values) {
                numbers.add(value);
            }
        }
        for (const std::int32_t modes : {c.lenslets, c.lenslets / 2}) {
            for (const double value : calibration.reconstructor(modes).values) {
                numbers.add(value);
            }
            numbers.add(calibration.noiseTrace(modes));
        }
        const std::string label = "calibration N=" + std::to_string(c.lenslets) +
                                  " P=" + std::to_string(c.noise) +
                                  " misregistration=" + std::to_string(c.misregistration) +
                                  " push=" + std::to_string(c.push) + (c.photons ? " photons" : "");
        addLine(out, label, numbers.value());
        addLine(out, label + " step 3",
                tools::frameDigest(*sensor::FrameMaker().calibrationFrame(request, 3)));
    }
}

// Every case of the committed golden table, all wavefront modes included.
void addGoldenFrames(Lines& out, const tools::GoldenTable& table) {
    for (const tools::GoldenCase& golden : table.cases) {
        const auto parsed = tools::parseFrameCase(golden.request);
        if (parsed) {
            sensor::FrameMaker maker;
            addLine(out, "golden " + golden.request, tools::frameDigest(maker.make(*parsed)));
        } else {
            out.push_back("golden " + golden.request + " unreadable");
        }
    }
}

std::optional<tools::GoldenTable> goldenTable() {
    auto table = tools::readGoldenTable(OMBRIX_GOLDEN_FRAMES);
    if (!table) {
        std::fprintf(stderr, "frame_digest: cannot read %s\n", OMBRIX_GOLDEN_FRAMES);
    }
    return table;
}

// The expected pictures the golden test diffs a mismatch against (its
// OMBRIX_GOLDEN_EXPECTED): each case's frame as <caseFileStem>.ppm in `folder`.
int writeGoldenImages(const std::string& folder) {
    const auto table = goldenTable();
    if (!table) {
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const tools::GoldenCase& golden : table->cases) {
        const auto parsed = tools::parseFrameCase(golden.request);
        if (!parsed) {
            std::fprintf(stderr, "frame_digest: unreadable case: %s\n", golden.request.c_str());
            return 1;
        }
        const std::string path =
            (std::filesystem::path(folder) / (tools::caseFileStem(golden.request) + ".ppm"))
                .string();
        sensor::FrameMaker maker;
        if (!tools::writePpm(path, tools::frameRaster(maker.make(*parsed)))) {
            std::fprintf(stderr, "frame_digest: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d pictures in %s\n", written, folder.c_str());
    return 0;
}

Lines allLines() {
    Lines out;
    const auto table = goldenTable();
    addMachine(out);
    addRowsAtLastLine(out);
    addNumbers(out);
    addRandomFrames(out);
    addExplicitFrames(out);
    addCalibrations(out);
    if (table) {
        addGoldenFrames(out, *table);
    } else {
        out.push_back("golden table unreadable");
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--compare") {
        return tools::compareDigests(argv[2], allLines());
    }
    if (argc == 3 && std::string_view(argv[1]) == "--images") {
        return writeGoldenImages(argv[2]);
    }
    if (argc != 1) {
        std::fputs("usage: frame_digest [--compare FILE | --images DIR]\n", stderr);
        return 2;
    }
    for (const std::string& line : allLines()) {
        std::puts(line.c_str());
    }
    return 0;
}
