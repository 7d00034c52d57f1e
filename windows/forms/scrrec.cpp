/*
 * Keeps the screen windows' records in one array and finds the right one from a window number
 * through the registry's kind and pool index, so a window must be registered before its record can
 * be reached. Setting up a record first frees the handles its slot still holds, then copies the
 * values in gIniScreen. The colour and palette setters write the record and gIniScreen together,
 * so the next record set up starts with the latest choice.
 */
#include "windows/forms/scrrec.h"

#include "frame/settings.h"
#include "platform/locale.h"
#include "platform/picturebox.h"

ScScreenRec gScScreens[kWinPoolMax + 1];

namespace {

constexpr int32_t kDefWidth = 336;

// Zeroing the handle lets the same slot be freed again, as ScRecInit does on every set-up, without
// a second release.
void FreeHandle(GenElems& h) {
    if (h) GenElemsFree(&h);
    h = 0;
}

// The record field and the default of a colour kind; null for pen 5 and
// any other kind.
int32_t* ColourField(ScScreenRec& r, int16_t kind) {
    switch (kind) {
    case 0: return &r.ColBg;
    case 1: return &r.ColFg;
    case 2: return &r.ColMg;
    case 3: return &r.ColTx;
    case 4: case 5: case 6: case 7: return &r.ColPn[kind - 4];
    default: return nullptr;
    }
}

// Must accept the same kinds as ColourField: ScSetColor tests only that function's result and then
// writes through this one unchecked.
int32_t* DefaultField(int16_t kind) {
    IniScreenRec& d = gIniScreen;
    switch (kind) {
    case 0: return &d.colBg;
    case 1: return &d.colFg;
    case 2: return &d.colMg;
    case 3: return &d.colTx;
    case 4: case 5: case 6: case 7: return &d.colPn[kind - 4];
    default: return nullptr;
    }
}

}  // namespace

ScScreenRec* ScRecOf(int16_t win) {
    if (WinGetKind(win) != kWinScreen) return nullptr;
    const int16_t p = WinGetPoolIndex(win);
    return p >= 1 && p <= kWinPoolMax ? &gScScreens[p] : nullptr;
}

void ScRecInit(ScScreenRec& rec, int16_t win) {
    // Frees by win's pool index, not by rec, so rec must be that slot's record. It has to run
    // before InstrImage is cleared below, because that field decides whether Aux1 and Aux2 are
    // released.
    ScRecFree(win);
    const IniScreenRec& d = gIniScreen;
    rec.WinNo = win;
    rec.Slot = WinGetPoolIndex(win);
    for (int32_t& v : rec.Reserved76) v = 0;
    rec.ImgKind = kScNoPicture;
    rec.InstrImage = 0;
    rec.TxPen = 0;
    rec.Date = LocNowSerial();
    rec.ColBg = d.colBg;
    rec.ColMg = d.colMg;
    rec.ColFg = d.colFg;
    rec.ColTx = d.colTx;
    for (int i = 0; i < 5; ++i) rec.ColPn[i] = d.colPn[i];
    rec.PalNr = d.palNr;
    rec.Received = 0;
    rec.ImgIndex = 0;
    rec.Reserved100 = 0;
}

void ScRecFree(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0 || p > kWinPoolMax) return;
    ScScreenRec& r = gScScreens[p];
    if (r.InstrImage == 1) {
        FreeHandle(r.Aux1);
        FreeHandle(r.Aux2);
    }
    FreeHandle(r.Img[0].Data);
}

int16_t ScGetKind(int16_t win) {
    const ScScreenRec* r = ScRecOf(win);
    return r ? r->ImgKind : kScNoPicture;
}

void ScSetKind(int16_t win, int16_t kind) {
    if (ScScreenRec* r = ScRecOf(win)) r->ImgKind = kind;
}

bool ScIsPicture(int16_t win) { return ScGetKind(win) == kScPictureFile; }

double ScGetDate(int16_t win) {
    const ScScreenRec* r = ScRecOf(win);
    if (!r) return 0;
    // The record holds one picture slot.
    return r->ImgKind == kScInstrScreen && r->ImgIndex == 0 ? r->Img[0].Date : r->Date;
}

// The 0 returned for a missing record or an unknown kind is also the value of black, so the result
// alone does not tell them apart.
uint32_t ScGetColor(int16_t win, int16_t kind) {
    ScScreenRec* r = ScRecOf(win);
    const int32_t* f = r ? ColourField(*r, kind) : nullptr;
    return f ? uint32_t(*f) : 0;
}

void ScSetColor(uint32_t color, int16_t win, int16_t kind, bool redraw) {
    ScScreenRec* r = ScRecOf(win);
    int32_t* f = r ? ColourField(*r, kind) : nullptr;
    if (!f) return;
    *f = int32_t(color);
    *DefaultField(kind) = int32_t(color);
    // The text follows the foreground, and a pen when it is the text pen.
    if (kind == 1 || (kind >= 4 && r->TxPen == kind - 3)) {
        // With TxPen 2, setting kind 5 lands here because 5 - 3 = 2. With TxPen 0 no pen kind
        // does, since kinds 4 to 7 give 1 to 4.
        r->ColTx = int32_t(color);
        gIniScreen.colTx = int32_t(color);
    }
    if (redraw) WinRedraw(win, false);
}

uint32_t ScGetBackColor(int16_t win) {
    const ScScreenRec* r = ScRecOf(win);
    if (r && r->PalNr != 0) return 0xFFFFFF;
    return WinGetColor(win, 0);
}

uint32_t ScGetTextColor(int16_t win) { return WinGetColor(win, 3); }

void ScSetPalette(int16_t palette, int16_t win, bool redraw) {
    ScScreenRec* r = ScRecOf(win);
    if (!r) return;
    r->PalNr = palette;
    gIniScreen.palNr = palette;
    if (redraw) WinRedraw(win, false);
}

int32_t ScDefWidth(int16_t) { return kDefWidth; }

bool ScFontExists(const std::string& name) { return PlatFontInstalled(name); }
