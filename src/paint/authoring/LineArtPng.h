#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Line art (one alpha byte a pixel, grid order) in the PNG forms pictures arrive in: the content build's 8-bit
// palette, and grey+alpha and RGBA as outside tools write them (black with that alpha). Every form decodes to the
// same alpha. Used by the benchmarks and the tests that compare the forms.
enum class LineArtForm { Palette, GreyAlpha, Rgba };

const char* LineArtFormName(LineArtForm form);
// Empty with `error` set when the pixels do not fill the size or the encoder fails.
std::vector<std::uint8_t> EncodeLineArtPng(std::span<const std::uint8_t> alpha, int width, int height, LineArtForm form,
                                           std::string& error);
