/*
 * Fills regions from a seed and compares the whole raster with a drawn result. The fill spreads to
 * side neighbours, not diagonal ones, and stops only at the border colour, whatever other colours
 * it meets. Small cases are held as before and after pictures that pass through rasterOf and
 * gridOf, while two 480 x 480 fills test long regions by counting pixels. After each fill the raw
 * words are checked too, since a picture shows only colours.
 */
#include <gtest/gtest.h>

#include <climits>

#include "grid.h"
#include "raster/raster_canvas.h"

namespace raster::test {
namespace {

// The top byte of every word must stay 0xFF. A fill that stored a bare colour with a zero top byte
// would be caught here.
bool wordsOpaque(const Raster& raster) {
    const std::uint32_t* w = raster.words();
    return std::all_of(w, w + raster.width() * raster.height(),
                       [](std::uint32_t word) { return (word >> 24) == 0xFF; });
}

struct FillCase {
    const char* name;
    // The seed may lie outside the raster, even at INT_MIN or INT_MAX, and the picture must then
    // stay unchanged.
    int x, y;
    Color border;
    Grid picture;  // each row: before, a space, after
};

// The brush is lime ('+'), the border black ('#') unless a case says otherwise.
TEST(RasterFloodFill, ScanlineFillCases) {
    // clang-format off
    const FillCase cases[] = {
        {"closed shape", 3, 2, clBlack,
         {"........ ........",
          "..####.. ..####..",
          ".#....#. .#++++#.",
          ".#....#. .#++++#.",
          "..####.. ..####..",
          "........ ........"}},
        {"other colours and the brush colour are not barriers", 1, 1, clBlack,
         {"####### #######",
          "#..r..# #+++++#",
          "#rrr+r# #+++++#",
          "#.b+..# #+++++#",
          "####### #######"}},
        {"a wall of brush colour is crossed", 0, 0, clBlack,
         {"...... ++++++",
          "++++++ ++++++",
          "...... ++++++"}},
        {"seed already brush-coloured", 1, 1, clBlack,
         {"##### #####",
          "#+..# #+++#",
          "##### #####"}},
        {"no leak through a diagonal gap", 2, 2, clBlack,
         {"...... ......",
          ".##... .##...",
          ".#.#.. .#+#..",
          "..##.. ..##..",
          "...... ......"}},
        {"diagonal walls hold from outside too: the corners stay apart", 5, 0, clBlack,
         {"..#... ..#+++",
          ".#.#.. .#.#++",
          "#...#. #...#+",
          ".#.#.. .#.#++",
          "..#... ..#+++"}},
        {"concave region reached around corners", 3, 3, clBlack,
         {"######### #########",
          "#.......# #+++++++#",
          "#.#####.# #+#####+#",
          "#.#...#.# #+#+++#+#",
          "#.#.#.#.# #+#+#+#+#",
          "#...#...# #+++#+++#",
          "######### #########"}},
        {"border is red: black is crossed, red stops", 1, 0, clRed,
         {"r...r r+++r",
          "r###r r+++r",
          "r.#.r r+++r"}},
        {"seed on the border", 1, 1, clBlack,
         {".... ....",
          ".##. .##.",
          ".... ...."}},
        {"border with a top byte matches nothing", 0, 0, 0x01000000,
         {".... ++++",
          ".##. ++++",
          ".... ++++"}},
        {"seed left of the raster", -1, 0, clBlack, {"... ...", "... ..."}},
        {"seed below the raster", 0, 2, clBlack, {"... ...", "... ..."}},
        {"seed far away", INT_MIN, INT_MAX, clBlack, {"... ...", "... ..."}},
    };
    // clang-format on
    for (const FillCase& c : cases) {
        Grid before, after;
        for (const std::string& row : c.picture) {
            // The first space splits the row, so \".##. ++++\" gives \".##.\" before and \"++++\"
            // after. Every row needs that space, and none may occur inside a picture.
            const std::size_t gap = row.find(' ');
            before.push_back(row.substr(0, gap));
            after.push_back(row.substr(gap + 1));
        }
        Raster raster = rasterOf(before);
        RasterCanvas canvas(raster);
        canvas.setBrushColor(clLime);
        canvas.floodFill(c.x, c.y, c.border);
        EXPECT_TRUE(sameGrid(gridOf(raster), after)) << c.name;
        EXPECT_TRUE(wordsOpaque(raster)) << c.name;
    }
}

// Going one call deeper per pixel could nest 230400 calls in the open field, enough to threaten
// the stack.
TEST(RasterFloodFill, LargeRegionsWithoutRecursion) {
    // An open field, then a serpentine whose single path crosses every row.
    Raster field(480, 480);
    RasterCanvas canvas(field);
    canvas.setBrushColor(clLime);
    canvas.floodFill(240, 240, clBlack);
    EXPECT_EQ(pixelsOf(field, clLime).size(), 480u * 480u);
    EXPECT_TRUE(wordsOpaque(field));

    Raster maze(480, 480);
    RasterCanvas mazeCanvas(maze);
    mazeCanvas.setBrushColor(clLime);
    for (int y = 1; y < 480; y += 2) {
        // Walls on odd rows with the gap alternating between the ends.
        const int gap = (y / 2) % 2 == 0 ? 479 : 0;
        maze.fillSpan(y, 0, 480, clBlack);
        // The gap is cut after the wall is drawn, as the span would otherwise paint over it.
        maze.setPixel(gap, y, clWhite);
    }
    mazeCanvas.floodFill(0, 0, clBlack);
    // No white left means the path was followed to its end, including the last gap in the bottom
    // row.
    EXPECT_EQ(pixelsOf(maze, clWhite).size(), 0u);
    // The 240 open even rows give 115200 pixels and the 240 wall rows one gap each, 115440 in all.
    EXPECT_EQ(pixelsOf(maze, clLime).size(), 240u * 480u + 240u);
    EXPECT_TRUE(wordsOpaque(maze));
}

}  // namespace
}  // namespace raster::test
