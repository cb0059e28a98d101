#pragma once

#include <string>

#include "sensor/language.h"

namespace sensor {

// The ranges, the modes and the palettes as one JSON object, for the page:
// {"ranges": {"lenslets": {"low": 3, "high": 64, "initial": 3}, ...}, "gainStep": 5,
// "misregistrationStep": 5, "photonLadder": [10, 20, ...], "noiseSources":
// ["uniform", "photons"], "reconstructors": ["ideal", "measured"], "modes":
// [{"name": "random", "amplitude": false, "turbulence": false, ...}, ...],
// "palettes": [{"name": "classic", "field": "#000000", "traces": {"incoming": ...,
// "residual": ...}, "marks": {"bars": ..., "reference": ..., "trueCentre": ...,
// "centroid": ...}, "key": [{"name": "lenslets", "mark": "area", "colour":
// "#00ffff"}, ...]}, ...], "languages": ["fr", "en", "es"]}.
std::string rulesJson();

// The core's texts that the page shows in `language`, keyed by the names above:
// {"modes": {"random": {"label": "Aléatoire", "explanation": "..."}, ...},
// "palettes": {"classic": "Classique", ...}, "keys": {"lenslets": "Microlentilles",
// ...}}.
std::string textsJson(Language language);

}  // namespace sensor
