/*
 * Reduces a picture to a table of distinct colours with pixel counts, then gives the table's order
 * a meaning: entry 0 is the background, entry 1 the foreground. ImgOrderByRole settles ties by the
 * order of first appearance that ImgCountColours produces. ImgBlackWhite needs no table, only a
 * colour and its background.
 */
#include "colours.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

std::vector<ImgColourCount> ImgCountColours(const uint32_t* px, size_t n, size_t cap, size_t& distinct) {
    std::vector<ImgColourCount> out;
    std::unordered_map<uint32_t, size_t> at;
    distinct = 0;
    size_t i = 0;
    while (i < n) {
        // Pictures come in runs of one colour: each run is looked up once.
        size_t j = i + 1;
        while (j < n && px[j] == px[i]) ++j;
        auto it = at.find(px[i]);
        if (it == at.end()) {
            // Tested only when a new colour turns up, so a picture of exactly cap colours is still
            // counted to its end.
            if (out.size() == cap) {
                distinct = cap + 1;
                return out;
            }
            it = at.emplace(px[i], out.size()).first;
            out.push_back({px[i], 0});
        }
        out[it->second].count += int64_t(j - i);
        i = j;
    }
    distinct = out.size();
    return out;
}

int ImgBrightness(uint32_t c) {
    const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
    return (299 * r + 587 * g + 114 * b) / 1000;
}

void ImgOrderByRole(std::vector<ImgColourCount>& colours) {
    if (colours.size() < 2) return;
    // Stable: equals keep their order of first appearance.
    std::stable_sort(colours.begin(), colours.end(),
                     [](const ImgColourCount& a, const ImgColourCount& b) { return a.count > b.count; });
    const int yBg = ImgBrightness(colours[0].colour);
    size_t fg = 1;
    for (size_t k = 2; k < colours.size(); ++k)
        if (std::abs(ImgBrightness(colours[k].colour) - yBg) > std::abs(ImgBrightness(colours[fg].colour) - yBg))
            fg = k;
    // Moves the foreground to index 1 without disturbing the rest: with fg = 3, entries 0 1 2 3 4
    // become 0 3 1 2 4.
    std::rotate(colours.begin() + 1, colours.begin() + long(fg), colours.begin() + long(fg) + 1);
}

uint32_t ImgBlackWhite(uint32_t colour, uint32_t background) {
    if (colour == background) return kImgWhite;
    const int y = ImgBrightness(colour);
    // On a background of brightness 20, a colour of brightness 200 gets v = 55 and turns grey.
    const int v = ImgBrightness(background) < 128 ? 255 - y : y;
    return v >= 170 ? kImgWhite : v >= 43 ? kImgGrey : kImgBlack;
}
