#include "exporter/options.h"

#include <set>

#include "exporter/option_checks.h"
#include "exporter/option_table.h"

namespace exporter {

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options options;
    std::set<std::string> given;
    // The settings' words, read together once every option is in: where one applies
    // depends on others (the mode, the noise source, the loop).
    std::vector<std::pair<std::string, std::string>> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string spelling = args[i];
        std::optional<std::string> value;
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
            value = args[++i];
        }
        if (option->setting) {
            // A flag given alone is its "1".
            words.emplace_back(std::string(option->setting->key), value.value_or("1"));
        } else if (auto error = option->apply(options, value.value_or(std::string()))) {
            return {std::nullopt, *error};
        }
        // The help and the version answer at once, whatever follows them.
        if (options.help || options.version) {
            return {options, {}};
        }
        given.insert(option->name);
    }
    const sensor::ReadWords read = sensor::readWords(words);
    if (!read.ignored.empty()) {
        const auto& [key, reason] = read.ignored.front();
        return {std::nullopt, refusal(*sensor::settingRow(key), reason, read.request)};
    }
    options.request = read.request;
    options.seedGiven = read.seedGiven;
    if (auto error = checkTogether(options, given)) {
        return {std::nullopt, *error};
    }
    return {options, {}};
}

}  // namespace exporter
