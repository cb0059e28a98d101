/*
 * Builds one frame from three given displacements and compares its whole table as text, so a moved
 * column or changed number format fails.
 */
#include "exporter/frame_table.h"

#include <gtest/gtest.h>

namespace exporter {
namespace {

TEST(ExporterTable, OneRowPerLensletWithTheFrameNumbers) {
    sensor::FrameRequest request;
    // Each displaced spot is its reference plus d: 80 + 19 = 99, 240 - 20 = 220, 400 + 0 = 400.
    request.displacements = std::vector<std::int32_t>{19, -20, 0};
    EXPECT_EQ(frameTable(sensor::FrameMaker().make(request).lenslets),
              "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
              "segment_start_x,segment_start_y,segment_end_x,segment_end_y,"
              "slope_displacement,wavefront_x,rebuilt_x,mirror_x,true_displacement,centroid,"
              "in_window,photons\n"
              "1,0,160,80,19,8,-1,80,99,42,0,34,160,,,34,,,,,\n"
              "2,160,320,240,-20,8,1,240,220,34,160,50,320,,,50,,,,,\n"
              "3,320,480,400,0,0,-1,400,400,50,320,50,480,,,50,,,,,\n");
}

}  // namespace
}  // namespace exporter
