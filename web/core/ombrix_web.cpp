#include "web/core/ombrix_web.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/calibration.h"
#include "sensor/calibration_plot.h"
#include "sensor/description.h"
#include "sensor/detector_plot.h"
#include "sensor/frame.h"
#include "sensor/number_text.h"
#include "sensor/rejection.h"
#include "sensor/rules.h"
#include "sensor/rules_json.h"
#include "sensor/run.h"
#include "sensor/setting_words.h"
#include "sensor/strip_chart.h"
#include "web/core/json_text.h"

// Exported from the WebAssembly module; natively (the benchmark's side) plain functions.
#ifdef __wasm__
#define OMBRIX_EXPORT(name) __attribute__((export_name(#name)))
#else
#define OMBRIX_EXPORT(name)
#endif

namespace {

using Words = std::vector<std::pair<std::string, std::string>>;

// The pictures' fields. The chart: one column step short of two pixels per frame,
// and narrow enough to sit, with its tick labels, within a phone's width; the tilt
// beside it in the same columns, lower. The detector plot and the rejection plot as
// wide as the chart; the calibration's matrix and values within a panel's column.
constexpr std::array<std::array<int, 2>, 7> kImageSizes = {{
    {sensor::kFieldSize, sensor::kFieldSize},
    {320, 200},
    {320, 100},
    {320, 160},
    {320, 160},
    {195, 192},
    {195, 192},
}};

// The words the page keeps to itself.
constexpr std::string_view kLanguageKey = "lang";

// A calibration's pictures and the state's member for them, and the request they
// were drawn for, its frame and step left out: the calibration and the modes kept
// are that request's, so the pictures stand while it stays the same.
struct DrawnCalibration {
    sensor::FrameRequest request;
    std::string json;
};

struct WebState {
    sensor::Run run;
    std::vector<raster::Raster> images = [] {
        std::vector<raster::Raster> made;
        for (const auto& [width, height] : kImageSizes) {
            made.emplace_back(width, height);
        }
        return made;
    }();
    std::string input;
    std::string state;
    Words ignored;                 // of the last link opened
    std::int32_t plotChoice = 0;   // the lenslet the plot follows; 0, the middle one
    bool showCalibration = false;  // the page's calibration section is open
    // The state's members as the last action left them, each with its pictures: the
    // run's (its frame, numbers and charts), the plot's and the rejection's, so that
    // choosing another lenslet or opening the calibration redraws nothing else.
    std::string runMembers;
    std::string plotMembers;
    std::string rejectionMembers;
    std::optional<DrawnCalibration> drawnCalibration;
};

WebState& web() {
    static WebState state;
    return state;
}

// Made once: the page reads it at start, the node tests at any time.
const std::string& rules() {
    static const std::string json = sensor::rulesJson();
    return json;
}

Words inputWords(std::int32_t length) {
    const std::string& input = web().input;
    const auto size = static_cast<std::size_t>(
        std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(input.size())));
    Words words = sensor::linkWords(std::string_view(input.data(), size));
    std::erase_if(words, [](const auto& w) { return w.first == kLanguageKey; });
    return words;
}

sensor::Settings formSettings(std::int32_t lenslets, std::int32_t noise) {
    sensor::Settings settings = web().run.request().settings;
    settings.lenslets =
        std::clamp<std::int32_t>(lenslets, static_cast<std::int32_t>(sensor::kLensletRange.low),
                                 static_cast<std::int32_t>(sensor::kLensletRange.high));
    settings.noise =
        std::clamp<std::int32_t>(noise, static_cast<std::int32_t>(sensor::kNoiseRange.low),
                                 static_cast<std::int32_t>(sensor::kNoiseRange.high));
    return settings;
}

raster::Raster& image(std::int32_t which) {
    return web().images[static_cast<std::size_t>(which)];
}

// The members every state starts with: whether a frame is shown, the words a link
// had wrong, the controls as the request sets them.
void controlsMembers(JsonText& json, bool shown, const Words& ignored,
                     const sensor::FrameRequest& request) {
    json.field("shown", shown).key("ignored").open('[');
    for (const auto& [key, reason] : ignored) {
        json.open('[').value(key).value(reason).close(']');
    }
    json.close(']').key("controls").raw(sensor::controlsJson(request));
}

// A picture's ticks, each its value and where it stands (`place`: its row or column).
template <typename Tick>
void ticksJson(JsonText& json, std::string_view name, const std::vector<Tick>& ticks,
               std::string_view placeName, int Tick::*place) {
    json.key(name).open('[');
    for (const Tick& tick : ticks) {
        json.open('{').field("value", tick.value).field(placeName, tick.*place).close('}');
    }
    json.close(']');
}

void axisJson(JsonText& json, const sensor::ChartAxis& axis) {
    json.field("top", axis.top);
    ticksJson(json, "ticks", axis.ticks, "row", &sensor::ChartAxis::Tick::row);
}

void numbersJson(JsonText& json, const sensor::FrameNumbers& frame) {
    json.key("numbers").open('{').key("displacements").open('[');
    for (const sensor::LensletNumbers& l : frame.lenslets) {
        json.value(l.displacement);
    }
    json.close(']').field("exaggeration", frame.exaggeration);
    const auto& f = frame.figures;
    const auto figure = [&](double sensor::WavefrontFigures::*field) {
        return f ? std::optional<double>((*f).*field) : std::nullopt;
    };
    constexpr std::array<std::optional<std::string_view>, 3> kWorse = {std::nullopt, "chain",
                                                                       "residual"};
    json.field("rmsError", figure(&sensor::WavefrontFigures::errorRms))
        .field("incomingRms", figure(&sensor::WavefrontFigures::incomingRms))
        .field("residualRms", f ? f->residualRms : std::nullopt)
        .field("strehl", figure(&sensor::WavefrontFigures::strehl))
        .field("strehlMarechal", figure(&sensor::WavefrontFigures::strehlMarechal))
        .field("tilt", figure(&sensor::WavefrontFigures::tilt))
        .field("clamped", frame.mirror ? frame.mirror->clamped : 0)
        .field("outOfWindow", frame.outOfWindow)
        .field("photonsPerLenslet", frame.photonsPerLenslet)
        .field("worse", kWorse[static_cast<std::size_t>(sensor::worseThanNone(frame))])
        .close('}');
}

// The run's members: its frame's picture, request, numbers and charts drawn; without
// a frame only the controls.
std::string runJson() {
    WebState& w = web();
    const sensor::FrameRequest& request = w.run.request();
    JsonText json;
    controlsMembers(json, w.run.shown(), w.ignored, request);
    if (!w.run.shown()) {
        return json.text();
    }
    const sensor::FrameNumbers& frame = w.run.frame();
    raster::RasterCanvas canvas(image(OMBRIX_IMAGE_FRAME));
    sensor::drawFrame(canvas, frame);

    std::vector<std::string> command = {"ombrix-frame"};
    for (std::string& word : sensor::commandWords(request, "ombrix.png")) {
        command.push_back(std::move(word));
    }
    json.field("link", sensor::linkOf(request))
        .field("command", sensor::shellLine(command))
        .field("frame", request.frame)
        .field("seed", static_cast<std::int64_t>(request.seed))
        .field("lenslets", request.settings.lenslets)
        .field("mode", sensor::modeName(request.wavefront.mode))
        .field("calibrationStep", request.calibrationStep)
        .field("calibrationSteps", sensor::calibrationStepCount(request.settings.lenslets));
    numbersJson(json, frame);

    const sensor::StripChart& history = w.run.history();
    const auto [cw, ch] = kImageSizes[OMBRIX_IMAGE_CHART];
    raster::RasterCanvas chart(image(OMBRIX_IMAGE_CHART));
    json.key("chart").open('{');
    axisJson(json, sensor::drawStripChart(chart, history, cw, ch, request.palette));
    json.field("length", static_cast<std::int64_t>(sensor::StripChart::kLength))
        .field("first", history.points().empty() ? request.frame : history.points().front().frame)
        .field("count", static_cast<std::int64_t>(history.points().size()))
        .close('}');
    const auto [tw, th] = kImageSizes[OMBRIX_IMAGE_TILT];
    raster::RasterCanvas tilt(image(OMBRIX_IMAGE_TILT));
    json.key("tiltChart").open('{');
    axisJson(json, sensor::drawTiltChart(tilt, history, tw, th, request.palette));
    json.close('}');
    return json.text();
}

// The detector plot of the lenslet chosen, with its reading: the photons, and where
// the spot is, in picture px as the picture and the exporter's table give it, with
// the phase error it makes.
std::string plotJson() {
    WebState& w = web();
    const sensor::FrameNumbers& frame = w.run.frame();
    const auto lenslets = static_cast<std::int32_t>(frame.lenslets.size());
    w.plotChoice = std::min(w.plotChoice, lenslets);
    const std::int32_t lenslet = w.plotChoice == 0 ? sensor::middleLenslet(lenslets) : w.plotChoice;
    const auto [pw, ph] = kImageSizes[OMBRIX_IMAGE_PLOT];
    raster::RasterCanvas plot(image(OMBRIX_IMAGE_PLOT));
    const std::optional<sensor::DetectorReading> reading =
        sensor::drawDetectorPlot(plot, frame, lenslet, pw, ph);
    JsonText json;
    json.key("plot");
    if (!reading) {
        json.null();
        return json.text();
    }
    const sensor::LensletNumbers& l =
        frame.lenslets[static_cast<std::size_t>(reading->lenslet - 1)];
    const double centroid = l.detection->displacement;
    const double truth = *l.trueDisplacement;
    json.open('{')
        .field("lenslet", reading->lenslet)
        .field("photons", reading->photons)
        .field("expectedPhotons", reading->expectedPhotons)
        .field("trueDisplacement", truth)
        .field("centroid", centroid)
        .field("error", centroid - truth)
        .field("phaseError", reading->phaseError())
        .field("countsBottom", reading->countsBottom)
        .field("countsTop", reading->countsTop)
        .close('}');
    return json.text();
}

// The loop's frequency response, with the loop closed: the theory's curve, and for a
// drifting sinusoid its frequency and what the recent frames left of it.
std::string rejectionJson() {
    const sensor::Run& run = web().run;
    const sensor::FrameNumbers& frame = run.frame();
    JsonText json;
    json.key("rejection");
    if (!frame.loop) {
        json.null();
        return json.text();
    }
    const std::optional<double> frequency = sensor::disturbanceFrequency(frame.wavefront);
    const bool drifting = frequency && sensor::windOf(frame.wavefront) > 0;
    const std::optional<double> measured =
        drifting ? sensor::measuredRejection(run.history()) : std::nullopt;
    std::optional<sensor::RejectionPoint> point;
    if (drifting && measured) {
        point = sensor::RejectionPoint{*frequency, *measured};
    }
    raster::RasterCanvas canvas(image(OMBRIX_IMAGE_REJECTION));
    const auto [width, height] = kImageSizes[OMBRIX_IMAGE_REJECTION];
    const sensor::RejectionAxes axes =
        sensor::drawRejectionPlot(canvas, *frame.loop, point, width, height);
    json.open('{')
        .field("frequency", drifting ? frequency : std::nullopt)
        .field("theory",
               drifting ? std::optional(sensor::rejection(*frequency, *frame.loop)) : std::nullopt)
        .field("measured", measured)
        .field("unity", sensor::unityFrequency(*frame.loop))
        .field("top", axes.top);
    ticksJson(json, "rejectionTicks", axes.rejectionTicks, "position",
              &sensor::RejectionAxes::Tick::position);
    ticksJson(json, "frequencyTicks", axes.frequencyTicks, "position",
              &sensor::RejectionAxes::Tick::position);
    json.close('}');
    return json.text();
}

// The calibration's pictures while its section is open in a mode with a mirror,
// drawn again only for a request that differs in more than its frame and step.
std::string calibrationJson() {
    WebState& w = web();
    const sensor::FrameRequest& request = w.run.request();
    if (!w.showCalibration || !sensor::modeRule(request.wavefront.mode).wavefront) {
        JsonText json;
        json.key("calibration").null();
        return json.text();
    }
    sensor::FrameRequest drawnFor = request;
    drawnFor.frame = 0;
    drawnFor.calibrationStep.reset();
    if (w.drawnCalibration && w.drawnCalibration->request == drawnFor) {
        return w.drawnCalibration->json;
    }
    const sensor::Calibration& calibration = w.run.calibration();
    const auto [mw, mh] = kImageSizes[OMBRIX_IMAGE_MATRIX];
    raster::RasterCanvas matrix(image(OMBRIX_IMAGE_MATRIX));
    const double scale = sensor::drawInteractionMatrix(matrix, calibration, mw, mh);
    const auto [vw, vh] = kImageSizes[OMBRIX_IMAGE_VALUES];
    raster::RasterCanvas values(image(OMBRIX_IMAGE_VALUES));
    const std::int32_t modes = request.calibration.reconstructor == sensor::Reconstructor::Measured
                                   ? std::min(request.calibration.modes, request.settings.lenslets)
                                   : request.settings.lenslets;
    const sensor::SingularAxis axis =
        sensor::drawSingularValues(values, calibration, modes, vw, vh);
    JsonText json;
    json.key("calibration").open('{').key("values").open('[');
    for (const double v : calibration.decomposition.values) {
        json.value(v);
    }
    json.close(']').key("ideal").open('[');
    for (const double v : calibration.idealValues) {
        json.value(v);
    }
    json.close(']')
        .field("condition", calibration.conditionNumber())
        .field("noiseTrace", calibration.noiseTrace(modes))
        .field("modes", modes)
        .field("push", calibration.push)
        .field("scale", scale)
        .field("lowestDecade", axis.lowestDecade)
        .field("highestDecade", axis.highestDecade);
    ticksJson(json, "ticks", axis.ticks, "row", &sensor::SingularAxis::Tick::row);
    json.close('}');
    w.drawnCalibration = DrawnCalibration{std::move(drawnFor), json.text()};
    return json.text();
}

// The text ombrix_texts or ombrix_description made last, for ombrix_text_length.
std::string& lastText() {
    static std::string text;
    return text;
}

// Sets the last text to `make(language)`, or to nothing for an unknown language.
template <typename Make>
const char* madeText(std::int32_t language, Make make) {
    const bool known =
        language >= 0 && language < static_cast<std::int32_t>(sensor::kLanguageRules.size());
    lastText() = known ? make(static_cast<sensor::Language>(language)) : std::string();
    return lastText().c_str();
}

// The state, from the members the last actions left and the calibration's.
void writeState() {
    WebState& w = web();
    JsonText json;
    json.open('{').raw(w.runMembers);
    if (w.run.shown()) {
        json.raw(w.plotMembers).raw(w.rejectionMembers).raw(calibrationJson());
    }
    w.state = json.close('}').text();
}

// Every picture and the state after an action that may have moved the run.
void showRun() {
    WebState& w = web();
    w.runMembers = runJson();
    if (w.run.shown()) {
        w.plotMembers = plotJson();
        w.rejectionMembers = rejectionJson();
    }
    writeState();
}

}  // namespace

extern "C" {

OMBRIX_EXPORT(ombrix_rules) const char* ombrix_rules() {
    return rules().c_str();
}

// The length in bytes, without the terminating null.
OMBRIX_EXPORT(ombrix_rules_length) std::int32_t ombrix_rules_length() {
    return static_cast<std::int32_t>(rules().size());
}

OMBRIX_EXPORT(ombrix_texts) const char* ombrix_texts(std::int32_t language) {
    return madeText(language, sensor::textsJson);
}

OMBRIX_EXPORT(ombrix_description) const char* ombrix_description(std::int32_t language) {
    return madeText(language, [](sensor::Language known) {
        const sensor::Run& run = web().run;
        return run.shown() ? sensor::describeFrame(run.frame(), known,
                                                   sensor::measuredRejection(run.history()))
                           : std::string();
    });
}

OMBRIX_EXPORT(ombrix_number)
const char* ombrix_number(double value, std::int32_t decimals, std::int32_t fixed,
                          std::int32_t language) {
    // A handful of decimals is all any text shows; more would only make long texts.
    const int shown = std::clamp(decimals, 0, 6);
    return madeText(language, [&](sensor::Language known) {
        return fixed ? sensor::decimalText(value, shown, known)
                     : sensor::shortText(value, shown, known);
    });
}

OMBRIX_EXPORT(ombrix_text_length) std::int32_t ombrix_text_length() {
    return static_cast<std::int32_t>(lastText().size());
}

OMBRIX_EXPORT(ombrix_input) char* ombrix_input(std::int32_t size) {
    web().input.assign(static_cast<std::size_t>(std::max<std::int32_t>(size, 0)), '\0');
    return web().input.data();
}

OMBRIX_EXPORT(ombrix_open) std::int32_t ombrix_open(std::int32_t length, std::uint32_t fresh) {
    WebState& w = web();
    sensor::ReadWords read = sensor::readWords(inputWords(length));
    w.ignored = read.ignored;
    if (!read.hasSetting) {
        w.run = sensor::Run();  // no frame: the page starts again, every setting at its start
        showRun();
        return 0;
    }
    if (!read.seedGiven) {
        read.request.seed = fresh;
    }
    w.run.open(read.request);
    showRun();
    return 1;
}

OMBRIX_EXPORT(ombrix_read) void ombrix_read(std::int32_t length) {
    const sensor::ReadWords read = sensor::readWords(inputWords(length));
    JsonText json;
    json.open('{');
    controlsMembers(json, false, read.ignored, read.request);
    web().state = json.close('}').text();
}

OMBRIX_EXPORT(ombrix_next)
void ombrix_next(std::int32_t lenslets, std::int32_t noise, std::uint32_t fresh) {
    web().run.next(formSettings(lenslets, noise), [fresh] { return fresh; });
    showRun();
}

OMBRIX_EXPORT(ombrix_change) void ombrix_change(std::int32_t length) {
    WebState& w = web();
    w.run.change(sensor::readWords(inputWords(length), w.run.request()).request);
    showRun();
}

OMBRIX_EXPORT(ombrix_flat_mirror)
void ombrix_flat_mirror(std::int32_t lenslets, std::int32_t noise, std::uint32_t fresh) {
    web().run.flatMirror(formSettings(lenslets, noise), [fresh] { return fresh; });
    showRun();
}

OMBRIX_EXPORT(ombrix_new_screen)
void ombrix_new_screen(std::int32_t lenslets, std::int32_t noise, std::uint32_t fresh) {
    web().run.newScreen(formSettings(lenslets, noise), fresh);
    showRun();
}

OMBRIX_EXPORT(ombrix_calibrate) void ombrix_calibrate() {
    web().run.calibrate();
    showRun();
}

OMBRIX_EXPORT(ombrix_warm) void ombrix_warm(std::int32_t length, std::int32_t frame) {
    sensor::FrameRequest request = sensor::readWords(inputWords(length)).request;
    request.frame = std::clamp<std::int64_t>(frame, 0, request.frame);
    request.calibrationStep.reset();
    web().run.maker().make(request);
}

OMBRIX_EXPORT(ombrix_frames_to_open) std::int32_t ombrix_frames_to_open(std::int32_t length) {
    const sensor::FrameRequest request = sensor::readWords(inputWords(length)).request;
    return static_cast<std::int32_t>(web().run.maker().framesToMake(request));
}

// Only the plot changes, or only whether the calibration's pictures are drawn: the
// rest of a frame on screen stands. (Without a frame, there is nothing else to draw.)
OMBRIX_EXPORT(ombrix_plot_lenslet) void ombrix_plot_lenslet(std::int32_t lenslet) {
    WebState& w = web();
    w.plotChoice = std::max(lenslet, 0);
    if (w.run.shown()) {
        w.plotMembers = plotJson();
        writeState();
    } else {
        showRun();
    }
}

OMBRIX_EXPORT(ombrix_show_calibration) void ombrix_show_calibration(std::int32_t shown) {
    WebState& w = web();
    w.showCalibration = shown != 0;
    if (w.run.shown()) {
        writeState();
    } else {
        showRun();
    }
}

OMBRIX_EXPORT(ombrix_state) const char* ombrix_state() {
    return web().state.c_str();
}

OMBRIX_EXPORT(ombrix_state_length) std::int32_t ombrix_state_length() {
    return static_cast<std::int32_t>(web().state.size());
}

// The raster's words are 0xFFBBGGRR, so on this little-endian machine their bytes
// already read R, G, B, A = 255: the page shows them without copying.
OMBRIX_EXPORT(ombrix_image_pixels) const std::uint8_t* ombrix_image_pixels(std::int32_t which) {
    return which >= 0 && which < static_cast<std::int32_t>(kImageSizes.size())
               ? reinterpret_cast<const std::uint8_t*>(image(which).words())
               : nullptr;
}

OMBRIX_EXPORT(ombrix_image_width) std::int32_t ombrix_image_width(std::int32_t which) {
    return which >= 0 && which < static_cast<std::int32_t>(kImageSizes.size())
               ? image(which).width()
               : 0;
}

OMBRIX_EXPORT(ombrix_image_height) std::int32_t ombrix_image_height(std::int32_t which) {
    return which >= 0 && which < static_cast<std::int32_t>(kImageSizes.size())
               ? image(which).height()
               : 0;
}

}  // extern "C"
