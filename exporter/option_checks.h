#pragma once

#include <optional>
#include <set>
#include <string>

#include "exporter/options.h"

namespace exporter {

// The rules between options, once each has been read on its own: the settings
// the wavefront's mode uses, the options another needs (the gain needs the loop),
// one displacement per lenslet, the output's format (set in `options` here), files
// that differ and the animation's needs. `given` holds the names of the options
// on the command line. Returns the first error line, or nothing.
std::optional<std::string> checkTogether(Options& options, const std::set<std::string>& given);

}  // namespace exporter
