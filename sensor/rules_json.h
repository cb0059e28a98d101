#pragma once

#include <string>

namespace sensor {

// The ranges and the modes (with their French labels and explanations) as one
// JSON object, for the page: {"ranges": {"lenslets": {"low": 3, "high": 64,
// "initial": 3}, ...}, "gainStep": 5, "misregistrationStep": 5, "photonLadder": [10,
// 20, ...], "noiseSources": ["uniform", "photons"], "reconstructors": ["ideal",
// "measured"], "modes": [{"name": "random", "label": "Aléatoire",
// "explanation": "...", "amplitude": false, "turbulence": false}, ...], "palettes":
// [{"name": "classic", "label": "Classique", "field": "#000000", "traces":
// {"incoming": ..., "residual": ...}, "marks": {"bars": ..., "reference": ...,
// "trueCentre": ..., "centroid": ...}, "key": [{"name": "lenslets", "label":
// "Microlentilles", "mark": "area", "colour": "#00ffff"}, ...]}, ...]}.
std::string rulesJson();

}  // namespace sensor
