// libFuzzer target for the raster canvas: the input is read as a sequence of
// canvas calls with arbitrary 32-bit coordinates and colours, and each call is
// made on a 480 x 480 raster and on two 7 x 5 ones that mirror windows of it.
// AddressSanitizer and UndefinedBehaviorSanitizer catch invalid accesses and
// arithmetic, libFuzzer's timeout a call that runs away. On top of that every call
// must change pixels only within its reach (raster_watch.h), clipping at a small
// raster's edges must leave the same pixels as drawing on the large one, and a
// polyline must leave the same words as its segments drawn one lineTo at a time.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "op_reader.h"
#include "raster/ellipse.h"
#include "raster/point.h"
#include "raster/raster_canvas.h"
#include "raster_watch.h"

namespace fuzz {
namespace {

using raster::Color;
using raster::Raster;
using raster::RasterCanvas;
using std::int64_t;

enum class OpKind {
    Pen,
    Brush,
    Solid,
    FillRect,
    MoveTo,
    LineTo,
    Arc,
    Ellipse,
    FloodFill,
    Polyline,
    Count
};

// A polyline has up to this many vertices: enough for segments that cross, retrace
// and take one-pixel steps, few enough that an input holds several polylines.
constexpr int kMaxVertices = 8;

struct Op {
    OpKind kind;
    int vertices;  // of a polyline
    int arg[2 * kMaxVertices];
    Color colour;
};

int argumentCount(const Op& op) {
    switch (op.kind) {
        case OpKind::FillRect:
        case OpKind::Ellipse:
            return 4;
        case OpKind::MoveTo:
        case OpKind::LineTo:
        case OpKind::FloodFill:
            return 2;
        case OpKind::Arc:
            return 8;
        case OpKind::Polyline:
            return 2 * op.vertices;
        default:
            return 0;
    }
}

// The polyline's vertices as the canvas takes them.
std::vector<raster::Point> verticesOf(const Op& op) {
    std::vector<raster::Point> points;
    for (int i = 0; i < op.vertices; ++i) {
        points.push_back({op.arg[2 * i], op.arg[2 * i + 1]});
    }
    return points;
}

std::optional<Op> readOp(OpReader& in) {
    Op op{};
    op.kind = static_cast<OpKind>(in.byte() % static_cast<int>(OpKind::Count));
    if (op.kind == OpKind::Polyline) {
        // From no vertex at all, which does nothing, to kMaxVertices.
        op.vertices = in.byte() % (kMaxVertices + 1);
    }
    for (int i = 0; i < argumentCount(op); ++i) {
        op.arg[i] = in.coordinate();
    }
    if (op.kind == OpKind::Pen || op.kind == OpKind::Brush || op.kind == OpKind::FloodFill) {
        op.colour = in.word();
    }
    if (in.exhausted()) {
        return std::nullopt;
    }
    return op;
}

std::string describe(const Op& op) {
    static const char* const kNames[] = {
        "setPenColor", "setBrushColor", "setBrushStyleSolid", "fillRect", "moveTo", "lineTo",
        "arc",         "ellipse",       "floodFill",          "polyline"};
    std::string text = kNames[static_cast<int>(op.kind)];
    text += '(';
    for (int i = 0; i < argumentCount(op); ++i) {
        // A polyline's vertices in pairs, as the test that reproduces it lists them.
        const bool pairs = op.kind == OpKind::Polyline;
        text += i == 0 ? "" : pairs && i % 2 == 0 ? "}, " : ", ";
        text += pairs && i % 2 == 0 ? "{" : "";
        text += std::to_string(op.arg[i]);
    }
    text += op.kind == OpKind::Polyline && op.vertices > 0 ? "}" : "";
    if (op.kind == OpKind::Pen || op.kind == OpKind::Brush || op.kind == OpKind::FloodFill) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%08X", static_cast<unsigned>(op.colour));
        text += (argumentCount(op) > 0 ? ", " : "") + std::string(colour);
    }
    return text + ')';
}

// The sorted half-open box of an ellipse or arc; none when it is empty.
std::optional<Reach> boxReach(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        return std::nullopt;
    }
    Reach reach;
    reach.left = std::min(x1, x2);
    reach.right = std::max(x1, x2);
    reach.top = std::min(y1, y2);
    reach.bottom = std::max(y1, y2);
    return reach;
}

Reach reachOf(const Op& op, const RasterCanvas& canvas, const Raster& raster) {
    const int* a = op.arg;
    switch (op.kind) {
        case OpKind::FillRect: {
            Reach reach;
            reach.left = a[0];
            reach.top = a[1];
            reach.right = a[2];
            reach.bottom = a[3];
            reach.colours = {canvas.brushColor()};
            reach.covers = true;
            return reach;
        }
        case OpKind::LineTo: {
            const int x0 = canvas.penX();
            const int y0 = canvas.penY();
            if (x0 == a[0] && y0 == a[1]) {
                return Reach::nothing();
            }
            // Every pixel of a line lies in the box its end points span; the start
            // is always lit and the end never.
            Reach reach;
            reach.left = std::min(x0, a[0]);
            reach.right = int64_t{std::max(x0, a[0])} + 1;
            reach.top = std::min(y0, a[1]);
            reach.bottom = int64_t{std::max(y0, a[1])} + 1;
            reach.colours = {canvas.penColor()};
            reach.pins = {{x0, y0, false, canvas.penColor()}, {a[0], a[1], true, 0}};
            return reach;
        }
        case OpKind::Polyline: {
            // Each segment as a lineTo: within the box of its end points, its start
            // lit unless the segment is empty. The last vertex is left unlit by its
            // own segment but may lie on an earlier one, so only a single segment
            // pins it.
            Reach reach;
            reach.left = INT32_MAX;
            reach.top = INT32_MAX;
            reach.right = int64_t{INT32_MIN};
            reach.bottom = int64_t{INT32_MIN};
            const std::vector<raster::Point> points = verticesOf(op);
            for (std::size_t i = 1; i < points.size(); ++i) {
                const raster::Point& from = points[i - 1];
                const raster::Point& to = points[i];
                if (from == to) {
                    continue;
                }
                reach.left = std::min<int64_t>({reach.left, from.x, to.x});
                reach.top = std::min<int64_t>({reach.top, from.y, to.y});
                reach.right =
                    std::max<int64_t>({reach.right, int64_t{from.x} + 1, int64_t{to.x} + 1});
                reach.bottom =
                    std::max<int64_t>({reach.bottom, int64_t{from.y} + 1, int64_t{to.y} + 1});
                reach.pins.push_back({from.x, from.y, false, canvas.penColor()});
            }
            if (reach.pins.empty()) {
                return Reach::nothing();
            }
            if (points.size() == 2) {
                reach.pins.push_back({points[1].x, points[1].y, true, 0});
            }
            reach.colours = {canvas.penColor()};
            return reach;
        }
        case OpKind::Arc: {
            auto reach = boxReach(a[0], a[1], a[2], a[3]);
            if (!reach) {
                return Reach::nothing();
            }
            reach->colours = {canvas.penColor()};
            return *reach;
        }
        case OpKind::Ellipse: {
            auto reach = boxReach(a[0], a[1], a[2], a[3]);
            if (!reach) {
                return Reach::nothing();
            }
            reach->colours = {canvas.penColor(), canvas.brushColor()};
            return *reach;
        }
        case OpKind::FloodFill: {
            Reach reach = Reach::everywhere(raster, canvas.brushColor());
            // A border with bits above the colour matches no pixel; otherwise a seed
            // already in the border colour is left alone.
            const bool stops = (op.colour & ~raster::kColorMask) == 0;
            if (raster.contains(a[0], a[1]) &&
                (!stops || raster.pixel(a[0], a[1]) != (op.colour & raster::kColorMask))) {
                reach.pins = {{a[0], a[1], false, canvas.brushColor()}};
            }
            return reach;
        }
        default:
            return Reach::nothing();
    }
}

void apply(const Op& op, RasterCanvas& canvas) {
    const int* a = op.arg;
    switch (op.kind) {
        case OpKind::Pen:
            canvas.setPenColor(op.colour);
            return;
        case OpKind::Brush:
            canvas.setBrushColor(op.colour);
            return;
        case OpKind::Solid:
            canvas.setBrushStyleSolid();
            return;
        case OpKind::FillRect:
            canvas.fillRect(a[0], a[1], a[2], a[3]);
            return;
        case OpKind::MoveTo:
            canvas.moveTo(a[0], a[1]);
            return;
        case OpKind::LineTo:
            canvas.lineTo(a[0], a[1]);
            return;
        case OpKind::Arc:
            canvas.arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            return;
        case OpKind::Ellipse:
            canvas.ellipse(a[0], a[1], a[2], a[3]);
            return;
        case OpKind::FloodFill:
            canvas.floodFill(a[0], a[1], op.colour);
            return;
        case OpKind::Polyline: {
            const std::vector<raster::Point> points = verticesOf(op);
            canvas.polyline(points.data(), points.size());
            return;
        }
        case OpKind::Count:
            return;
    }
}

// Nominal work of a call, in pixels written or outline steps taken, by the
// canvas's documented bounds: a stepped ellipse or arc walks its whole outline
// wherever it lies, anything else touches at most the raster's area (a line at
// most its longer side).
int64_t nominalWork(const Op& op, const Raster& raster) {
    const int64_t area = int64_t{raster.width()} * raster.height();
    switch (op.kind) {
        case OpKind::FillRect:
        case OpKind::FloodFill:
            return area;
        case OpKind::LineTo:
            return std::max(raster.width(), raster.height());
        case OpKind::Polyline:
            // Its segments, then a copy of the raster to draw them again by lineTo.
            return (op.vertices - 1) * int64_t{std::max(raster.width(), raster.height())} + area;
        case OpKind::Arc:
        case OpKind::Ellipse: {
            const auto box = raster::EllipseBox::from(op.arg[0], op.arg[1], op.arg[2], op.arg[3]);
            if (box && raster::ellipseMethod(*box) == raster::EllipseMethod::Stepped) {
                return box->width() + box->height() + area;
            }
            return area;
        }
        default:
            return 1;
    }
}

// An input stops once its calls add up to this much nominal work on 480 x 480:
// 18 fills of the whole raster, or one ellipse at the stepping limit and a few
// fills, well under a second of processor time under the sanitizers. Without it a
// pile of legitimately costly calls would hit libFuzzer's timeout, which is meant
// for a call that lost its bound, such as a line stepping through what it cannot see.
constexpr int64_t kWorkBudget = int64_t{1} << 22;

// A raster with its canvas and watch. Each input starts from a white raster and a
// fresh canvas (black pen, white brush, position (0, 0)); the words themselves are
// kept between inputs, since allocating a megabyte per input would cost more than
// most inputs' calls.
class Target {
public:
    Target(int width, int height) : raster(width, height), byLines(width, height) {}

    // `origin` is where (0, 0) of the calls lands on this raster.
    void start(int originX, int originY) {
        watch.reset(raster, raster::clWhite);
        canvas.emplace(raster);
        canvas->moveTo(originX, originY);
    }

    Raster raster;
    std::optional<RasterCanvas> canvas;
    RasterWatch watch;
    // Where a polyline's segments are drawn again one lineTo at a time.
    Raster byLines;
};

[[noreturn]] void fail(const Target& target, const Op& op, const std::string& fault) {
    std::fprintf(stderr, "canvas fault on the %d x %d raster in %s: %s\n", target.raster.width(),
                 target.raster.height(), describe(op).c_str(), fault.c_str());
    std::abort();
}

// Draws the polyline's segments on a copy of the raster as moveTo and lineTo
// calls, which must light exactly what the polyline itself lights.
void drawAsLines(Target& target, const Op& op) {
    const std::vector<raster::Point> points = verticesOf(op);
    const std::size_t words = static_cast<std::size_t>(target.raster.width()) *
                              static_cast<std::size_t>(target.raster.height());
    std::copy(target.raster.words(), target.raster.words() + words, target.byLines.words());
    RasterCanvas lines(target.byLines);
    lines.setPenColor(target.canvas->penColor());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            lines.moveTo(points[i].x, points[i].y);
        } else {
            lines.lineTo(points[i].x, points[i].y);
        }
    }
}

std::optional<std::string> linesMismatch(const Target& target) {
    const Raster& raster = target.raster;
    const std::size_t words =
        static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height());
    if (std::equal(raster.words(), raster.words() + words, target.byLines.words())) {
        return std::nullopt;
    }
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const auto is = static_cast<unsigned>(raster.row(y)[x]);
            const auto byLines = static_cast<unsigned>(target.byLines.row(y)[x]);
            if (is != byLines) {
                char text[128];
                std::snprintf(text, sizeof text,
                              "(%d, %d) is 0x%08X, but 0x%08X when its segments are drawn by "
                              "lineTo",
                              x, y, is, byLines);
                return text;
            }
        }
    }
    return std::nullopt;
}

void run(Target& target, const Op& op) {
    RasterCanvas& canvas = *target.canvas;
    const Reach reach = reachOf(op, canvas, target.raster);
    if (op.kind == OpKind::Polyline) {
        drawAsLines(target, op);
    }
    apply(op, canvas);
    if (op.kind == OpKind::Polyline) {
        if (auto fault = linesMismatch(target)) {
            fail(target, op, *fault);
        }
    }
    // Pen, brush and position changes touch no pixel by the canvas's contract.
    if (op.kind == OpKind::Pen || op.kind == OpKind::Brush || op.kind == OpKind::Solid ||
        op.kind == OpKind::MoveTo) {
        return;
    }
    if (std::string fault = target.watch.check(target.raster, reach); !fault.empty()) {
        fail(target, op, fault);
    }
}

// The call moved by (-dx, -dy), so that a small raster drawn with it shows the
// window at (dx, dy) of a large one; nothing when a coordinate would leave int.
std::optional<Op> shifted(Op op, int dx, int dy) {
    for (int i = 0; i < argumentCount(op); ++i) {
        const int64_t moved = int64_t{op.arg[i]} - (i % 2 == 0 ? dx : dy);
        if (moved < INT32_MIN || moved > INT32_MAX) {
            return std::nullopt;
        }
        op.arg[i] = static_cast<int>(moved);
    }
    return op;
}

// The first pixel where `small` differs from the window at (dx, dy) of `large`.
std::optional<std::string> windowMismatch(const Raster& small, const Raster& large, int dx,
                                          int dy) {
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (small.pixel(x, y) != large.pixel(x + dx, y + dy)) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "clipping changed a pixel: (%d, %d) is %06X on the %d x %d raster "
                              "but %06X at (%d, %d) on the %d x %d one",
                              x, y, static_cast<unsigned>(small.pixel(x, y)), small.width(),
                              small.height(), static_cast<unsigned>(large.pixel(x + dx, y + dy)),
                              x + dx, y + dy, large.width(), large.height());
                return text;
            }
        }
    }
    return std::nullopt;
}

// A small raster that shows the window at (dx, dy) of a large one: it gets every
// call moved by (-dx, -dy). Clipping must not change a pixel, so after each call it
// must match its window exactly, wherever the call's shapes cross the edges.
// Where it cannot follow (a coordinate moved out of int, a line from a position it
// could not take, a flood fill, whose region depends on where the raster ends), the
// call still runs on it and is checked, and the window is then copied over it.
class Mirror {
public:
    Mirror(int width, int height, int dx, int dy) : target_(width, height), dx_(dx), dy_(dy) {}

    void start() {
        target_.start(-dx_, -dy_);
        positionKnown_ = true;
    }

    void follow(const Op& op, const Target& large) {
        const auto moved = shifted(op, dx_, dy_);
        if (moved) {
            run(target_, *moved);
        }
        const bool follows =
            moved && op.kind != OpKind::FloodFill && (op.kind != OpKind::LineTo || positionKnown_);
        // A polyline with a vertex takes the last one as the position; it does not
        // start from the position, so it follows wherever that was.
        if (op.kind == OpKind::MoveTo || op.kind == OpKind::LineTo ||
            (op.kind == OpKind::Polyline && op.vertices > 0)) {
            positionKnown_ = moved.has_value();
        }
        if (!follows) {
            target_.watch.reset(target_.raster, large.raster, dx_, dy_);
        } else if (auto fault = windowMismatch(target_.raster, large.raster, dx_, dy_)) {
            fail(target_, *moved, *fault);
        }
    }

private:
    Target target_;
    int dx_;
    int dy_;
    bool positionKnown_ = true;
};

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // CANVAS_FUZZER_PRINT=1 lists the calls as they run, to turn a finding into a test.
    static const bool print = std::getenv("CANVAS_FUZZER_PRINT") != nullptr;
    static fuzz::Target field(480, 480);
    // 7 x 5 rasters at the field's corner and inside it: between them every edge
    // of a small raster is compared with unclipped drawing.
    static fuzz::Mirror corner(7, 5, 0, 0);
    static fuzz::Mirror inner(7, 5, 236, 237);
    field.start(0, 0);
    corner.start();
    inner.start();

    fuzz::OpReader in(data, size);
    std::int64_t work = 0;
    while (const auto op = fuzz::readOp(in)) {
        work += fuzz::nominalWork(*op, field.raster);
        if (work > fuzz::kWorkBudget) {
            break;
        }
        if (print) {
            std::fprintf(stderr, "%s\n", fuzz::describe(*op).c_str());
        }
        fuzz::run(field, *op);
        corner.follow(*op, field);
        inner.follow(*op, field);
    }
    return 0;
}
