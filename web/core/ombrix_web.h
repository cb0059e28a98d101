#pragma once

// The core as the web page sees it: plain C functions on numbers, exported from
// the WebAssembly module. The page writes displacements into one buffer, asks
// for a frame, then reads the picture, the strip chart and the frame's numbers back.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every setting's range and starting value and the wavefront modes, as the JSON
// of sensor::rulesJson() (sensor/rules_json.h): UTF-8, NUL-terminated,
// ombrix_rules_length() bytes before the NUL. The page sets up its controls and
// checks its links with it.
const char* ombrix_rules(void);
int32_t ombrix_rules_length(void);

// The core's texts in a language, `language` an index of the rules' "languages"
// (sensor::kLanguageRules): ombrix_texts the JSON of sensor::textsJson (the modes'
// labels and explanations, the palettes' labels, the colour key's), and
// ombrix_description the last frame's sentence (sensor::describeFrame), empty
// before any frame. UTF-8, NUL-terminated, ombrix_text_length() bytes before the
// NUL; each call's text lasts until the next call of either. An unknown language
// gives an empty text.
const char* ombrix_texts(int32_t language);
const char* ombrix_description(int32_t language);
int32_t ombrix_text_length(void);

// Room for one displacement per lenslet (64 values), for ombrix_draw to read.
int32_t* ombrix_displacement_buffer(void);

// What a drawn frame does to the strip chart.
enum { OMBRIX_CHART_KEEP = 0, OMBRIX_CHART_ADD = 1, OMBRIX_CHART_RESTART = 2 };

// Draws one frame into the picture, and the detector plot (below) of the lenslet
// it last showed. `mode` is the index of the wavefront mode in sensor::kModeRules. With
// displacement_count equal to lenslets the buffer's values stand in for the random picks; with 0
// the picks are seeded from `seed` and `frame`. `exaggeration` 0 takes the mode's own. With
// loop_closed 1 the frame is frame `frame` of the closed loop with that gain (hundredths, a
// multiple of the gain step) and delay. `chart` is one of OMBRIX_CHART_*: keep the strip chart (the
// same frame drawn again), add this frame to it, or start it again with this frame. `source` is the
// index of the noise source in sensor::kNoiseSourceNames; `photons` (on sensor::kPhotonLadder),
// `read_noise` and `spot_factor` set the detector, `period` the sinusoid; `palette` is the index of
// the palette in sensor::kPaletteNames, which colours the picture, the chart and the plot. Returns
// 1, or 0 (and draws nothing) when a value is out of range.
int32_t ombrix_draw(int32_t lenslets, int32_t noise, int32_t mode, int32_t amplitude,
                    int32_t d_over_r0, int32_t wind, uint32_t seed, int32_t frame,
                    int32_t displacement_count, int32_t exaggeration, int32_t loop_closed,
                    int32_t gain, int32_t delay, int32_t chart, int32_t source, int32_t photons,
                    int32_t read_noise, int32_t spot_factor, int32_t period, int32_t palette);

// The last frame's picture: 480 x 480 pixels, top row first, RGBA bytes.
const uint8_t* ombrix_pixels(void);
int32_t ombrix_width(void);
int32_t ombrix_height(void);

// The last frame's numbers.
int32_t ombrix_lenslet_count(void);
int32_t ombrix_displacement(int32_t lenslet);  // d of lenslet 1 .. N, in pixels
int32_t ombrix_exaggeration(void);             // 1 in random mode
// In radians, NaN in random mode; the residual is NaN without the closed loop.
double ombrix_rms_error(void);
double ombrix_incoming_rms(void);
double ombrix_residual_rms(void);
double ombrix_strehl(void);               // exact
double ombrix_strehl_marechal(void);      // exp(-sigma^2)
int32_t ombrix_clamped(void);             // actuators past the stroke; 0 without the loop
int32_t ombrix_out_of_window(void);       // spots whose centre left their window; 0 in random mode
double ombrix_photons_per_lenslet(void);  // F / N; NaN without the detector

// The strip chart as the last ombrix_draw left it: RGBA bytes like the picture,
// its axis's top value (radians) and the ticks' values and pixel rows, from 0 up.
const uint8_t* ombrix_chart_pixels(void);
int32_t ombrix_chart_width(void);
int32_t ombrix_chart_height(void);
int32_t ombrix_chart_length(void);  // frames across the chart, the newest at the right edge
double ombrix_chart_top(void);
int32_t ombrix_chart_tick_count(void);
double ombrix_chart_tick_value(int32_t tick);
int32_t ombrix_chart_tick_row(int32_t tick);

// The detector plot: one lenslet's window read out (sensor::drawDetectorPlot),
// RGBA bytes like the picture. ombrix_detector_plot draws lenslet `lenslet` of
// the last frame, 0 standing for the middle one; every later frame draws the
// same lenslet. Returns the lenslet drawn, or 0 (a black field) when the frame
// has no detector or no such lenslet.
int32_t ombrix_detector_plot(int32_t lenslet);
const uint8_t* ombrix_plot_pixels(void);
int32_t ombrix_plot_width(void);
int32_t ombrix_plot_height(void);
int32_t ombrix_plot_lenslet(void);  // the lenslet shown, 0 for none
// Its reading, NaN for none: photo-electrons detected and reaching the lenslet,
// the true spot centre and the centroid less the reference row (px), their
// difference, and the electrons at the plot's left and right edges.
double ombrix_plot_photons(void);
double ombrix_plot_expected_photons(void);
double ombrix_plot_true_displacement(void);
double ombrix_plot_centroid(void);
double ombrix_plot_error(void);
double ombrix_plot_counts_bottom(void);
double ombrix_plot_counts_top(void);

#ifdef __cplusplus
}
#endif
