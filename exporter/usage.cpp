/*
 * Composes the text that --help shows. usage() joins a synopsis written by hand, one entry per
 * option from optionTable(), and closing paragraphs on units, loops and exit status. wrapped()
 * does the line breaking for the entries and the paragraphs, and turns the no-break markers set by
 * the option table into plain spaces. The result is returned as one string; nothing is printed
 * here.
 */
#include <algorithm>
#include <string_view>

#include "exporter/frame_series.h"
#include "exporter/option_table.h"
#include "exporter/options.h"
#include "sensor/turbulence.h"

namespace exporter {

namespace {

constexpr std::size_t kWidth = 80;       // columns of a terminal
// This leaves 80 - 23 = 57 columns for the help text.
constexpr std::size_t kHelpColumn = 23;  // where each option's help begins

// `text` wrapped at spaces into lines of at most kWidth columns: the first goes on
// after `first`, the others begin with `indent` spaces. A word too long for any
// line stays whole, on a line of its own.
std::string wrapped(std::string first, std::string_view text, std::size_t indent) {
    std::string out = std::move(first);
    std::size_t lineStart = 0;
    bool lineHasWord = false;  // `first` is a margin, not words to keep apart
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // The marker printed as a plain space, copied char by char: g++ 12 at -O3
        // warns falsely (-Wrestrict) on std::string::replace here.
        std::string word;
        // The markers are replaced before the word is measured, so each counts as one column
        // however many bytes it takes. The spaces they leave are inside the word and can no longer
        // be broken at.
        for (std::size_t at = start; at < end;) {
            if (text.substr(at, kNoBreak.size()) == kNoBreak) {
                word += ' ';
                at += kNoBreak.size();
            } else {
                word += text[at++];
            }
        }
        const std::size_t column = out.size() - lineStart;
        // The 1 is the space before the word: at column 70 a word of 9 characters ends exactly at
        // 80 and stays, and one of 10 moves down. Clearing lineHasWord lets an overlong word be
        // placed on the new line instead of being moved again.
        if (lineHasWord && column + 1 + word.size() > kWidth) {
            out += '\n';
            lineStart = out.size();
            out.append(indent, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += ' ';
        }
        out += word;
        lineHasWord = true;
        // This steps over the space. After the last word it goes past the end of the text, which
        // ends the loop.
        start = end + 1;
    }
    return out + '\n';
}

std::string optionLines(const OptionSpec& option) {
    std::string call = "  " + option.name;
    if (option.takesValue()) {
        call += " " + option.placeholder;
    }
    // "  --output FILE" is 15 characters and is padded to 23. A call of 25 grows to 26 instead, so
    // at least one space precedes the help; resizing to 23 alone would cut it short.
    call.resize(std::max(call.size() + 1, kHelpColumn), ' ');
    return wrapped(std::move(call), option.help, kHelpColumn);
}

}  // namespace

std::string usage() {
    const std::string perRadian = sixDigits(sensor::kPixelsPerRadian);
    // The synopsis is fixed text, broken by hand and not made from the option table: a new or
    // renamed option has to be changed here as well.
    std::string text =
        "Usage: ombrix-frame [--lenslets N] [--noise P]\n"
        "                    [--seed S | --displacements d1,d2,...]\n"
        "                    [--wavefront MODE [--amplitude A | --d-over-r0 X --wind W]]\n"
        "                    [--exaggeration K] [--loop [--gain G] [--delay L]]\n"
        "                    [--frame K] --output FILE [--table FILE.csv]\n"
        "                    [--series FILE.csv] [--calibration FILE.csv]\n"
        "       ombrix-frame ... [--frame K] --frames COUNT --output FILE.gif\n"
        "                    [--series FILE.csv]\n"
        "\n"
        "Draws one frame of the lenslet-array wavefront sensor into an image file,\n"
        "or COUNT frames into an animated GIF.\n"
        "\n";
    for (const OptionSpec& option : optionTable()) {
        text += optionLines(option);
    }
    text += "\n";
    // An empty first part and an indent of 0 set a paragraph at the left margin. The mode names
    // come from the rules, so this sentence follows them when a mode is added.
    text += wrapped({},
                    "--seed and --displacements go together only with " +
                        modeList(&sensor::ModeRule::turbulence, " or ") +
                        ", whose screen takes the seed. With a known wavefront the line printed "
                        "on success ends with the RMS error of the rebuilt wavefront; with "
                        "--loop also with the residual RMS and the Strehl ratio (for a GIF, "
                        "those of its last frame).",
                    0);
    text += "\n";
    text += wrapped({},
                    "Units: the wavefront W is an optical path in picture pixels; one radian "
                    "of phase is " +
                        perRadian +
                        " px, so the implied wavelength is pi px, "
                        "and errors are given in radians (px = rad x " +
                        perRadian + ").",
                    0);
    text += "\n";
    text += wrapped({},
                    "In a closed loop frame K is the loop run from a flat mirror at frame 0 "
                    "with the same settings: the mirror of frame K has been updated K times, and "
                    "frame K costs the numbers of the K frames before it.",
                    0);
    text += "\n";
    // This paragraph describes what OutputFiles does: the image is renamed first, then the side
    // files in order. The quoted endings are put together in SideFiles::commit, so a change to
    // that order or wording must be made here too.
    text += wrapped({},
                    "Exit status: 0 on success, 1 when a file cannot be written (one line "
                    "with the system's reason), 2 on bad options. Every file is written to a "
                    "temporary file beside it and flushed to the disk first, then renamed "
                    "into place, the image first. A failed run creates or changes no file, "
                    "with one exception: when the rename of the table or the series fails "
                    "after the image's, the files renamed before it are written, the others "
                    "left as they were, and the error line ends in \"(the image was "
                    "written)\" or \"(the image and the table were written)\".",
                    0);
    return text;
}

}  // namespace exporter
