/*
 * Loads and stores a text table pairing frame cases with digests, and turns a mismatch into
 * picture files and a printable report. File names are derived from the case text alone, so an
 * expected picture written elsewhere under the same stem is found without an index. The report for
 * one case and the advice that follows are separate texts, and both change when no folder of
 * expected pictures is given.
 */
#include "tools/golden_table.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/frame_case.h"
#include "tools/frame_image.h"

namespace tools {

// Compares the whole text, so the same case spelt differently is not found; of duplicates, the
// first wins.
std::optional<std::string> GoldenTable::digestOf(std::string_view request) const {
    for (const GoldenCase& golden : cases) {
        if (golden.request == request) {
            return golden.digest;
        }
    }
    return std::nullopt;
}

std::optional<GoldenTable> readGoldenTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    GoldenTable table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        // Comments are collected wherever they stand, so one between two cases moves to the top
        // when the table is written back.
        if (line[0] == '#') {
            table.comments.push_back(line);
            continue;
        }
        // The request contains spaces itself, so only the last one separates the digest: "A 3 70
        // seed=1 9f" splits into "A 3 70 seed=1" and "9f".
        const std::size_t space = line.rfind(' ');
        if (space == std::string::npos) {
            table.cases.push_back({line, ""});
        } else {
            table.cases.push_back({line.substr(0, space), line.substr(space + 1)});
        }
    }
    return table;
}

bool writeGoldenTable(const std::string& path, const GoldenTable& table) {
    std::ofstream out(path);
    for (const std::string& comment : table.comments) {
        out << comment << '\n';
    }
    for (const GoldenCase& golden : table.cases) {
        // An empty digest leaves a trailing space, which reads back as the same request with an
        // empty digest.
        out << golden.request << ' ' << golden.digest << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}

std::string caseFileStem(std::string_view request) {
    constexpr std::size_t kLongest = 100;  // file systems allow 255 bytes
    std::string stem;
    for (const char c : request) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '=' || c == ',' || c == '.' || c == '+' ||
                          c == '-';
        stem += kept ? c : '_';
    }
    if (stem.size() > kLongest) {
        std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a over the bytes
        for (const char c : request) {
            // Without the cast, a platform with signed char would sign-extend bytes above 127 and
            // give another hash, hence another file name.
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
        }
        // Keeps 83 characters, leaving 17 for the underscore and up to sixteen hex digits of a
        // 64-bit value. The hash covers the request as given, so it also reflects what lies past
        // the cut and which characters were replaced.
        stem = stem.substr(0, kLongest - 17) + "_" + hex(hash);
    }
    return stem;
}

std::string reportMismatch(const GoldenCase& golden, const raster::Raster& actual,
                           const std::string& folder, const char* expectedFolder) {
    namespace fs = std::filesystem;
    std::ostringstream text;
    const std::string stem = caseFileStem(golden.request);
    std::error_code ignored;
    // A failure here needs no handling of its own: the write below then fails too, and the report
    // says "not written".
    fs::create_directories(folder, ignored);
    // The actual picture is written before either early return, so it is available even when there
    // is nothing to compare it with.
    const std::string actualPath = (fs::path(folder) / (stem + ".actual.ppm")).string();
    text << "golden case \"" << golden.request << "\": the picture differs\n"
         << "  expected digest " << golden.digest << " (the table)\n"
         << "  actual digest   " << hex(rasterDigest(actual)) << ", picture "
         << (writePpm(actualPath, actual) ? actualPath : "not written: " + actualPath) << '\n';
    if (expectedFolder == nullptr) {
        text << "  no difference picture: " << kExpectedImagesVariable << " is not set\n";
        return text.str();
    }
    const std::string expectedPath = (fs::path(expectedFolder) / (stem + ".ppm")).string();
    const std::optional<raster::Raster> expected = readPpm(expectedPath);
    if (!expected) {
        text << "  no difference picture: cannot read " << expectedPath << '\n';
        return text.str();
    }
    const Difference diff = difference(*expected, actual);
    const std::string diffPath = (fs::path(folder) / (stem + ".difference.ppm")).string();
    text << "  difference       " << diff.pixels << " pixels in magenta, picture "
         << (writePpm(diffPath, diff.image) ? diffPath : "not written: " + diffPath) << '\n';
    const std::string expectedDigest = hex(rasterDigest(*expected));
    // The expected picture comes from a separate run, so it may be stale; the difference is still
    // written, but the reader is told not to rely on it.
    if (expectedDigest != golden.digest) {
        text << "  beware: " << expectedPath << " has digest " << expectedDigest
             << ", not the table's: it was not drawn by a build that matches the table\n";
    }
    return text.str();
}

std::string mismatchAdvice(const std::string& tablePath, const std::string& acceptCommand,
                           const char* expectedFolder) {
    std::ostringstream text;
    if (expectedFolder == nullptr) {
        text << "For difference pictures, write the expected ones with a build that draws "
                "the committed table (for example the last good commit):\n"
             << "  <that build>/tools/frame_digest --images DIR\n"
             << "then run this test again with " << kExpectedImagesVariable << "=DIR.\n";
    }
    // Only the path is quoted; acceptCommand goes in verbatim, so it must already be valid shell
    // text.
    text << "If the new pictures are right, accept them as " << tablePath
         << " (then commit it, saying why the picture changed):\n"
         << "  " << kWriteGoldenVariable << '=' << shellQuoted(tablePath) << ' ' << acceptCommand
         << '\n';
    return text.str();
}

std::string shellQuoted(std::string_view text) {
    // An empty text is not plain: it has to become '' or the shell would see no word at all.
    bool plain = !text.empty();
    for (const char c : text) {
        plain =
            plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/._-=+,:").find(c) != std::string_view::npos);
    }
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace tools
