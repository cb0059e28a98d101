/*
 * Turns the arguments into Options in one pass driven by the option table: each spelling is looked
 * up and its value handed to that entry's apply. The first error ends the pass and comes back
 * without options. Checks across options run after the loop, once the whole list is known.
 */
#include "exporter/options.h"

#include <set>

#include "exporter/option_checks.h"
#include "exporter/option_table.h"

namespace exporter {

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string spelling = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only: "--output=a=b.png" gives the value "a=b.png".
        if (const std::size_t equals = spelling.find('=');
            spelling.starts_with("--") && equals != std::string::npos) {
            value = spelling.substr(equals + 1);
            spelling.resize(equals);
        }
        const OptionSpec* option = findOption(spelling);
        if (!option) {
            return {std::nullopt, "unknown option " + spelling + " (see --help)"};
        }
        if (!option->takesValue() && value) {
            return {std::nullopt, "option " + option->name + " takes no value"};
        }
        if (option->takesValue() && !value) {
            if (i + 1 >= args.size()) {
                return {std::nullopt, "option " + option->name + " needs a value"};
            }
            // Taken whatever it looks like, even "--loop"; advancing i keeps it from being read as
            // an option.
            value = args[++i];
        }
        if (auto error = option->apply(options, value.value_or(std::string()))) {
            return {std::nullopt, *error};
        }
        // The help and the version answer at once, whatever follows them.
        if (options.help || options.version) {
            return {options, {}};
        }
        // The name, not the spelling typed, so an alias counts as its option.
        given.insert(option->name);
    }
    if (auto error = checkTogether(options, given)) {
        return {std::nullopt, *error};
    }
    return {options, {}};
}

}  // namespace exporter
