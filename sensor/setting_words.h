#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sensor/frame_numbers.h"
#include "sensor/rules.h"

namespace sensor {

// How a setting's value is written, in a link ("key=value") and on the exporter's
// command line ("--option value").
enum class WordKind {
    Whole,       // a whole number in its range, on its step
    Ladder,      // a photon count on kPhotonLadder
    Hundredths,  // a decimal with two places, "0.50", held in hundredths
    Name,        // one of the row's names
    Flag,        // a link's 0 or 1; on the command line the option alone means 1
    List,        // whole numbers in the range, separated by commas, one per lenslet
};

// What a setting needs beyond its modes to apply to a request.
enum class Needs {
    Nothing,
    Uniform,   // the uniform picks make the noise
    Photons,   // the detector makes the noise
    Loop,      // the loop is closed
    Measured,  // the loop is closed on the measured reconstructor
};

// What changing a setting does to a running lesson (sensor/run.h).
enum class OnChange {
    NewRun,  // another scene: a closed loop starts again from a flat mirror at frame 0,
             // an open one shows the same frame number under the new settings
    GoesOn,  // a running loop takes the new value from its next frame on
    Redraw,  // the same numbers drawn again: the history stays
    Jump,    // another frame of the same run
    Reseed,  // another screen and other picks: frame 0 of a new run
};

// When a setting's word is written, where it applies.
enum class Written {
    Always,
    OffDefault,  // only off its range's initial value (a name: off the first)
};

// One setting a request carries: its word in links and test cases (`key`) and on
// the command line ("--" then `option`, or the key), how its value is written and
// read, where it applies and what a change of it does to a running lesson. The one
// table below is what the link reader and writer, the test cases' reader, the
// exporter's options and the page's controls are made from. Invariant: what `write`
// gives, `read` takes back to a request that makes the same frame.
struct SettingRow {
    std::string_view key;
    WordKind kind;
    const Range* range = nullptr;                  // Whole, Ladder, Hundredths, List
    std::int32_t step = 1;                         // Whole and Hundredths: values are multiples
    std::span<const std::string_view> names = {};  // Name (and Flag: "0", "1")
    bool ModeRule::*modes = nullptr;               // the modes whose rule has it; null: every mode
    Needs needs = Needs::Nothing;
    OnChange onChange = OnChange::NewRun;
    Written written = Written::Always;
    // Gain and delay: a schedule "first,frame:value,..." of a running loop's changes.
    bool scheduled = false;
    std::string_view option = {};       // when not the key
    std::string_view placeholder = {};  // the value's name in the exporter's help
    // The exporter's help: what it is, before the values it takes; and after them,
    // what else to know (may be empty). English, like every command-line text.
    std::string_view help = {};
    std::string_view detail = {};
    // The value as a control shows it (a name's index, a flag's 0 or 1; a schedule's
    // value from the next frame on) and how a read value is stored. Null for a list.
    std::int64_t (*get)(const FrameRequest&) = nullptr;
    void (*set)(FrameRequest&, std::int64_t) = nullptr;
    // Where the words differ from the kind's: a list, a schedule, an optional value.
    std::optional<std::string> (*writeAs)(const FrameRequest&) = nullptr;
    bool (*readAs)(FrameRequest&, std::string_view) = nullptr;
    // Where the control's top depends on the request (the modes kept, at most N): a
    // value at or above it means the same as the default, and is written as it.
    std::int64_t (*highIn)(const FrameRequest&) = nullptr;

    std::string_view optionName() const { return option.empty() ? key : option; }
    // The value in a request as written; nothing where the request leaves it out
    // (applies() aside, which the callers check).
    std::optional<std::string> write(const FrameRequest& request) const;
    // Stores a value read from its text; false when the text is not one.
    bool read(FrameRequest& request, std::string_view text) const;
    // The value a control at `shown` stands for, its top being `high`: at the top of
    // a control whose top follows the request (highIn), the default.
    std::int64_t fromControl(std::int64_t shown, std::int64_t high) const {
        return highIn && range && shown >= high ? range->initial : shown;
    }
};

// Every setting, in the order links, commands and the exporter's help list them.
std::span<const SettingRow> settingRows();
// The row of `key`, or null.
const SettingRow* settingRow(std::string_view key);

// Whether a setting applies to a request: its modes, and what it needs.
bool applies(const SettingRow& row, const FrameRequest& request);

// Every setting's row as the page's controls are made from it, a JSON array:
// [{"key": "gain", "option": "gain", "kind": "hundredths", "low": 0, "high": 250, "initial": 50,
// "step": 5, "names": [...]}, ...] (names for names and flags, ranges for numbers).
std::string settingsJson();

// Every setting but the lists as the page's controls show them, a JSON array:
// [{"key": "lenslets", "value": 12, "applies": true}, ...], a name as its index.
std::string controlsJson(const FrameRequest& request);

// A request read from words (key and value, as a link or a test case gives them).
// Words are read in the table's order whatever their own, so that a key's place is
// known when its value is checked.
struct ReadWords {
    FrameRequest request;
    // The keys whose values were not used: unknown, given twice, not a value the row
    // takes, or not applying where the request is. With the reason for each.
    std::vector<std::pair<std::string, std::string>> ignored;
    bool seedGiven = false;
    bool hasSetting = false;  // any key of the table was given
};
ReadWords readWords(const std::vector<std::pair<std::string, std::string>>& words,
                    const FrameRequest& start = {});

// The request's settings as words, in the table's order: every one that applies and
// that the request gives (the seed only where the frame depends on it), so that
// readWords gives back a request making the same frame.
std::vector<std::pair<std::string, std::string>> writeWords(const FrameRequest& request);

// A link's hash, "#lenslets=12&noise=0&seed=5...", and its words back; `extra`
// words (the page's language) are written after the settings.
std::string linkOf(const FrameRequest& request,
                   const std::vector<std::pair<std::string, std::string>>& extra = {});
std::vector<std::pair<std::string, std::string>> linkWords(std::string_view hash);

// The exporter's arguments that draw the request into `output`:
// "--lenslets 12 --noise 0 ... --output ombrix.png".
std::vector<std::string> commandWords(const FrameRequest& request, const std::string& output);
// `words` as one line for a POSIX shell: a word of only letters, digits and
// _@%+=:,./- stays as it is, any other is put in single quotes (a quote inside as
// '\''), so that no word splits, expands or runs anything.
std::string shellLine(const std::vector<std::string>& words);

// Helpers for texts about values: "0.50" of 50 hundredths, and "3 to 64".
std::string hundredthsText(std::int64_t hundredths);
std::string rangeText(const Range& range);

}  // namespace sensor
