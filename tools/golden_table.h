#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/raster.h"

namespace tools {

// tests/golden/frames.txt: one frame case a line (see parseFrameCase), then a space
// and the digest of its picture; lines starting with '#' are comments.
struct GoldenCase {
    std::string request;  // the case, without its digest
    std::string digest;   // empty when the line has no space
};

struct GoldenTable {
    std::vector<std::string> comments;  // written back before the cases
    std::vector<GoldenCase> cases;

    // The digest the table holds for `request`, or nothing when it has no such case.
    std::optional<std::string> digestOf(std::string_view request) const;
};

// Nothing when the file cannot be read. Blank lines are skipped.
std::optional<GoldenTable> readGoldenTable(const std::string& path);
bool writeGoldenTable(const std::string& path, const GoldenTable& table);

// A file name for the case's pictures: its text with every character other than
// letters, digits and "=,.+-" as '_'; a long one is cut and ends with a digest of
// the whole text, so that two cases never share a name.
std::string caseFileStem(std::string_view request);

// The environment variable naming a folder of expected pictures, one
// `<caseFileStem>.ppm` each, as `frame_digest --images DIR` writes them.
inline constexpr const char* kExpectedImagesVariable = "OMBRIX_GOLDEN_EXPECTED";
// The environment variable that makes the golden test write the table it draws.
inline constexpr const char* kWriteGoldenVariable = "OMBRIX_WRITE_GOLDEN";

// For a case whose picture no longer has the table's digest: writes the actual
// picture into `folder` as <stem>.actual.ppm and, when `expectedFolder` holds the
// case's expected picture, the difference as <stem>.difference.ppm; returns the
// lines that say so, with both digests.
std::string reportMismatch(const GoldenCase& golden, const raster::Raster& actual,
                           const std::string& folder, const char* expectedFolder);

// What to run after any mismatch: how to get the expected pictures when no
// folder was given, and the line that accepts this build's pictures as the table.
std::string mismatchAdvice(const std::string& tablePath, const std::string& acceptCommand,
                           const char* expectedFolder);

// `text` as one word for a POSIX shell.
std::string shellQuoted(std::string_view text);

}  // namespace tools
