// The page picture table that printing and the preview build alike: each
// window appended to gPrtPicts gets its place on the paper, its Border and
// Title flags and its stacking order from the stored layout, from a picture
// of its kind already on the page, or from a default size; its height is
// split into title, graph, description and status shares; and the table is
// kept in drawing order.
#pragma once

#include <cstdint>

#include "export/prtpage.h"

// Order keys while a page is built: 0..255 a picture already on the page,
// Order + 256 x (entry + 1) one placed by layout entry, kPrtKeyNoLayout one
// placed without.
constexpr int16_t kPrtKeyNoLayout = 5120;

// Picture i (its window set, i = gPrtPictCount) placed, counted and made
// current.
void PrtAddPict(int16_t i);
void PrtAssignLayout(int16_t i);
void PrtPictFractions(int16_t i);
// Width to full height of the picture; 1 for a window without graph size.
float PrtPictAspect(int16_t i);
void PrtDefaultRect(int16_t i, PrtRectF& rect);
// Into the printable area; keepAspect keeps width / height at aspect.
void PrtFitRect(PrtRectF& rect, bool keepAspect, float aspect);
void PrtFitPict(int16_t i);
bool PrvIsScreen(int16_t i);
int16_t PrvKindCount(int16_t kind);
// Sorted by where the pictures came from, then keys renumbered 0..n-1.
void PrtSortPicts();
// The picture with the highest key (the first on equal keys).
int16_t PrtTopPict();
// Whole entries exchanged; gPrvCurrent follows its picture.
void PrvSwapPicts(int16_t i, int16_t j);
// The window selection list in order of creation, oldest first (the order
// pages and the preview take windows in).
void PrtSelListOldestFirst();
