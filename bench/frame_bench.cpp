// One frame of the sensor picture, 480 x 480, against its floor (the clear alone)
// and against the peer a Qt developer would reach for (the same scene drawn with
// QPainter into a QImage, no antialiasing). Every frame comes from
// FrameMaker::make on a request, as in the window, the exporter and the page.
//
//   frame_bench                      Google Benchmark's table, then the ratios
//   frame_bench --dump=DIR           also writes both pictures per N as PNG files
//
// Any other --benchmark_* option (or BENCHMARK_* environment variable) is Google
// Benchmark's, honoured as it documents: with --benchmark_format=json or csv
// standard output holds that alone, and the ratios go to standard error. Unless
// told otherwise, each benchmark runs 10 times for at least 0.25 s, randomly
// interleaved with the others, and the ratios are taken between each
// benchmark's fastest run (see bench/ratio_report.h for why).
#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_frames.h"
#include "bench/picture_dump.h"
#include "bench/qpainter_frame.h"
#include "bench/ratio_report.h"
#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"
#include "sensor/rules.h"
#include "sensor/settings.h"

namespace {

using bench::frameRequest;
using sensor::kFieldSize;
using sensor::WavefrontMode;

void BM_Clear(benchmark::State& state) {
    raster::Raster raster(kFieldSize, kFieldSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        sensor::InitGraph(canvas);
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

// The random mode's frame: numbers, then drawing.
void BM_Frame(benchmark::State& state) {
    const sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Random);
    sensor::FrameMaker maker;
    raster::Raster raster(kFieldSize, kFieldSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        sensor::drawFrame(canvas, maker.make(request));
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

// The random mode's frame in the colour-blind palette: the same drawing through a
// canvas that maps each colour it is given.
void BM_PaletteFrame(benchmark::State& state) {
    sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Random);
    request.palette = sensor::Palette::ColourBlind;
    sensor::FrameMaker maker;
    raster::Raster raster(kFieldSize, kFieldSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        sensor::drawFrame(canvas, maker.make(request));
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

// The same numbers, made the same way, drawn by the peer.
void BM_QPainterFrame(benchmark::State& state) {
    const sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Random);
    sensor::FrameMaker maker;
    bench::QPainterFrame peer;
    for (auto _ : state) {
        peer.draw(maker.make(request));
        benchmark::DoNotOptimize(peer.image().constBits());
        benchmark::ClobberMemory();
    }
}

// Times the next frame of `request` again and again, as an animation makes them:
// the frame number steps on (within kFrameRange, as the window's frames do) and
// each frame is made and drawn.
void nextFrames(benchmark::State& state, sensor::FrameRequest request) {
    sensor::FrameMaker maker;
    raster::Raster raster(kFieldSize, kFieldSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        request.frame = request.frame < sensor::kFrameRange.high ? request.frame + 1 : 0;
        sensor::drawFrame(canvas, maker.make(request));
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

// A turbulence frame whose screen has drifted by the wind since the last one: the
// animation's per-tick work, true curve included.
void BM_TurbulenceFrame(benchmark::State& state) {
    nextFrames(state, frameRequest(state.range(0), WavefrontMode::Turbulence));
}

// The next frame of a closed loop on the drifting screen: one frame's numbers (the
// mirror moved once) and its drawing, mirror and actuators included.
void BM_LoopFrame(benchmark::State& state) {
    sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Turbulence);
    request.loop.closed = true;
    nextFrames(state, request);
}

// The next frame of the drifting screen read by the detector (10,000 photons, 3 e-
// read noise, the default spot and window: a perfect lenslet's spot on 16 pixels):
// the spot images, the photon and read-noise draws and the centroids on top of the
// turbulence frame's work.
void BM_PhotonFrame(benchmark::State& state) {
    sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Turbulence);
    request.detector = {sensor::NoiseSource::Photons, 10000, 3,
                        static_cast<std::int32_t>(sensor::kSpotFactorRange.initial),
                        static_cast<std::int32_t>(sensor::kWindowRange.initial)};
    nextFrames(state, request);
}

// Frame K = the end of the frame range opened afresh, as a link or the exporter
// opens it: the screen slid K times by the strongest wind (4,000,000 rows) from its
// start, and in a closed loop every earlier frame measured and the mirror moved once
// per frame.
void farFrame(benchmark::State& state, bool closed) {
    sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Turbulence);
    request.wavefront.wind = static_cast<std::int32_t>(sensor::kWindRange.high);
    request.loop.closed = closed;
    request.frame = sensor::kFrameRange.high;
    for (auto _ : state) {
        auto numbers = sensor::FrameMaker().make(request);
        benchmark::DoNotOptimize(numbers.lenslets.data());
        benchmark::ClobberMemory();
    }
}

void BM_FarFrame(benchmark::State& state) {
    farFrame(state, false);
}

void BM_FarLoopFrame(benchmark::State& state) {
    farFrame(state, true);
}

// The random mode's numbers alone.
void BM_Geometry(benchmark::State& state) {
    const sensor::FrameRequest request = frameRequest(state.range(0), WavefrontMode::Random);
    sensor::FrameMaker maker;
    for (auto _ : state) {
        auto numbers = maker.make(request);
        benchmark::DoNotOptimize(numbers.lenslets.data());
        benchmark::ClobberMemory();
    }
}

void everyLensletCount(benchmark::internal::Benchmark* b) {
    for (const std::int64_t n : bench::kLensletCounts) {
        b->Arg(n);
    }
}

void bothEnds(benchmark::internal::Benchmark* b) {
    b->Arg(sensor::kLensletRange.low)->Arg(sensor::kLensletRange.high);
}

// Each with its fastest repetition among the aggregates, as the ratios use it.
#define FRAME_BENCHMARK(function)       \
    BENCHMARK(function)                 \
        ->Unit(benchmark::kMicrosecond) \
        ->ComputeStatistics(bench::kFastestStatistic, bench::fastestOf)

FRAME_BENCHMARK(BM_Clear);
FRAME_BENCHMARK(BM_Frame)->Apply(everyLensletCount);
FRAME_BENCHMARK(BM_QPainterFrame)->Apply(everyLensletCount);
FRAME_BENCHMARK(BM_PaletteFrame)->Apply(bothEnds);
FRAME_BENCHMARK(BM_TurbulenceFrame)->Apply(bothEnds);
FRAME_BENCHMARK(BM_LoopFrame)->Apply(bothEnds);
FRAME_BENCHMARK(BM_PhotonFrame)->Apply(bothEnds);
// One iteration is a whole run of 100,000 frames, long enough to time alone.
FRAME_BENCHMARK(BM_FarFrame)->Arg(sensor::kLensletRange.high)->Iterations(1);
FRAME_BENCHMARK(BM_FarLoopFrame)->Arg(sensor::kLensletRange.high)->Iterations(1);
FRAME_BENCHMARK(BM_Geometry)->Arg(sensor::kLensletRange.high);

// Whether Google Benchmark was given this flag ("--benchmark_x") on the command
// line or as its environment variable (BENCHMARK_X).
bool given(std::string_view flag, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(flag) && (arg.size() == flag.size() || arg[flag.size()] == '=')) {
            return true;
        }
    }
    std::string variable(flag.substr(2));
    for (char& c : variable) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::getenv(variable.c_str()) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    std::string dumpDir;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with("--dump=")) {
            dumpDir = std::string(arg.substr(7));
        } else {
            args.push_back(argv[i]);
        }
    }
    // Defaults for a shared machine, each unless given.
    std::array<std::string, 3> defaults = {"--benchmark_repetitions=10",
                                           "--benchmark_enable_random_interleaving=true",
                                           "--benchmark_min_time=0.25"};
    for (std::string& flag : defaults) {
        if (!given(std::string_view(flag).substr(0, flag.find('=')), argc, argv)) {
            args.push_back(flag.data());
        }
    }
    if (!dumpDir.empty() && !bench::dumpPictures(dumpDir)) {
        std::fprintf(stderr, "frame_bench: cannot write the pictures to %s\n", dumpDir.c_str());
        return 1;
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    // Made after Initialize, which reads the flags that choose the display.
    bench::RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.print(report.stream());
    benchmark::Shutdown();
    return 0;
}
