#include "web/core/ombrix_web.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/description.h"
#include "sensor/detector_plot.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"
#include "sensor/rules.h"
#include "sensor/rules_json.h"
#include "sensor/strip_chart.h"

#define OMBRIX_EXPORT(name) __attribute__((export_name(#name)))

namespace {

constexpr std::int32_t kMaxLenslets = sensor::kLensletRange.high;
// The chart's field: one column step short of two pixels per frame, and narrow
// enough to sit, with its tick labels, within a phone's width.
constexpr int kChartWidth = 320;
constexpr int kChartHeight = 200;
// The detector plot: counts across, the window's rows down, as wide as the chart.
constexpr int kPlotWidth = 320;
constexpr int kPlotHeight = 160;

struct WebFrame {
    raster::Raster raster{sensor::kFieldSize, sensor::kFieldSize};
    // One maker for the page's life, so that an animation only slides the screen
    // and the next frame of a loop costs one frame.
    sensor::FrameMaker maker;
    sensor::FrameNumbers numbers;
    std::int32_t displacements[kMaxLenslets] = {};
    sensor::StripChart chart;
    raster::Raster chartRaster{kChartWidth, kChartHeight};
    sensor::ChartAxis axis;
    raster::Raster plotRaster{kPlotWidth, kPlotHeight};
    std::int32_t plotChoice = 0;  // the lenslet the plot follows; 0, the middle one
    std::optional<sensor::DetectorReading> reading;
};

WebFrame& state() {
    static WebFrame frame;
    return frame;
}

// Made once: the page reads it at start, the node tests at any time.
const std::string& rules() {
    static const std::string json = sensor::rulesJson();
    return json;
}

bool within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// The text ombrix_texts or ombrix_description made last, for ombrix_text_length.
std::string& lastText() {
    static std::string text;
    return text;
}

// Sets the last text to `make(language)`, or to nothing for an unknown language.
template <typename Make>
const char* madeText(std::int32_t language, Make make) {
    std::string& text = lastText();
    text = within(language, 0, static_cast<std::int64_t>(sensor::kLanguageRules.size()) - 1)
               ? make(static_cast<sensor::Language>(language))
               : std::string();
    return text.c_str();
}

bool validRequest(std::int32_t lenslets, std::int32_t noise, std::int32_t mode,
                  std::int32_t amplitude, std::int32_t dOverR0, std::int32_t wind,
                  std::int32_t frame, std::int32_t displacementCount) {
    return sensor::kLensletRange.contains(lenslets) && sensor::kNoiseRange.contains(noise) &&
           within(mode, 0, std::size(sensor::kModeRules) - 1) &&
           sensor::kAmplitudeRange.contains(amplitude) && sensor::kDOverR0Range.contains(dOverR0) &&
           sensor::kWindRange.contains(wind) && sensor::kFrameRange.contains(frame) &&
           (displacementCount == 0 || displacementCount == lenslets);
}

// Exaggeration 0 stands for the mode's own.
bool validLoop(std::int32_t exaggeration, std::int32_t closed, std::int32_t gain,
               std::int32_t delay, std::int32_t chart) {
    return (exaggeration == 0 || sensor::kExaggerationRange.contains(exaggeration)) &&
           within(closed, 0, 1) && sensor::kGainRange.contains(gain) &&
           gain % sensor::kGainStep == 0 && sensor::kDelayRange.contains(delay) &&
           within(chart, OMBRIX_CHART_KEEP, OMBRIX_CHART_RESTART);
}

bool validDetector(std::int32_t source, std::int32_t photons, std::int32_t readNoise,
                   std::int32_t spotFactor, std::int32_t period, std::int32_t palette) {
    return within(source, 0, std::size(sensor::kNoiseSourceNames) - 1) &&
           within(palette, 0, std::size(sensor::kPaletteNames) - 1) &&
           sensor::kPhotonRange.contains(photons) && sensor::onPhotonLadder(photons) &&
           sensor::kReadNoiseRange.contains(readNoise) &&
           sensor::kSpotFactorRange.contains(spotFactor) && sensor::kPeriodRange.contains(period);
}

// The plot of the chosen lenslet of the frame on screen; a choice past the
// frame's last lenslet becomes the last.
void drawPlot(WebFrame& web) {
    const auto lenslets = static_cast<std::int32_t>(web.numbers.lenslets.size());
    web.plotChoice = std::min(web.plotChoice, lenslets);
    const std::int32_t lenslet =
        web.plotChoice == 0 ? sensor::middleLenslet(lenslets) : web.plotChoice;
    raster::RasterCanvas canvas(web.plotRaster);
    web.reading = sensor::drawDetectorPlot(canvas, web.numbers, lenslet, kPlotWidth, kPlotHeight);
}

double reading(double sensor::DetectorReading::*field) {
    const auto& found = state().reading;
    return found ? (*found).*field : std::nan("");
}

double figure(double sensor::WavefrontFigures::*field) {
    const auto& figures = state().numbers.figures;
    return figures ? (*figures).*field : std::nan("");
}

// Past the last tick every question about one has the answer 0.
const sensor::ChartAxis::Tick* tick(std::int32_t index) {
    const auto& ticks = state().axis.ticks;
    return within(index, 0, static_cast<std::int64_t>(ticks.size()) - 1) ? &ticks[index] : nullptr;
}

bool validDisplacements(const std::int32_t* values, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (!sensor::kDisplacementRange.contains(values[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" {

OMBRIX_EXPORT(ombrix_rules) const char* ombrix_rules() {
    return rules().c_str();
}

OMBRIX_EXPORT(ombrix_rules_length) std::int32_t ombrix_rules_length() {
    return static_cast<std::int32_t>(rules().size());
}

OMBRIX_EXPORT(ombrix_texts) const char* ombrix_texts(std::int32_t language) {
    return madeText(language, sensor::textsJson);
}

OMBRIX_EXPORT(ombrix_description) const char* ombrix_description(std::int32_t language) {
    return madeText(language, [](sensor::Language known) {
        return sensor::describeFrame(state().numbers, known);
    });
}

OMBRIX_EXPORT(ombrix_text_length) std::int32_t ombrix_text_length() {
    return static_cast<std::int32_t>(lastText().size());
}

OMBRIX_EXPORT(ombrix_displacement_buffer) std::int32_t* ombrix_displacement_buffer() {
    return state().displacements;
}

OMBRIX_EXPORT(ombrix_draw)
std::int32_t ombrix_draw(std::int32_t lenslets, std::int32_t noise, std::int32_t mode,
                         std::int32_t amplitude, std::int32_t d_over_r0, std::int32_t wind,
                         std::uint32_t seed, std::int32_t frame, std::int32_t displacement_count,
                         std::int32_t exaggeration, std::int32_t loop_closed, std::int32_t gain,
                         std::int32_t delay, std::int32_t chart, std::int32_t source,
                         std::int32_t photons, std::int32_t read_noise, std::int32_t spot_factor,
                         std::int32_t period, std::int32_t palette) {
    WebFrame& web = state();
    if (!validRequest(lenslets, noise, mode, amplitude, d_over_r0, wind, frame,
                      displacement_count) ||
        !validLoop(exaggeration, loop_closed, gain, delay, chart) ||
        !validDetector(source, photons, read_noise, spot_factor, period, palette) ||
        !validDisplacements(web.displacements, displacement_count)) {
        return 0;
    }
    sensor::FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = noise;
    // The page's wind moves the turbulence only; a sinusoid keeps its own (still).
    const sensor::ModeRule& rule = sensor::kModeRules[mode];
    request.wavefront = {rule.mode, amplitude, d_over_r0,
                         rule.turbulence ? std::optional<std::int32_t>(wind) : std::nullopt,
                         period};
    request.detector = {static_cast<sensor::NoiseSource>(source), photons, read_noise, spot_factor};
    request.seed = seed;
    request.frame = frame;
    if (displacement_count > 0) {
        request.displacements.emplace(web.displacements, web.displacements + displacement_count);
    }
    if (exaggeration != 0) {
        request.exaggeration = exaggeration;
    }
    request.loop = {loop_closed == 1, gain, delay};
    request.palette = static_cast<sensor::Palette>(palette);
    web.numbers = web.maker.make(request);
    raster::RasterCanvas canvas(web.raster);
    sensor::drawFrame(canvas, web.numbers);

    if (chart == OMBRIX_CHART_RESTART) {
        web.chart.clear();
    }
    if (chart != OMBRIX_CHART_KEEP) {
        web.chart.add(web.numbers);
    }
    raster::RasterCanvas chartCanvas(web.chartRaster);
    web.axis =
        sensor::drawStripChart(chartCanvas, web.chart, kChartWidth, kChartHeight, request.palette);
    drawPlot(web);
    return 1;
}

// The raster's words are 0xFFBBGGRR, so on this little-endian machine their bytes
// already read R, G, B, A = 255: the page shows them without copying.
OMBRIX_EXPORT(ombrix_pixels) const std::uint8_t* ombrix_pixels() {
    return reinterpret_cast<const std::uint8_t*>(state().raster.words());
}

OMBRIX_EXPORT(ombrix_width) std::int32_t ombrix_width() {
    return state().raster.width();
}

OMBRIX_EXPORT(ombrix_height) std::int32_t ombrix_height() {
    return state().raster.height();
}

OMBRIX_EXPORT(ombrix_lenslet_count) std::int32_t ombrix_lenslet_count() {
    return static_cast<std::int32_t>(state().numbers.lenslets.size());
}

OMBRIX_EXPORT(ombrix_displacement) std::int32_t ombrix_displacement(std::int32_t lenslet) {
    const auto& lenslets = state().numbers.lenslets;
    if (!within(lenslet, 1, static_cast<std::int64_t>(lenslets.size()))) {
        return 0;
    }
    return lenslets[lenslet - 1].displacement;
}

OMBRIX_EXPORT(ombrix_exaggeration) std::int32_t ombrix_exaggeration() {
    return state().numbers.exaggeration;
}

OMBRIX_EXPORT(ombrix_rms_error) double ombrix_rms_error() {
    return figure(&sensor::WavefrontFigures::errorRms);
}

OMBRIX_EXPORT(ombrix_incoming_rms) double ombrix_incoming_rms() {
    return figure(&sensor::WavefrontFigures::incomingRms);
}

OMBRIX_EXPORT(ombrix_residual_rms) double ombrix_residual_rms() {
    const auto& figures = state().numbers.figures;
    return figures && figures->residualRms ? *figures->residualRms : std::nan("");
}

OMBRIX_EXPORT(ombrix_strehl) double ombrix_strehl() {
    return figure(&sensor::WavefrontFigures::strehl);
}

OMBRIX_EXPORT(ombrix_strehl_marechal) double ombrix_strehl_marechal() {
    return figure(&sensor::WavefrontFigures::strehlMarechal);
}

OMBRIX_EXPORT(ombrix_clamped) std::int32_t ombrix_clamped() {
    const auto& mirror = state().numbers.mirror;
    return mirror ? mirror->clamped : 0;
}

OMBRIX_EXPORT(ombrix_out_of_window) std::int32_t ombrix_out_of_window() {
    return state().numbers.outOfWindow;
}

OMBRIX_EXPORT(ombrix_photons_per_lenslet) double ombrix_photons_per_lenslet() {
    return state().numbers.photonsPerLenslet.value_or(std::nan(""));
}

OMBRIX_EXPORT(ombrix_chart_pixels) const std::uint8_t* ombrix_chart_pixels() {
    return reinterpret_cast<const std::uint8_t*>(state().chartRaster.words());
}

OMBRIX_EXPORT(ombrix_chart_width) std::int32_t ombrix_chart_width() {
    return state().chartRaster.width();
}

OMBRIX_EXPORT(ombrix_chart_height) std::int32_t ombrix_chart_height() {
    return state().chartRaster.height();
}

OMBRIX_EXPORT(ombrix_chart_length) std::int32_t ombrix_chart_length() {
    return static_cast<std::int32_t>(sensor::StripChart::kLength);
}

OMBRIX_EXPORT(ombrix_chart_top) double ombrix_chart_top() {
    return state().axis.top;
}

OMBRIX_EXPORT(ombrix_chart_tick_count) std::int32_t ombrix_chart_tick_count() {
    return static_cast<std::int32_t>(state().axis.ticks.size());
}

OMBRIX_EXPORT(ombrix_chart_tick_value) double ombrix_chart_tick_value(std::int32_t index) {
    const auto* found = tick(index);
    return found ? found->value : 0.0;
}

OMBRIX_EXPORT(ombrix_chart_tick_row) std::int32_t ombrix_chart_tick_row(std::int32_t index) {
    const auto* found = tick(index);
    return found ? found->row : 0;
}

OMBRIX_EXPORT(ombrix_detector_plot) std::int32_t ombrix_detector_plot(std::int32_t lenslet) {
    WebFrame& web = state();
    web.plotChoice = std::max(lenslet, 0);
    drawPlot(web);
    return ombrix_plot_lenslet();
}

OMBRIX_EXPORT(ombrix_plot_pixels) const std::uint8_t* ombrix_plot_pixels() {
    return reinterpret_cast<const std::uint8_t*>(state().plotRaster.words());
}

OMBRIX_EXPORT(ombrix_plot_width) std::int32_t ombrix_plot_width() {
    return state().plotRaster.width();
}

OMBRIX_EXPORT(ombrix_plot_height) std::int32_t ombrix_plot_height() {
    return state().plotRaster.height();
}

OMBRIX_EXPORT(ombrix_plot_lenslet) std::int32_t ombrix_plot_lenslet() {
    const auto& found = state().reading;
    return found ? found->lenslet : 0;
}

OMBRIX_EXPORT(ombrix_plot_photons) double ombrix_plot_photons() {
    const auto& found = state().reading;
    return found ? static_cast<double>(found->photons) : std::nan("");
}

OMBRIX_EXPORT(ombrix_plot_expected_photons) double ombrix_plot_expected_photons() {
    return reading(&sensor::DetectorReading::expectedPhotons);
}

OMBRIX_EXPORT(ombrix_plot_true_displacement) double ombrix_plot_true_displacement() {
    return reading(&sensor::DetectorReading::trueDisplacement);
}

OMBRIX_EXPORT(ombrix_plot_centroid) double ombrix_plot_centroid() {
    return reading(&sensor::DetectorReading::centroid);
}

OMBRIX_EXPORT(ombrix_plot_error) double ombrix_plot_error() {
    const auto& found = state().reading;
    return found ? found->error() : std::nan("");
}

OMBRIX_EXPORT(ombrix_plot_counts_bottom) double ombrix_plot_counts_bottom() {
    return reading(&sensor::DetectorReading::countsBottom);
}

OMBRIX_EXPORT(ombrix_plot_counts_top) double ombrix_plot_counts_top() {
    return reading(&sensor::DetectorReading::countsTop);
}

}  // extern "C"
