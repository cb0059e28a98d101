#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/options.h"
#include "sensor/setting_words.h"

namespace exporter {

// One command-line option: how it is spelled, whether it takes a value and its
// line in the help. A setting's option is made from its row in the core's table
// (sensor::settingRows()) and its value read by it; the exporter's own options (the
// files, the animation, the help) store theirs with `apply`.
struct OptionSpec {
    std::string name{};         // "--lenslets"
    std::string alias{};        // another spelling ("-h"), or empty
    std::string placeholder{};  // the value's name in the help; empty: takes no value
    std::string help{};         // one paragraph, wrapped by usage() but never at kNoBreak
    const sensor::SettingRow* setting = nullptr;
    // Stores the value in the options; returns the error line when it is refused.
    std::function<std::optional<std::string>(Options&, const std::string& value)> apply{};

    bool takesValue() const { return !placeholder.empty(); }
};

// A space in a help text that usage() does not wrap at: "(default 4)" stays whole.
inline constexpr std::string_view kNoBreak = "\u00a0";

// Every option, in the order the help lists them: the settings first.
const std::vector<OptionSpec>& optionTable();

// The option spelled so (its name or its alias), or null.
const OptionSpec* findOption(std::string_view spelling);

// A setting's option: "--lenslets".
std::string optionName(const sensor::SettingRow& row);

// The error line for a setting's value that its row refused, or that does not apply
// to the request the other options make.
std::string refusal(const sensor::SettingRow& row, std::string_view reason,
                    const sensor::FrameRequest& request);

// The names of the modes whose rule has `uses` set (every mode when null), in the
// rules' order, separated by ", " and by `lastSeparator` before the last one:
// "tilt, defocus, coma or spherical".
std::string modeList(bool sensor::ModeRule::*uses, std::string_view lastSeparator);

}  // namespace exporter
