// Colour statistics shared by the screen palettes and the colour count of
// pictures: colours with their pixel counts, the background and foreground
// roles, and the black-and-white level of a colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Colours are 0x00BBGGRR here.
struct ImgColourCount {
    uint32_t colour;
    int64_t count;
};

// The distinct colours of px in order of first appearance, with their
// counts; at most cap of them (scanning stops when a colour beyond cap
// turns up, and distinct is then cap + 1).
std::vector<ImgColourCount> ImgCountColours(const uint32_t* px, size_t n, size_t cap, size_t& distinct);
// Orders counted colours by role: the background (most frequent, earliest
// of equals), the foreground (brightness furthest from the background's,
// most frequent of equals), then the rest by frequency (earliest first).
void ImgOrderByRole(std::vector<ImgColourCount>& colours);
// (299 red + 587 green + 114 blue) / 1000.
int ImgBrightness(uint32_t colour);
// The black-and-white form of colour in a picture with that background.
uint32_t ImgBlackWhite(uint32_t colour, uint32_t background);

constexpr uint32_t kImgWhite = 0xFFFFFF, kImgBlack = 0, kImgGrey = 0x808080;
