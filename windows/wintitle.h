// Captions of the measurement windows: the title template with its
// placeholders for the kind name, the date and the time of the content.
#pragma once

#include <cstdint>
#include <string>

// "%w", two blanks, "%d", two blanks, "%t" (from the language texts).
std::string WinDefTitle();
// An empty template means the default. A template equal to the caption
// changes nothing; a new one is stored and marks the window modified. The
// caller refreshes the caption.
void WinSetTitle(const std::string& tmpl, int16_t win);
// "Sweep", "Image" (a screen window with a picture file) or "Screen".
std::string WinKindName(int16_t win);
double WinGetDateTime(int16_t win);
std::string WinBuildTitle(int16_t win);
// The caption becomes WinBuildTitle unless the content came from a file
// (its loader set the caption); then the icon.
void WinRefreshCaption(int16_t win);
void WinSetIcon(int16_t win);
std::string WinGetCaption(int16_t win);
std::string WinGetTitleText(int16_t win);
// A busy phase with the text of id and the window's title as its argument
// (text 16859 "windows" for 0).
void WinStatusText(int16_t win, int32_t id);
