// Draws one frame natively and writes it as a binary PPM, for the browser tests
// to compare the page's pixels with: the same FrameMaker and canvas as the
// desktop, without Qt, for builds that have no ombrix-frame.
//
// Usage: web_native_frame "MODE N P seed=S|displacements=d1,...,dN [amplitude=A]
//        [d-over-r0=X] [wind=W] [frame=K]" OUTPUT.ppm
#include <cstdio>
#include <string>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "tools/frame_case.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_native_frame CASE OUTPUT.ppm\n");
        return 2;
    }
    const auto request = tools::parseFrameCase(argv[1]);
    if (!request) {
        std::fprintf(stderr, "web_native_frame: cannot read the case \"%s\"\n", argv[1]);
        return 2;
    }
    sensor::FrameMaker maker;
    raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, maker.make(*request));

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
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
    return std::fclose(out) == 0 ? 0 : 1;
}
