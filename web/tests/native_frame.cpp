// The desktop's side of the browser tests, from a link's words read by the core's
// own table of settings (sensor/setting_words.h), as the page's core reads them:
//
//   web_native_frame HASH OUTPUT.ppm           the frame, drawn as every edition draws it
//   web_native_frame HASH OUTPUT.ppm --chart   the strip chart the run shows at that frame
//   web_native_frame HASH --describe LANG      the frame's sentence in LANG (fr, en, es),
//                                              as the window says it
//   web_native_frame --command HASH            the exporter's arguments for that frame,
//                                              one per line, --output last
//
// A link with a word the core does not take is refused (exit 2), so that a test's
// frame is always the one it names.
#include <cstdio>
#include <string>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "sensor/rejection.h"
#include "sensor/run.h"
#include "sensor/setting_words.h"
#include "sensor/strip_chart.h"
#include "tools/frame_image.h"

namespace {

// The page's chart field (web/core/ombrix_web.cpp).
constexpr int kChartWidth = 320;
constexpr int kChartHeight = 200;

std::optional<sensor::FrameRequest> requestOf(const char* hash) {
    const sensor::ReadWords read = sensor::readWords(sensor::linkWords(hash));
    for (const auto& [key, reason] : read.ignored) {
        std::fprintf(stderr, "web_native_frame: %s: %s\n", key.c_str(), reason.c_str());
    }
    if (!read.ignored.empty() || !read.hasSetting) {
        return std::nullopt;
    }
    return read.request;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--command") {
        const auto request = requestOf(argv[2]);
        if (!request) {
            return 2;
        }
        for (const std::string& word : sensor::commandWords(*request, "OUTPUT")) {
            std::printf("%s\n", word.c_str());
        }
        return 0;
    }
    const bool chart = argc == 4 && std::string(argv[3]) == "--chart";
    const bool describe = argc == 4 && std::string(argv[2]) == "--describe";
    const auto language = describe ? sensor::languageFromCode(argv[3]) : std::nullopt;
    if ((argc != 3 && !chart && !describe) || (describe && !language)) {
        std::fprintf(stderr,
                     "usage: web_native_frame HASH OUTPUT.ppm [--chart]\n"
                     "       web_native_frame HASH --describe fr|en|es\n"
                     "       web_native_frame --command HASH\n");
        return 2;
    }
    const auto request = requestOf(argv[1]);
    if (!request) {
        return 2;
    }
    sensor::Run run;
    run.open(*request);
    if (describe) {
        std::fputs(
            sensor::describeFrame(run.frame(), *language, sensor::measuredRejection(run.history()))
                .c_str(),
            stdout);
        return 0;
    }
    if (!chart) {
        raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
        raster::RasterCanvas canvas(raster);
        sensor::drawFrame(canvas, run.frame());
        return tools::writePpm(argv[2], raster) ? 0 : 1;
    }
    raster::Raster raster(kChartWidth, kChartHeight);
    raster::RasterCanvas canvas(raster);
    sensor::drawStripChart(canvas, run.history(), kChartWidth, kChartHeight, request->palette);
    return tools::writePpm(argv[2], raster) ? 0 : 1;
}
