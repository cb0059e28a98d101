/*
 * Formats a frame's per-lenslet numbers as CSV text, one row for each lenslet in the order given.
 * Optional values that are absent mostly leave an empty cell, so each row keeps the header's 21
 * columns.
 */
#include "exporter/frame_table.h"

#include <sstream>

#include "exporter/plain_number.h"

namespace exporter {

std::string twoDecimals(double value) {
    return plainNumber(value, std::chars_format::fixed, 2);
}

std::string frameTable(const std::vector<sensor::LensletNumbers>& lenslets) {
    std::ostringstream out;
    // These names must stay in the order of the values streamed below; nothing checks one against
    // the other.
    out << "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
           "segment_start_x,segment_start_y,segment_end_x,segment_end_y,"
           "slope_displacement,wavefront_x,rebuilt_x,mirror_x,true_displacement,centroid,"
           "in_window,photons\n";
    for (const sensor::LensletNumbers& l : lenslets) {
        // v and g come from the same step, so they are filled or empty together. rebuilt_x is
        // never empty: without a rebuilt value it repeats segment_end_x.
        out << l.index << ',' << l.rows.top << ',' << l.rows.bottom << ',' << l.rows.centre << ','
            << l.displacement << ',' << (l.step ? std::to_string(l.step->size) : "") << ','
            << (l.step ? std::to_string(l.step->sign) : "") << ',' << l.referenceSpotY << ','
            << l.displacedSpotY << ',' << l.segment.start.x << ',' << l.segment.start.y << ','
            << l.segment.end.x << ',' << l.segment.end.y << ','
            << (l.slopeDisplacement ? std::to_string(*l.slopeDisplacement) : "") << ','
            << (l.wavefrontX ? twoDecimals(*l.wavefrontX) : "") << ','
            << l.rebuiltX.value_or(l.segment.end.x) << ','
            << (l.mirrorX ? twoDecimals(*l.mirrorX) : "") << ','
            << (l.trueDisplacement ? twoDecimals(*l.trueDisplacement) : "") << ','
            << (l.detection ? twoDecimals(l.detection->displacement) : "") << ','
            << (l.inWindow ? (*l.inWindow ? "1" : "0") : "") << ','
            << (l.detection ? std::to_string(l.detection->photons) : "") << '\n';
    }
    return out.str();
}

}  // namespace exporter
