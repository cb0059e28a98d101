// Draws one frame natively and writes it as a binary PPM, for the browser tests
// to compare the page's pixels with: the same FrameMaker and canvas as the
// desktop, without Qt, for builds that have no ombrix-frame.
//
// Usage: web_native_frame "MODE N P seed=S|displacements=d1,...,dN [amplitude=A]
//        [d-over-r0=X] [wind=W] [frame=K] [exaggeration=E] [loop=1 gain=G delay=L]"
//        OUTPUT.ppm [--chart WIDTH HEIGHT]
//        web_native_frame CASE --describe LANG
// G is in hundredths. With --chart the output is the strip chart of frames 0 to K,
// each added in turn as the page adds the frames it steps through. --describe
// prints the frame's sentence in language LANG (fr, en, es), as the window says it.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "sensor/strip_chart.h"
#include "tools/frame_case.h"

namespace {

// The case's loop and exaggeration options, which the frame tables do not take;
// the rest of the line is left for parseFrameCase.
std::string takeLoopOptions(const std::string& line, sensor::FrameRequest& request) {
    std::istringstream in(line);
    std::string rest;
    std::string word;
    while (in >> word) {
        const std::size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const int value = equals == std::string::npos ? 0 : std::atoi(word.c_str() + equals + 1);
        if (key == "loop") {
            request.loop.closed = value == 1;
        } else if (key == "gain") {
            request.loop.gain = value;
        } else if (key == "delay") {
            request.loop.delay = value;
        } else if (key == "exaggeration") {
            request.exaggeration = value;
        } else {
            rest += word + ' ';
        }
    }
    return rest;
}

bool writePpm(const raster::Raster& raster, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", raster.width(), raster.height());
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const raster::Color color = raster.pixel(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(color),
                                          static_cast<unsigned char>(color >> 8),
                                          static_cast<unsigned char>(color >> 16)};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool chart = argc == 6 && std::string(argv[3]) == "--chart";
    const bool describe = argc == 4 && std::string(argv[2]) == "--describe";
    const auto language = describe ? sensor::languageFromCode(argv[3]) : std::nullopt;
    if ((argc != 3 && !chart && !describe) || (describe && !language)) {
        std::fprintf(stderr,
                     "usage: web_native_frame CASE OUTPUT.ppm [--chart WIDTH HEIGHT]\n"
                     "       web_native_frame CASE --describe fr|en|es\n");
        return 2;
    }
    sensor::FrameRequest loop;
    const std::string line = takeLoopOptions(argv[1], loop);
    auto request = tools::parseFrameCase(line);
    if (!request) {
        std::fprintf(stderr, "web_native_frame: cannot read the case \"%s\"\n", argv[1]);
        return 2;
    }
    request->loop = loop.loop;
    request->exaggeration = loop.exaggeration;
    sensor::FrameMaker maker;
    if (describe) {
        std::fputs(sensor::describeFrame(maker.make(*request), *language).c_str(), stdout);
        return 0;
    }
    if (!chart) {
        raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
        raster::RasterCanvas canvas(raster);
        sensor::drawFrame(canvas, maker.make(*request));
        return writePpm(raster, argv[2]) ? 0 : 1;
    }
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    sensor::StripChart strip;
    const std::int64_t last = request->frame;
    for (request->frame = 0; request->frame <= last; ++request->frame) {
        strip.add(maker.make(*request));
    }
    raster::Raster raster(width, height);
    raster::RasterCanvas canvas(raster);
    sensor::drawStripChart(canvas, strip, width, height);
    return writePpm(raster, argv[2]) ? 0 : 1;
}
