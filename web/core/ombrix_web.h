#pragma once

// The core as the web page sees it, exported from the WebAssembly module: a running
// lesson (sensor::Run) that the page tells what the user did, in a link's words,
// and whose state it reads back in one piece, a JSON text, with its pictures.
//
// Texts in: the page writes UTF-8 into ombrix_input(size) and passes its length.
// Every action draws again what it changed of the run's frame and its pictures and
// leaves the state in ombrix_state() (UTF-8 JSON, ombrix_state_length() bytes):
//   {"shown": bool, "link": "#lenslets=...", "command": "ombrix-frame --lenslets ...",
//    "ignored": [[key, reason], ...] (of the last link opened), "controls": [{"key",
//    "value", "applies", and "high" where the top follows the request}, ...]
//    (sensor::controlsJson), "frame": K, "seed": S,
//    "lenslets": N, "mode": name, "calibrationStep": t or null, "calibrationSteps":
//    2 (N + 1), "numbers": {"displacements": [...], "exaggeration", "rmsError",
//    "incomingRms", "residualRms", "strehl", "strehlMarechal", "tilt", "clamped",
//    "outOfWindow", "photonsPerLenslet"} (null where they do not apply), "chart":
//    {"top", "ticks": [{"value", "row"}], "length", "first", "count"}, "tiltChart":
//    {"top", "ticks"}, "plot": {"lenslet", "reading": {...}} or null, "rejection":
//    {"frequency", "theory", "measured", "unity", "top", "rejectionTicks",
//    "frequencyTicks"} or null, "calibration": {"values", "ideal", "condition",
//    "noiseTrace", "scale", "lowestDecade", "highestDecade", "ticks"} or null}.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every setting's range and starting value and the wavefront modes, as the JSON
// of sensor::rulesJson() (sensor/rules_json.h): UTF-8, NUL-terminated,
// ombrix_rules_length() bytes before the NUL. The page sets up its controls with it.
const char* ombrix_rules(void);
int32_t ombrix_rules_length(void);

// The core's texts in a language, `language` an index of the rules' "languages"
// (sensor::kLanguageRules): ombrix_texts the JSON of sensor::textsJson (the modes'
// labels and explanations, the palettes' labels, the colour key's), and
// ombrix_description the sentence of the run's frame (sensor::describeFrame, with
// the rejection its recent frames measured), empty before any frame. UTF-8,
// NUL-terminated, ombrix_text_length() bytes before the NUL; each call's text lasts
// until the next call of either. An unknown language gives an empty text.
const char* ombrix_texts(int32_t language);
const char* ombrix_description(int32_t language);
// `value` as the language writes it (sensor/number_text.h), a text like the two
// above: `decimals` decimals when `fixed` (sensor::decimalText, never grouped), else
// at most that many, no trailing zeros, the whole digits grouped (sensor::shortText).
const char* ombrix_number(double value, int32_t decimals, int32_t fixed, int32_t language);
int32_t ombrix_text_length(void);

// Room for `size` bytes of text for the next call to read.
char* ombrix_input(int32_t size);

// Opens the link in the input (a hash, "#lenslets=12&..."): its frame, with the
// history of the frames before it, `fresh` its seed when the link gives none.
// Returns 1, or 0 when the link holds no setting (nothing is drawn; the ignored
// words are still in the state). The key "lang" is the page's and not reported.
int32_t ombrix_open(int32_t length, uint32_t fresh);
// The input link as the controls would show it, without opening it: the state
// holds only its ignored words and the controls' values ("shown" false).
void ombrix_read(int32_t length);
// The run's next frame with the form's lenslets and noise (sensor::Run::next).
void ombrix_next(int32_t lenslets, int32_t noise, uint32_t fresh);
// The panel's settings changed: the input holds a link's words for them, read over
// the request on screen (words that do not apply there are left out).
void ombrix_change(int32_t length);
void ombrix_flat_mirror(int32_t lenslets, int32_t noise, uint32_t fresh);
void ombrix_new_screen(int32_t lenslets, int32_t noise, uint32_t fresh);
void ombrix_calibrate(void);
// Makes the input link's frame `frame` without drawing it, so that opening a far
// frame can be done in slices (a worker tells its progress between them).
void ombrix_warm(int32_t length, int32_t frame);
// The frames opening the input link would run through from where the run's maker
// stands: a closed loop's frames before it not yet made, or 0.
int32_t ombrix_frames_to_open(int32_t length);
// The lenslet the detector plot follows from now on (0: the middle one); draws it.
void ombrix_plot_lenslet(int32_t lenslet);
// Whether the state and pictures carry the calibration's (measured once when asked).
void ombrix_show_calibration(int32_t shown);

const char* ombrix_state(void);
int32_t ombrix_state_length(void);

// The pictures of the last action, RGBA bytes top row first: OMBRIX_IMAGE_*.
enum {
    OMBRIX_IMAGE_FRAME = 0,
    OMBRIX_IMAGE_CHART = 1,
    OMBRIX_IMAGE_TILT = 2,
    OMBRIX_IMAGE_PLOT = 3,
    OMBRIX_IMAGE_REJECTION = 4,
    OMBRIX_IMAGE_MATRIX = 5,
    OMBRIX_IMAGE_VALUES = 6,
};
const uint8_t* ombrix_image_pixels(int32_t image);
int32_t ombrix_image_width(int32_t image);
int32_t ombrix_image_height(int32_t image);

#ifdef __cplusplus
}
#endif
