/*
 * Sets the machine lines aside, then compares the case lines of two digests as whole strings.
 * casesOf sorts both lists and prints the machine lines as it goes, so these appear before any
 * difference and have no part in the result.
 */
#include "tools/digest_compare.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tools {

namespace {

bool describesMachine(const std::string& line) {
    return line.starts_with("#");
}

// The case lines, and the machine lines printed with `who` in front.
std::vector<std::string> casesOf(const std::vector<std::string>& lines, const char* who) {
    std::vector<std::string> cases;
    for (const std::string& line : lines) {
        if (describesMachine(line)) {
            // Skips the '#' and the character after it.
            std::printf("%s: %s\n", who, line.c_str() + 2);
        } else {
            cases.push_back(line);
        }
    }
    return cases;
}

}  // namespace

int compareDigests(const std::string& path, const std::vector<std::string>& ours) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "frame_digest: cannot read %s\n", path.c_str());
        return 2;
    }
    std::vector<std::string> theirs;
    for (std::string line; std::getline(file, line);) {
        theirs.push_back(line);
    }
    const std::vector<std::string> expected = casesOf(theirs, "other");
    const std::vector<std::string> actual = casesOf(ours, "this ");
    int differing = 0;
    // Cases are paired by position, not by name, up to the end of the longer list. A case left out
    // near the start of one list therefore shifts all later ones against their neighbours, and the
    // last one meets "(no such case)".
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string none = "(no such case)";
        const std::string& a = i < expected.size() ? expected[i] : none;
        const std::string& b = i < actual.size() ? actual[i] : none;
        if (a != b) {
            std::printf("DIFFERENT: other %s\n           this  %s\n", a.c_str(), b.c_str());
            ++differing;
        }
    }
    if (differing > 0) {
        std::printf("%d of %zu cases differ\n", differing, expected.size());
        return 1;
    }
    // Both lists are equal by here, so counting in one is enough.
    const auto frames = std::count_if(actual.begin(), actual.end(), [](const std::string& line) {
        return line.starts_with("frame");
    });
    std::printf("identical: %zu cases (%td frames)\n", actual.size(), frames);
    return 0;
}

}  // namespace tools
