#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes line art as an 8-bit palette PNG with a transparency table: palette entry a is black with alpha a, and
// each pixel stores its line factor as its index. The picture then inflates four times less than as RGBA, which
// is most of what opening a picture costs, and any PNG reader gives back black with the same alpha. Rows are in
// grid order (row 0 is the bottom row, written last, as the image codecs expect). Only IHDR, PLTE, tRNS, IDAT and
// IEND are written, so equal pixels give equal bytes.
std::vector<std::uint8_t> EncodeAlphaPalettePng(std::span<const std::uint8_t> alpha, int width, int height,
                                                std::string& error);
