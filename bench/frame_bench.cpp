// One frame of the sensor picture, 480 x 480, against its floor (the clear alone)
// and against the peer a Qt developer would reach for (the same scene drawn with
// QPainter into a QImage, no antialiasing). Fixed seed, so every iteration and
// every run draws the same frame.
//
//   frame_bench                      Google Benchmark's table, then the ratios
//   frame_bench --dump=DIR           also writes both pictures per N as PNG files
//
// Any other --benchmark_* option is Google Benchmark's, honoured as it documents:
// with --benchmark_format=json or csv standard output holds that alone, and the
// ratios go to standard error. Unless told otherwise,
// each benchmark runs 10 times for at least 0.25 s, randomly interleaved with
// the others (so a slow spell of a shared machine does not land on one benchmark
// only), and the ratios are taken between the medians of CPU time.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"
#include "sensor/settings.h"

namespace {

using sensor::kFieldSize;
constexpr int kSize = kFieldSize;
constexpr std::int32_t kNoise = 150;
constexpr std::uint32_t kSeed = 2024;
// As in sensor/frame.cpp.
constexpr int kSpotRadius = 5;

sensor::Settings settingsFor(std::int32_t lenslets) {
    return sensor::Settings{.lenslets = lenslets, .noise = kNoise};
}

// ---------------------------------------------------------------------------
// The peer: sensor/frame.cpp's scene, call for call, with QPainter. The numbers
// are the frame's own FrameNumbers, computed per frame as the frame engine's are. An ellipse box
// left <= x < right becomes QRect(left, top, right - left - 1, ...), since QPainter's 1-pixel
// outline covers width + 1 columns; QPainter's lines include their end point, the canvas's exclude
// it.

QColor qcolor(raster::Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRect boxRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

struct Palette {
    QColor black = qcolor(raster::clBlack);
    QColor darkGray = qcolor(raster::clDarkGray);
    QColor gray = qcolor(raster::clGray);
    QColor white = qcolor(raster::clWhite);
    QColor aqua = qcolor(raster::clAqua);
    QColor blue = qcolor(raster::clBlue);
    QColor red = qcolor(raster::clRed);
    QColor green = qcolor(raster::clGreen);
    QColor lime = qcolor(raster::clLime);
};

void qpSpot(QPainter& p, const sensor::Settings& s, int centreY, const QColor& pen,
            const QColor& brush) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawEllipse(boxRect(s.width - kSpotRadius, centreY - kSpotRadius, s.width + kSpotRadius,
                          centreY + kSpotRadius));
}

void qpainterFrame(QPainter& p, const Palette& c, const sensor::FrameNumbers& numbers) {
    const sensor::Settings& s = numbers.settings;
    const sensor::FrameGeometry& frame = numbers.geometry;
    // InitGraph
    p.fillRect(0, 0, sensor::kFieldSize, sensor::kFieldSize, c.black);
    // LimPupille
    p.setPen(c.darkGray);
    for (const std::int32_t y : numbers.gridRows) {
        p.drawLine(0, y, s.width, y);
    }
    p.setPen(c.aqua);
    p.drawLine(s.planeX, 0, s.planeX, s.height);
    // DessinLentille
    const int planeX = frame.left + frame.halfWidth;
    for (const sensor::LensletNumbers& l : numbers.lenslets) {
        // The lens: the right half of its box, outline then fill (the canvas's
        // arc and flood fill; QPainter has no flood fill, so a chord).
        const QRect lens = boxRect(frame.left, l.rows.top, frame.left + frame.width, l.rows.bottom);
        p.setPen(c.aqua);
        p.drawArc(lens, -90 * 16, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c.aqua);
        p.drawChord(lens, -90 * 16, 180 * 16);
        qpSpot(p, s, l.referenceSpotY, c.white, c.gray);

        p.setPen(c.blue);
        p.drawLine(frame.left + frame.width, l.rows.centre, s.width, l.displacedSpotY);
        p.setPen(c.red);
        p.drawLine(planeX, l.rows.top, s.width, l.displacedSpotY);
        p.drawLine(planeX, l.rows.bottom, s.width, l.displacedSpotY);
        qpSpot(p, s, l.displacedSpotY, c.lime, c.green);

        p.setPen(c.blue);
        p.drawLine(l.segment.start.x, l.segment.start.y, l.segment.end.x, l.segment.end.y);
    }
}

// The random mode's request: the path the window, the exporter and the page run.
sensor::FrameRequest randomRequest(const sensor::Settings& settings) {
    sensor::FrameRequest request;
    request.settings = settings;
    request.seed = kSeed;
    return request;
}

sensor::FrameNumbers randomFrame(const sensor::Settings& settings) {
    return sensor::FrameMaker().make(randomRequest(settings));
}

QImage peerImage() {
    return QImage(kSize, kSize, QImage::Format_RGB32);
}

void beginPeer(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// ---------------------------------------------------------------------------

void BM_Clear(benchmark::State& state) {
    raster::Raster raster(kSize, kSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        sensor::InitGraph(canvas);
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

void BM_Frame(benchmark::State& state) {
    const sensor::FrameRequest request =
        randomRequest(settingsFor(static_cast<std::int32_t>(state.range(0))));
    sensor::FrameMaker maker;
    raster::Raster raster(kSize, kSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        sensor::drawFrame(canvas, maker.make(request));
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

void BM_QPainterFrame(benchmark::State& state) {
    const sensor::Settings settings = settingsFor(static_cast<std::int32_t>(state.range(0)));
    const Palette palette;
    QImage image = peerImage();
    // One painter for the whole run, as the canvas is made once: only the drawing
    // is timed, not QPainter::begin.
    QPainter painter(&image);
    beginPeer(painter);
    for (auto _ : state) {
        qpainterFrame(painter, palette, randomFrame(settings));
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

// A turbulence frame whose screen has drifted by the wind since the last one: the
// animation's per-tick work, true curve included.
void BM_TurbulenceFrame(benchmark::State& state) {
    sensor::FrameRequest request;
    request.settings = settingsFor(static_cast<std::int32_t>(state.range(0)));
    request.wavefront.mode = sensor::WavefrontMode::Turbulence;
    request.seed = kSeed;
    sensor::FrameMaker maker;
    raster::Raster raster(kSize, kSize);
    raster::RasterCanvas canvas(raster);
    for (auto _ : state) {
        ++request.frame;
        sensor::drawFrame(canvas, maker.make(request));
        benchmark::DoNotOptimize(raster.words());
        benchmark::ClobberMemory();
    }
}

void BM_Geometry(benchmark::State& state) {
    const sensor::FrameRequest request =
        randomRequest(settingsFor(static_cast<std::int32_t>(state.range(0))));
    sensor::FrameMaker maker;
    for (auto _ : state) {
        auto numbers = maker.make(request);
        benchmark::DoNotOptimize(numbers.lenslets.data());
        benchmark::ClobberMemory();
    }
}

const std::vector<std::int64_t> kLensletCounts = {3, 7, 16, 32, 64};

BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(3)->Arg(7)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterFrame)
    ->Arg(3)
    ->Arg(7)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurbulenceFrame)->Arg(3)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Geometry)->Arg(64)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Collects each benchmark's CPU time per iteration (the median over repetitions)
// and prints the ratios the performance goals are stated in.

// Passes every report on to the display reporter that Google Benchmark's own flags
// choose (--benchmark_format, --benchmark_color, ...), keeping the CPU times.
class RatioCollector : public benchmark::BenchmarkReporter {
public:
    RatioCollector() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                samples_[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
            }
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override { display_->Finalize(); }

    // After the console table on standard output; with any other format there, the
    // ratios go to standard error so that the output stays machine-readable.
    std::ostream& ratioStream() const {
        if (dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) != nullptr) {
            return display_->GetOutputStream();
        }
        return display_->GetErrorStream();
    }

    void printRatios(std::ostream& out) const {
        const double clear = median("BM_Clear");
        char line[200];
        out << "\nMedian CPU time per frame (us) and ratios, this run:\n";
        std::snprintf(line, sizeof line, "%4s %10s %12s %12s %14s\n", "N", "frame", "QPainter",
                      "frame/clear", "frame/QPainter");
        out << line;
        for (const std::int64_t n : kLensletCounts) {
            const double frame = median("BM_Frame/" + std::to_string(n));
            const double peer = median("BM_QPainterFrame/" + std::to_string(n));
            if (frame < 0) {
                continue;
            }
            std::snprintf(line, sizeof line, "%4lld %10.2f %12.2f %12.2f %14.4f\n",
                          static_cast<long long>(n), frame, peer, clear > 0 ? frame / clear : -1,
                          peer > 0 ? frame / peer : -1);
            out << line;
        }
        if (clear > 0) {
            std::snprintf(line, sizeof line, "clear %.2f us, geometry/64 %.2f us\n", clear,
                          median("BM_Geometry/64"));
            out << line;
        }
        const double f3 = median("BM_Frame/3");
        const double f64 = median("BM_Frame/64");
        const double q3 = median("BM_QPainterFrame/3");
        const double q64 = median("BM_QPainterFrame/64");
        if (f3 > 0 && f64 > 0 && q3 > 0 && q64 > 0 && clear > 0) {
            goal(out, "Frame/64 <= 0.06 x QPainterFrame/64", f64 / q64, 0.06);
            goal(out, "Frame/3  <= 0.10 x QPainterFrame/3 ", f3 / q3, 0.10);
            goal(out, "Frame/64 <= 8 x Clear              ", f64 / clear, 8.0);
            const double t3 = median("BM_TurbulenceFrame/3");
            const double t64 = median("BM_TurbulenceFrame/64");
            if (t3 > 0 && t64 > 0) {
                goal(out, "TurbulenceFrame/3  <= 1.3 x Frame/3 ", t3 / f3, 1.3);
                goal(out, "TurbulenceFrame/64 <= 1.3 x Frame/64", t64 / f64, 1.3);
            }
            const double f7 = median("BM_Frame/7");
            if (f7 > 0) {
                // Linear: the cost beyond the clear grows at most in proportion to N.
                std::snprintf(line, sizeof line,
                              "(Frame/64 - Clear) / (Frame/7 - Clear) = %.2f (64/7 = %.2f)\n",
                              (f64 - clear) / (f7 - clear), 64.0 / 7.0);
                out << line;
            }
        }
    }

private:
    double median(const std::string& name) const {
        const auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty()) {
            return -1;
        }
        std::vector<double> v = found->second;
        std::sort(v.begin(), v.end());
        const std::size_t m = v.size() / 2;
        return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
    }

    static void goal(std::ostream& out, const char* what, double ratio, double limit) {
        char line[200];
        std::snprintf(line, sizeof line, "%s: %.4f  %s\n", what, ratio,
                      ratio <= limit ? "met" : "MISSED");
        out << line;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::map<std::string, std::vector<double>> samples_;
};

// --dump=DIR: both pictures for every N, to check by eye that the scenes match.
bool dump(const std::string& dir) {
    for (const std::int64_t n : kLensletCounts) {
        const sensor::Settings settings = settingsFor(static_cast<std::int32_t>(n));
        {
            raster::Raster raster(kSize, kSize);
            raster::RasterCanvas canvas(raster);
            sensor::drawFrame(canvas, randomFrame(settings));
            const QImage view(reinterpret_cast<const uchar*>(raster.words()), kSize, kSize,
                              kSize * 4, QImage::Format_RGBX8888);
            if (!view.save(QString::fromStdString(dir + "/frame_" + std::to_string(n) + ".png"))) {
                return false;
            }
        }
        {
            QImage image = peerImage();
            {
                QPainter painter(&image);
                beginPeer(painter);
                qpainterFrame(painter, Palette{}, randomFrame(settings));
            }
            if (!image.save(
                    QString::fromStdString(dir + "/qpainter_" + std::to_string(n) + ".png"))) {
                return false;
            }
        }
    }
    return true;
}

bool hasFlag(int argc, char** argv, std::string_view prefix) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(prefix)) {
            return true;
        }
    }
    return false;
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
    // Defaults for a shared machine, each unless given on the command line.
    std::string defaults[] = {"--benchmark_repetitions=10",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_min_time=0.25"};
    for (std::string& flag : defaults) {
        if (!hasFlag(argc, argv, flag.substr(0, flag.find('=')))) {
            args.push_back(flag.data());
        }
    }
    if (!dumpDir.empty() && !dump(dumpDir)) {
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
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(reporter.ratioStream());
    benchmark::Shutdown();
    return 0;
}
