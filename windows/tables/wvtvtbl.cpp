// The result tables of the TV modes (carrier, analog list, digital, shoulder
// attenuation, vision modulation) and of the 3GPP base-station mode: which
// rows each shows, by the sweep's settings, and how it is painted.
#include <initializer_list>
#include <string>

#include "decode/mettext.h"
#include "frame/captions.h"
#include "platform/picturebox.h"
#include "windows/tables/wvgentxt.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtvtbl.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"
#include "windows/winview.h"

WvTextTableRec gWv3gTable;

namespace {

constexpr int16_t kBlank = int16_t(kWvTxtBlank);
constexpr uint8_t kLastSoundStd = 14;

// Alignment codes of the tables.
constexpr int16_t kAlignLeftAfter = 5, kAlignRightLeft = 6, kAlignRightAfter = 8, kAlignPointRight = 10;

void Rows(WvTextTableRec& t, std::initializer_list<int16_t> ids) {
    for (const int16_t id : ids) WvGenTxtAddRow(t, id);
}

// The active sweep's current record index, -1 when there is none.
int16_t RecIdx(const WvWindowRec& win) { return win.ActWv > 0 ? WvGetCvIdx(win.ActWv) : int16_t(-1); }

int16_t ResBlockIdx(const WvWindowRec& win) {
    const int16_t idx = RecIdx(win);
    return idx >= 0 && WvHasResBlock(gWvSettingsRecs[idx]) ? idx : int16_t(-1);
}

bool ResultValueSet(int16_t idx, int32_t item) {
    std::string label, value, unit;
    MetResultText(gWvResultRecs[idx], gWvSettingsRecs[idx], label, value, unit, item);
    return !value.empty();
}

}  // namespace

bool WvTvCarrierRows(WvTextTableRec& t, uint8_t soundStd) {
    if (soundStd > kLastSoundStd) return false;
    Rows(t, {16092, 16093, 17112, 17090, 17213, 16252, 17114, kBlank});
    switch (soundStd) {
    case 0: case 3: case 4: case 9: Rows(t, {17116, 17121, 17220, kBlank, 17117, 17122, 17221}); break;
    case 1: case 5: case 11: Rows(t, {17115, 17120, 17219, kBlank, 17118}); break;
    case 13: Rows(t, {17119, 17124, kBlank, 17118}); break;
    case 14: Rows(t, {17119, 17124}); break;
    default: Rows(t, {17115, 17120, 17219}); break;
    }
    return true;
}

bool WvTvAnalogRows(WvTextTableRec& t, uint8_t soundStd) {
    if (soundStd > kLastSoundStd) return false;
    Rows(t, {1, 2, 3, 4, 17213, 16252, 7, 8, 9, 10, 11});
    switch (soundStd) {
    case 0: case 3: case 4: case 9: Rows(t, {17223, 17224, 16}); break;
    case 1: case 5: case 11: Rows(t, {17222, 17, 18, 19}); break;
    case 7: case 8: Rows(t, {17222, 20}); break;
    case 13: Rows(t, {12, 17, 18, 19}); break;
    case 14: Rows(t, {12}); break;
    default: Rows(t, {17222}); break;
    }
    return true;
}

void Wv3GRows(WvTextTableRec& t, const WvSettingsRec& s) {
    const bool relative = s.G3Display > 1;
    Rows(t, {16260, 16261, 16262, int16_t(s.ChanMode == 1 ? 16052 : 17043), 16263, 16264, 16265, 16266, 16328,
             16268, kBlank, 16270, int16_t(relative ? 16340 : 16271), 16329, 16273, kBlank,
             int16_t(relative ? 16341 : 16275), int16_t(relative ? 16342 : 16276)});
}

namespace {

// A result panel of five header rows whose rows follow the sound standard;
// none for a standard the rows do not know.
void SoundPanel(PictureBox* box, WvWindowRec& win, int16_t idx, bool (*rows)(WvTextTableRec&, uint8_t),
                int16_t code) {
    if (idx < 0) return;
    WvTextTableRec t;
    WvGenTxtInit(box, win, t, 5);
    if (!rows(t, gWvSettingsRecs[idx].SoundStd)) return;
    WvGenTxtFill(win, t);
    WvGenTxtPaint(box, win, t, code);
}

}  // namespace

void WvTvCarrierTable(PictureBox* box, WvWindowRec& win) {
    SoundPanel(box, win, ResBlockIdx(win), WvTvCarrierRows, kAlignRightAfter);
}

void WvTvAnalogTable(PictureBox* box, WvWindowRec& win) {
    SoundPanel(box, win, RecIdx(win), WvTvAnalogRows, kAlignLeftAfter);
}

void WvTvDigitalTable(PictureBox* box, WvWindowRec& win) {
    const int16_t idx = ResBlockIdx(win);
    if (idx < 0) return;
    WvTextTableRec t;
    WvGenTxtInit(box, win, t, 6);
    Rows(t, {kBlank, 2, 3, 4, 5, 17213, 16251, 7, 8, 9, 10, 11, 12, 13, 14});
    // The clock in front of MER and EVM while they are still settling.
    if (ResultValueSet(idx, 17171)) WvGenTxtSetMark(t, 10, 1);
    if (ResultValueSet(idx, 17172)) WvGenTxtSetMark(t, 11, 1);
    WvGenTxtFill(win, t);
    WvGenTxtPaint(box, win, t, kAlignLeftAfter);
    // The standard's heading is written after the layout, so that its length
    // does not widen the label column.
    std::string label, value, unit;
    MetResultText(gWvResultRecs[idx], gWvSettingsRecs[idx], label, value, unit, 1);
    WvGenTxtSetLabel(box, win, t, kAlignLeftAfter, 1, label);
}

void WvTvShoulderTable(PictureBox* box, WvWindowRec& win) {
    if (ResBlockIdx(win) < 0 || !WinGetViewResult(win.WinNo)) return;
    WvTextTableRec t;
    WvGenTxtInit(box, win, t, 4);
    Rows(t, {17053, 17099, 17100, 17101});
    WvGenTxtFill(win, t);
    // The standard the attenuation refers to stands in the unit column.
    t.RowUnit[2] = t.RowValue[2];
    t.RowValue[2].clear();
    WvGenTxtGridTable(box, win, t, 1, 5, 3, kAlignPointRight);
}

void WvTvVisionModTable(PictureBox* box, WvWindowRec& win) {
    if (ResBlockIdx(win) < 0 || !WinGetViewResult(win.WinNo)) return;
    WvTextTableRec t;
    WvGenTxtInit(box, win, t, 3);
    Rows(t, {16205, 16206, 16207});
    WvGenTxtFill(win, t);
    for (int16_t r = 1; r <= 3; ++r) t.RowLabel[r] += LangStr(17076);
    WvGenTxtGridTable(box, win, t, 1, 8, 2, kAlignRightLeft);
}

void Wv3GTableBuild(PictureBox* box, WvWindowRec& win) {
    const int16_t idx = RecIdx(win);
    if (idx < 0) return;
    gWv3gTable = WvTextTableRec{};
    WvTextTableRec& t = gWv3gTable;
    WvGenTxtInit(box, win, t, 6);
    Wv3GRows(t, gWvSettingsRecs[idx]);
    // Unlike the TV tables, values keep the foreground unless their text
    // asks for a colour.
    for (int16_t r = 7; r <= t.RowCount; ++r) t.RowColour[r] = box->ForeColor();
    WvGenTxtFill(win, t);
    WvGenTxtPaint(box, win, t, kAlignPointRight);
}

void Wv3GTableDraw(PictureBox* box, WvWindowRec& win) { Wv3GTableBuild(box, win); }
