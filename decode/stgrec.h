// The settings record's fixed strings, its exchange image (the 1376-byte form
// in which it crosses into the libraries and into window save files) and its
// upgrade from older record versions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "wvsettings.h"

// ---- fixed strings: exactly N characters, left-aligned, blank-padded -------

void StgFixSet(char* field, size_t n, const std::string& text);
std::string StgFixGet(const char* field, size_t n);
// Without trailing blanks / without leading and trailing blanks.
std::string StgFixRTrim(const char* field, size_t n);
std::string StgFixTrimBoth(const char* field, size_t n);

template <size_t N>
void StgFixSet(char (&field)[N], const std::string& text) { StgFixSet(field, N, text); }
template <size_t N>
std::string StgFixGet(const char (&field)[N]) { return StgFixGet(field, N); }
template <size_t N>
std::string StgFixRTrim(const char (&field)[N]) { return StgFixRTrim(field, N); }
template <size_t N>
std::string StgFixTrim(const char (&field)[N]) { return StgFixTrimBoth(field, N); }

// ---- exchange image ------------------------------------------------------------

// Fields in record order; 16-bit fields on even offsets, 32-bit and f64
// fields on multiples of four, bytes and strings anywhere; little-endian
// numbers as the libraries and the window save files read them.
constexpr int32_t kStgImageSize = 1376;

void StgRecToImage(const WvSettingsRec& rec, uint8_t (&image)[kStgImageSize]);
void StgRecFromImage(WvSettingsRec& rec, const uint8_t (&image)[kStgImageSize]);
// The same image in the struct form the library exports take.
void StgRecToImg(const WvSettingsRec& rec, WvSettingsImg& img);
void StgRecFromImg(WvSettingsRec& rec, const WvSettingsImg& img);
// Offset of field n (1..262; 90 to 95 are the marker groups) in the image,
// -1 for another number.
int32_t StgImageOffset(int32_t fieldNo);

// ---- upgrade -------------------------------------------------------------------

// Writes the defaults of every field a record of this version lacks; version 0
// is a fresh record. Versions 14 and above change nothing.
void StgUpgradeRec(WvSettingsRec& rec, int16_t version);
