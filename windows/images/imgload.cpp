// Opening picture files as screen windows.
#include <QImage>
#include <vector>

#include "files/edfile.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "orvgen.h"
#include "orvimg.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/picturebox.h"
#include "platform/rawfile.h"
#include "platform/wmf.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"
#include "windows/images/imgfiles.h"

namespace {

// ImgPbLoadBmp and ImgPbLoadWmf open their progress with this count and TenSteps uses up the same
// count, so both must go on using this one constant.
constexpr int32_t kLoadUnits = 10;
// 160 MiB, that is 167,772,160 bytes. It must stay within the range of int, because ImgPbLoadBmp
// casts the byte count to int for QImage.
constexpr size_t kFileMax = size_t(160) << 20;

int32_t LoadMessage(int16_t kind) {
    switch (kind) {
    case kImgBmp: return 13950;
    case kImgPcx: return 13970;
    case kImgPng: return 14010;
    default: return 13990;
    }
}

// The progress of the platform's readers: ten steps.
void TenSteps() {
    for (int i = 0; i < kLoadUnits; ++i) ProgrStep(1);
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    return FsReadWhole(path, int64_t(kFileMax), bytes) == FsReadStatus::Ok;
}

}  // namespace

bool ImgFileLoadBmp(const std::string& path) { return ImgFileLoad(path, kImgBmp); }
bool ImgFileLoadPcx(const std::string& path) { return ImgFileLoad(path, kImgPcx); }
bool ImgFileLoadPng(const std::string& path) { return ImgFileLoad(path, kImgPng); }
bool ImgFileLoadWmf(const std::string& path) { return ImgFileLoad(path, kImgWmf); }

// Sizes the file, makes a window of that size, then lets the reader for the kind fill the form's
// PbDefGraph. Failures before ScWinGet leave nothing to undo; from there on a failed read has to
// close the window again.
bool ImgFileLoad(const std::string& path, int16_t kind) {
    if (!LibCheck(LibFileName(LibImg))) return false;
    ImgFileInfoRec info{};
    if (ImgGetFileInfo(path.c_str(), &info) != 0) {
        MsgShow(LoadMessage(kind));
        return false;
    }
    // Taken before ScWinGet, because the test after WinSetState compares against it: if the count
    // has not changed by then, the form is loaded explicitly.
    const int16_t screens = WinCount(kWinScreen);
    WinPlaceRec place;
    WinFillPlace(place, kWinPlaceUnset, kWinPlaceUnset, 0, 0, info.Width, info.Height, 0, 0);
    bool reuse = false;
    const int16_t win = ScWinGet(kWinOriginFile, place, reuse, 0);
    if (!WinValidNo(win)) return false;
    ScSetKind(win, kScPictureFile);
    WinStatusText(win, 10120);
    ImgSetFileDate(win, path);
    MfSc* form = ScForm(win);
    // Starts as a failure, so a window without a form takes the closing path below. This is also
    // why form can be used unchecked once r is 0.
    int16_t r = -1;
    if (form) {
        switch (kind) {
        case kImgBmp: r = ImgPbLoadBmp(path, form->PbDefGraph); break;
        case kImgPcx: r = ImgPbLoadPcx(path, form->PbDefGraph, win); break;
        case kImgPng: r = ImgPbLoadPng(path, form->PbDefGraph, win, info); break;
        default: r = ImgPbLoadWmf(path, form->PbDefGraph); break;
        }
    }
    // The reader has already shown its message, so none is added here.
    if (r != 0) {
        WinClose(win);
        StatBusyEnd();
        return false;
    }
    WinSetState(0, win, 0);
    if (WinCount(kWinScreen) == screens) WinFormLoad(win);
    ScFormHelpIds(form, win);
    form->setWindowTitle(FsPathToQ(EdFileTitle(path)));
    // The colours are counted only after a successful draw, and they come from the picture the
    // reader left in PbDefGraph.
    if (WinDrawNew(win)) {
        WinBringToFront(win);
        ImgScanColors(win);
    }
    return true;
}

int16_t ImgPbLoadBmp(const std::string& path, PictureBox* box) {
    ProgrBegin(kLoadUnits);
    // Read as bytes first, so that only a regular file of a bounded size
    // reaches the decoder.
    std::vector<uint8_t> bytes;
    QImage picture;
    if (ReadAll(path, bytes))
        picture = QImage::fromData(bytes.data(), int(bytes.size()), "BMP");
    // A file that could not be read leaves picture null just as a failed decode does, so one test
    // covers both. The box has not been touched yet.
    if (picture.isNull()) {
        ProgrEnd();
        MsgShow(13950);
        return 1;
    }
    PbSetSize(box, picture.width(), picture.height());
    // Brings pictures of any colour depth to 32 bits per pixel, so the box holds one format
    // whatever the file used.
    box->Image() = picture.convertToFormat(QImage::Format_RGB32);
    box->update();
    TenSteps();
    ProgrEnd();
    return 0;
}

// Plays the metafile into the box at the size the image library reports. The size is asked for
// again because this reader, unlike the PNG one, is not handed the caller's info.
int16_t ImgPbLoadWmf(const std::string& path, PictureBox* box) {
    ProgrBegin(kLoadUnits);
    ImgFileInfoRec info{};
    std::vector<uint8_t> bytes;
    // The size comes first: if it fails, the file is not read and the box stays as it was. A
    // failure in WmfPlay comes later, when the box has already been resized.
    bool ok = ImgGetFileInfo(path.c_str(), &info) == 0 && ReadAll(path, bytes);
    if (ok) {
        PbSetSize(box, info.Width, info.Height);
        box->SetBackColor(0xFFFFFF);
        ok = WmfPlay(bytes.data(), bytes.size(), box->Dc(), info.Width, info.Height);
        box->update();
    }
    // Runs on failure too, so that ProgrBegin is always matched by its steps and ProgrEnd before
    // the message appears.
    TenSteps();
    ProgrEnd();
    if (!ok) {
        MsgShow(13990);
        return 1;
    }
    return 0;
}

int16_t ImgPbLoadPng(const std::string& path, PictureBox* box, int16_t win, const ImgFileInfoRec& info) {
    ProgrBegin(info.Height);
    PbSetSize(box, info.Width, info.Height);
    box->SetBackColor(WinGetBackColor(win));
    PbClear(box);
    // The library's own code is passed on; ImgFileLoad only tests it against 0.
    const int16_t r = ImgPngToDc(path.c_str(), box->Dc());
    box->update();
    ProgrEnd();
    // A picture whose header reads but whose rows do not: the window goes,
    // and the user is told why it never appeared.
    if (r != 0) MsgShow(14010);
    return r;
}

int16_t ImgPbLoadPcx(const std::string& path, PictureBox* box, int16_t win) {
    int16_t w = 0, h = 0;
    // Decodes into the image library's memory first, which also yields the size; ImgMemToDc then
    // paints from there. A bad file therefore fails before the progress starts or the box changes.
    const int16_t r = ImgPcxToMem(path.c_str(), &w, &h);
    if (r != 0) {
        MsgShow(13970);
        return r;
    }
    ProgrBegin(h);
    PbSetSize(box, w, h);
    box->SetBackColor(WinGetBackColor(win));
    PbClear(box);
    ImgMemToDc(box->Dc(), 1, &gProgrDone);
    box->update();
    ProgrEnd();
    return 0;
}

void ImgSetFileDate(int16_t win, const std::string& path) {
    ScScreenRec* rec = ScRecOf(win);
    if (!rec) return;
    int16_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The date arrives as year, month, day but CDTTD takes day, month, year: 5 March 2024 is read
    // as y 2024, mo 3, d 5 and passed as 5, 3, 2024.
    if (GenFileDateAndTime(path.c_str(), &y, &mo, &d, &h, &mi, &s) == 0)
        rec->Date = CDTTD(d, mo, y, h, mi, s);
    else
        rec->Date = LocNowSerial();
}

void ImgScanColors(int16_t win) {
    ScScreenRec* rec = ScRecOf(win);
    MfSc* form = ScFormOf(win);
    if (!rec || !form) return;
    form->PbGraph->update();
    int32_t table[11];
    // Marks the slots as holding no colour, so one that ImgGetColors does not fill reaches the
    // record as -1.
    for (int32_t& c : table) c = -1;
    PictureBox* def = form->PbDefGraph;
    const int16_t n = ImgGetColors(def->Dc(), def->ScaleWidth(), def->ScaleHeight(), table);
    // -1 is the record's true value. Two colours give background and foreground, a third the grey;
    // with 1 or 4 colours the flag is 0.
    rec->ColsChangeable = n == 2 || n == 3 ? -1 : 0;
    rec->ColBg = table[0];
    rec->ColFg = table[1];
    rec->ColMg = table[2];
    rec->ColTx = table[1];
}
