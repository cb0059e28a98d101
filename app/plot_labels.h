#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "raster/color.h"

class QLabel;
class QWidget;

namespace app {

// The texts around the core's plots: their axes' numbers, placed beside the rows or
// columns the core drew them at, and their legends on the plot's own field.

// Room for a vertical axis's numbers at a plot's left, and the height of a line of
// an axis's text.
inline constexpr int kTickWidth = 40;
inline constexpr int kTitleHeight = 16;

// "#rrggbb" of a raster colour (0x00BBGGRR).
QString cssColour(raster::Color c);

// The fewest decimals that write every value exactly (0,05 needs two, 5 none).
int fewestDecimals(const std::vector<double>& values);

// One number of an axis and where its label goes, in its group's coordinates.
struct PlacedText {
    QString text;
    QRect place;
};

// `labels` show `texts`, one each, at their places in `group`: labels named `name`
// are made there as more are needed, and those left over are hidden.
void placeTexts(QWidget* group, std::vector<QLabel*>& labels, const char* name,
                Qt::Alignment alignment, const std::vector<PlacedText>& texts);

// A vertical axis's number centred on pixel row `row` of a plot whose top is `top`
// in the group, right-aligned before the plot.
QRect tickAtRow(int top, int row);

// A legend's line on the plot's field, in the colour the plot draws what it names.
void colourLegend(QLabel* label, raster::Color field, raster::Color colour, int padding);

}  // namespace app
