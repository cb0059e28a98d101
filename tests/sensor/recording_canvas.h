/*
 * Turns each drawing call into one string, so that a test can compare a whole drawing with a list
 * of expected lines. Each override builds its text through one of the two add overloads, with
 * colours going through name first. The strings collect in calls and are not cleared here, so a
 * reused canvas keeps its earlier lines.
 */
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "raster/canvas.h"
#include "raster/color.h"

namespace sensor {

// A canvas that draws nothing and keeps one line of text per call, for checking a
// frame's exact calls and their order.
class RecordingCanvas final : public raster::Canvas {
public:
    std::vector<std::string> calls;

    void setPenColor(raster::Color color) override { add("pen " + name(color)); }
    void setBrushColor(raster::Color color) override { add("brush " + name(color)); }
    void setBrushStyleSolid() override { add("solid"); }
    void fillRect(int l, int t, int r, int b) override { add("fillRect", {l, t, r, b}); }
    void moveTo(int x, int y) override { add("moveTo", {x, y}); }
    void lineTo(int x, int y) override { add("lineTo", {x, y}); }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        add("arc", {x1, y1, x2, y2, x3, y3, x4, y4});
    }
    void ellipse(int l, int t, int r, int b) override { add("ellipse", {l, t, r, b}); }
    void floodFill(int x, int y, raster::Color border) override {
        // The border is a colour among numbers, so this line is joined by hand; the list overload
        // takes only ints.
        add("floodFill " + std::to_string(x) + " " + std::to_string(y) + " " + name(border));
    }

private:
    // The palette's names; any other colour as 0xBBGGRR, the raster's word order.
    static std::string name(raster::Color color) {
        using namespace raster;
        const std::pair<Color, const char*> names[] = {
            {clBlack, "clBlack"}, {clDarkGray, "clDarkGray"}, {clGray, "clGray"},
            {clWhite, "clWhite"}, {clAqua, "clAqua"},         {clBlue, "clBlue"},
            {clRed, "clRed"},     {clGreen, "clGreen"},       {clLime, "clLime"}};
        for (const auto& [known, text] : names) {
            if (color == known) {
                return text;
            }
        }
        // The prefix, up to eight hex digits and the terminator fit in 16. %06X pads to six
        // digits, so 0x1234 becomes 0x001234.
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
        return text;
    }
    void add(std::string call) { calls.push_back(std::move(call)); }
    // Numbers follow the name with single spaces: fillRect(0, 0, 5, 7) becomes "fillRect 0 0 5 7".
    void add(std::string name, std::initializer_list<int> args) {
        for (int arg : args) {
            name += " " + std::to_string(arg);
        }
        calls.push_back(std::move(name));
    }
};

}  // namespace sensor
