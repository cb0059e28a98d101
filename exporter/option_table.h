#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/options.h"
#include "sensor/rules.h"

namespace exporter {

// One command-line option: how it is spelled, whether it takes a value, its line
// in the help, and what it does. Parsing, the help and the checks across options
// all read the one table below.
struct OptionSpec {
    std::string name{};         // "--lenslets"
    std::string alias{};        // another spelling ("-h"), or empty
    std::string placeholder{};  // the value's name in the help; empty: takes no value
    std::string help{};         // one paragraph, wrapped by usage() but never at kNoBreak
    // Applies only to the wavefront modes whose rule has this flag set; null: to all.
    bool sensor::ModeRule::*onlyFor = nullptr;
    // Another option this one only makes sense with ("--loop" for the gain,
    // "--noise-source photons" for the detector's settings), or empty; and, when the
    // option alone does not say it, whether the options given meet that need.
    std::string needs{};
    std::function<bool(const Options&)> needMet{};
    // Stores the value in the options; returns the error line when it is refused.
    std::function<std::optional<std::string>(Options&, const std::string& value)> apply;

    bool takesValue() const { return !placeholder.empty(); }
};

// A space in a help text that usage() does not wrap at: "(default 4)" stays whole.
inline constexpr std::string_view kNoBreak = "\u00a0";

inline constexpr std::string_view kWavefrontOption = "--wavefront";
inline constexpr std::string_view kLoopOption = "--loop";

// Every option, in the order the help lists them.
const std::vector<OptionSpec>& optionTable();

// The option spelled so (its name or its alias), or null.
const OptionSpec* findOption(std::string_view spelling);

// A setting's option is its key after "--": "--lenslets".
std::string optionName(const sensor::Range& range);

// "3 to 64".
std::string rangeText(const sensor::Range& range);

// A value held in hundredths as the decimal a user types: 125 -> "1.25".
std::string hundredthsText(std::int64_t hundredths);

// The names of the modes whose rule has `uses` set (every mode when null), in the
// rules' order, separated by ", " and by `lastSeparator` before the last one:
// "tilt, defocus, coma or spherical".
std::string modeList(bool sensor::ModeRule::*uses, std::string_view lastSeparator);

}  // namespace exporter
