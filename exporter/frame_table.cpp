#include "exporter/frame_table.h"

#include <sstream>

namespace exporter {

std::string frameTable(const std::vector<sensor::LensletNumbers>& lenslets) {
    std::ostringstream out;
    out << "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
           "segment_start_x,segment_start_y,segment_end_x,segment_end_y\n";
    for (const sensor::LensletNumbers& l : lenslets) {
        out << l.index << ',' << l.rows.top << ',' << l.rows.bottom << ',' << l.rows.centre << ','
            << l.displacement << ',' << (l.step ? std::to_string(l.step->size) : "") << ','
            << (l.step ? std::to_string(l.step->sign) : "") << ',' << l.referenceSpotY << ','
            << l.displacedSpotY << ',' << l.segment.start.x << ',' << l.segment.start.y << ','
            << l.segment.end.x << ',' << l.segment.end.y << '\n';
    }
    return out.str();
}

}  // namespace exporter
