#pragma once

#include <cstdint>

namespace raster {

// A colour as 0x00BBGGRR: red in the low byte, blue in the third, top byte zero.
using Color = std::uint32_t;

inline constexpr Color kColorMask = 0x00FFFFFF;

// The toolkit's named colours and the two greys the picture uses.
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clDarkGray = 0x404040;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clAqua = 0xFFFF00;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clFuchsia = 0xFF00FF;  // magenta

}  // namespace raster
