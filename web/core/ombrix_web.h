#pragma once

// The core as the web page sees it: plain C functions on numbers, exported from
// the WebAssembly module. The page writes displacements into one buffer, asks
// for a frame, then reads the picture and the frame's numbers back.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every setting's range and starting value and the wavefront modes, as the JSON
// of sensor::rulesJson(): UTF-8, NUL-terminated, ombrix_rules_length() bytes
// before the NUL. The page sets up its controls and checks its links with it.
const char* ombrix_rules(void);
int32_t ombrix_rules_length(void);

// Room for one displacement per lenslet (64 values), for ombrix_draw to read.
int32_t* ombrix_displacement_buffer(void);

// Draws one frame into the picture. `mode` is the index of the wavefront mode in
// sensor::kModeRules. With displacement_count equal to lenslets the buffer's
// values stand in for the random picks; with 0 the picks are seeded from `seed`
// and `frame`. Returns 1, or 0 (and draws nothing) when a value is out of range.
int32_t ombrix_draw(int32_t lenslets, int32_t noise, int32_t mode, int32_t amplitude,
                    int32_t d_over_r0, int32_t wind, uint32_t seed, int32_t frame,
                    int32_t displacement_count);

// The last frame's picture: 480 x 480 pixels, top row first, RGBA bytes.
const uint8_t* ombrix_pixels(void);
int32_t ombrix_width(void);
int32_t ombrix_height(void);

// The last frame's numbers.
int32_t ombrix_lenslet_count(void);
int32_t ombrix_displacement(int32_t lenslet);  // d of lenslet 1 .. N, in pixels
double ombrix_rms_error(void);                 // NaN in random mode

#ifdef __cplusplus
}
#endif
