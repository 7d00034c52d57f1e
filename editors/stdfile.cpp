// The standards editor's file steps: a standard into the form and back, the
// checks before saving, New, Open and Save.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "editors/edflow.h"
#include "editors/edstart.h"
#include "editors/edui.h"
#include "editors/fmstd.h"
#include "editors/stdchoice.h"
#include "decode/analyzer_texts.h"
#include "decode/units.h"
#include "files/edcols.h"
#include "files/edfile.h"
#include "files/fctlnames.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

namespace {

QString Q(const std::string& s) { return Cp1252ToQ(s); }

// The types whose block 1 has a span and a channel bandwidth; the clamps in stdclamp.cpp use the
// same set, so change both together.
bool Wide(uint8_t t) { return t == 4 || t == 7 || t == 10 || t == 249; }

// The texts of codes the lists lack, as the lists write theirs.
std::string RbwText(uint8_t code) { return EdBandwidthText(StgRbwHz(code, 0, 0)); }
std::string VbwText(uint8_t code) { return EdBandwidthText(StgVbwHz(code)); }
std::string DetectorText(uint8_t code) { return StgDetectorText(code, 0, false); }

}  // namespace

// Reads into a local record first, so a failed read leaves the form untouched. The title and
// gEdDirty are left to Open, which clears the flag only after the boxes have been filled here.
bool FmStdsEditor::StdLoadFile(const std::string& path) {
    InstrFileRec rec;
    int16_t failLine = 0;
    if (!MdlRead(path, rec, failLine, true)) return false;
    Tb("TbName")->setText(Q(rec.Name));
    Tb("TbDescr")->setText(Q(rec.Description));
    const std::string csv = LangStr(19264);
    // Only the last three characters of the caption are compared with the path's extension: a
    // match selects entry 1, anything else entry 0. The size test keeps substr in range when the
    // caption is shorter than three characters.
    Cb("CbExt")->setCurrentIndex(EdSameNoCase(EdFileExt(path), csv.substr(csv.size() >= 3 ? csv.size() - 3 : 0)) ? 1 : 0);
    auto pos = [this](const char* list, const EdColumnTable& t, int code) {
        Cb(list)->setCurrentIndex(EdColIndexOfUnit(t, code));
    };
    // A value the record marks as absent gives an empty box instead of its marker number, so that
    // -1 does not appear as if it had been typed.
    auto num = [this](const std::string& box, bool show, double v) {
        Tb(box)->setText(show ? Q(EdNumText(v)) : QString());
    };
    pos("CbMeasType", gEdStdTypes, rec.MeasType);
    StdChoiceShow(Cb("CbCHPUnit1"), gEdStdUnits, rec.Unit1, StgUnitText(rec.Unit1));
    pos("CbFrqInputMode1", gEdStdFreqModes, rec.FreqInputMode);
    num("TbCBW1", rec.CBW1 >= 0, rec.CBW1);
    num("TbMeasTime1", rec.MeasTime1 > 0, rec.MeasTime1);
    pos("CbRefMeas1", gEdStdRefModes, rec.RefMode);
    // For type 10 the reference mode decides whether the manual level counts, and only mode 2
    // shows it. The other types go by the ManualRefOn flag and its tick box.
    if (rec.MeasType == 10) {
        num("TbManualRef1", rec.RefMode == 2, rec.ManualRef);
    } else {
        Ck("CbManualRefEnabled1")->setChecked(rec.ManualRefOn != 0);
        num("TbManualRef1", rec.ManualRefOn != 0, rec.ManualRef);
    }
    struct Block {
        uint8_t autoRbw, rbw, autoVbw, vbw, det, autoSwt, autoSpan;
        double swt, span;
    };
    // Gathers the numbered record fields by block, so that one loop can fill the three sets of
    // controls whose names differ only in the final digit.
    const Block blocks[3] = {
        {rec.AutoRBW1, rec.RBW1, rec.AutoVBW1, rec.VBW1, rec.TrcDet1, rec.AutoSWT1, rec.AutoSpan1, rec.SWT1,
         rec.Span1},
        {rec.AutoRBW2, rec.RBW2, rec.AutoVBW2, rec.VBW2, rec.TrcDet2, rec.AutoSWT2, rec.AutoSpan2, rec.SWT2,
         rec.Span2},
        {rec.AutoRBW3, rec.RBW3, rec.AutoVBW3, rec.VBW3, rec.TrcDet3, rec.AutoSWT3, rec.AutoSpan3, rec.SWT3,
         rec.Span3}};
    for (int b = 1; b <= 3; ++b) {
        const Block& k = blocks[b - 1];
        const std::string n = std::to_string(b);
        StdChoiceShow(Cb("CbRBW" + n), gEdStdRbws, k.rbw, RbwText(k.rbw));
        StdChoiceShow(Cb("CbVBW" + n), gEdStdVbws, k.vbw, VbwText(k.vbw));
        StdChoiceShow(Cb("CbTrcDet" + n), gEdStdDetectors, k.det, DetectorText(k.det));
        Ck("CbAutoRBW" + n)->setChecked(k.autoRbw != 0);
        Ck("CbAutoVBW" + n)->setChecked(k.autoVbw != 0);
        Ck("CbAutoSWT" + n)->setChecked(k.autoSwt != 0);
        Ck("CbAutoSpan" + n)->setChecked(k.autoSpan != 0);
        // Zero or less means "no number" only while Auto is ticked. StdFormToRec stores 0 for an
        // empty span and -1 for an empty sweep time, and both come back as empty boxes here.
        num("TbSpan" + n, !(k.autoSpan != 0 && k.span <= 0), k.span);
        num("TbSWT" + n, !(k.autoSwt != 0 && k.swt <= 0), k.swt);
    }
    num("TbCBW2", rec.CBW2 >= 0, rec.CBW2);
    num("TbRatioCBW2", rec.RatioCBW2 >= 0, rec.RatioCBW2);
    Ck("CbFreqCoupled2")->setChecked(rec.FreqCoupled2 != 0);
    // The tick works the other way round from Auto: the offset counts while it is set. A stored -1
    // shows as empty when unticked, but a ticked offset of -1e6 is a real value and is shown.
    num("TbFreqOffset2", !(rec.FreqCoupled2 == 0 && rec.FreqOffset2 <= 0), rec.FreqOffset2);
    Ck("CbNoiseCorrection2")->setChecked(rec.NoiseCorrection2 != 0);
    Ck("CbFreqCoupled3")->setChecked(rec.FreqCoupled3 != 0);
    num("TbFreqOffset3", !(rec.FreqCoupled3 == 0 && rec.FreqOffset3 <= 0), rec.FreqOffset3);
    Ck("CbNoiseCorrection3")->setChecked(rec.NoiseCorrection3 != 0);
    // Comes last because the layout depends on the type, ticks and reference mode set above.
    StdLayoutBlocks();
    return true;
}

// Fills the fields the current type uses and leaves the rest as the caller's record had them. On
// false the record is only partly converted and must not be written.
bool FmStdsEditor::StdFormToRec(InstrFileRec& rec) {
    bool ok = true;
    // A box text that its entry check refused cannot become a number.
    auto num = [this, &ok](const std::string& box, double empty) {
        const std::string text = Cp1252FromQ(Tb(box)->text());
        double v = empty;
        // After the first bad text no later box is parsed, so there is one message and the focus
        // stays on the first culprit. An empty box is no error: it yields the value the caller
        // passed for it.
        if (!ok || text.empty()) return v;
        if (!EdParseNum(text, v)) {
            ok = false;
            MsgShow(14210);
            Tb(box)->setFocus();
        }
        return v;
    };
    auto on = [this](const std::string& box) -> uint8_t { return Ck(box)->isChecked() ? 1 : 0; };
    auto code = [this](const std::string& list, const EdColumnTable& t) { return StdChoiceCode(Cb(list), t); };
    const uint8_t t = Type();
    rec.Name = Cp1252FromQ(Tb("TbName")->text());
    rec.Description = Cp1252FromQ(Tb("TbDescr")->text());
    rec.MeasType = t;
    rec.AutoRBW1 = on("CbAutoRBW1"), rec.RBW1 = code("CbRBW1", gEdStdRbws);
    rec.AutoVBW1 = on("CbAutoVBW1"), rec.VBW1 = code("CbVBW1", gEdStdVbws);
    rec.AutoSWT1 = on("CbAutoSWT1"), rec.SWT1 = num("TbSWT1", -1);
    if (Wide(t)) {
        rec.AutoSpan1 = on("CbAutoSpan1"), rec.Span1 = num("TbSpan1", 0);
    } else {
        // Types without a span row store the marker -1 with Auto off, whatever the hidden controls
        // hold.
        rec.AutoSpan1 = 0, rec.Span1 = -1;
    }
    rec.TrcDet1 = code("CbTrcDet1", gEdStdDetectors);
    // The conditional calls num only for a box the type uses, so bad text left in a hidden box
    // cannot block a save. Type 5, for example, stores CBW1 as -1 and Unit1 as 22, but parses
    // TbMeasTime1.
    rec.CBW1 = Wide(t) ? num("TbCBW1", 0) : -1;
    rec.Unit1 = (t == 4 || t == 10 || t == 249) ? code("CbCHPUnit1", gEdStdUnits) : 22;
    rec.MeasTime1 = t == 5 ? num("TbMeasTime1", 0) : -1;
    if (t == 10 || t == 249) rec.FreqInputMode = code("CbFrqInputMode1", gEdStdFreqModes);
    if (t == 10) {
        rec.RefMode = code("CbRefMeas1", gEdStdRefModes);
        // Manual mode is recognised by the entry's text, here and in StdCheckBeforeSave, while the
        // layout tests for code 2. The caption and the code must keep naming the same entry, or a
        // level could be required or enabled but not stored.
        rec.ManualRef = Cb("CbRefMeas1")->currentText() == Q(LangStr(16336)) ? num("TbManualRef1", 0) : 0;
    } else if (t == 249 && Ck("CbManualRefEnabled1")->isChecked()) {
        rec.ManualRefOn = 1;
        rec.ManualRef = num("TbManualRef1", 0);
    }
    if (t == 10 || t == 249) {
        rec.AutoRBW2 = on("CbAutoRBW2"), rec.RBW2 = code("CbRBW2", gEdStdRbws);
        rec.AutoVBW2 = on("CbAutoVBW2"), rec.VBW2 = code("CbVBW2", gEdStdVbws);
        rec.AutoSWT2 = on("CbAutoSWT2"), rec.SWT2 = num("TbSWT2", -1);
        rec.AutoSpan2 = on("CbAutoSpan2"), rec.Span2 = num("TbSpan2", 0);
        rec.TrcDet2 = code("CbTrcDet2", gEdStdDetectors);
        // The comma puts both assignments under the if; type 249 has no bandwidth or ratio row in
        // block 2.
        if (t == 10) rec.CBW2 = num("TbCBW2", 0), rec.RatioCBW2 = num("TbRatioCBW2", 0);
        rec.FreqCoupled2 = on("CbFreqCoupled2");
        // An empty offset becomes -1, which StdLoadFile turns back into an empty box as long as
        // the coupling is unticked.
        rec.FreqOffset2 = num("TbFreqOffset2", -1);
        rec.NoiseCorrection2 = on("CbNoiseCorrection2");
    }
    if (t == 249) {
        rec.AutoRBW3 = on("CbAutoRBW3"), rec.RBW3 = code("CbRBW3", gEdStdRbws);
        rec.AutoVBW3 = on("CbAutoVBW3"), rec.VBW3 = code("CbVBW3", gEdStdVbws);
        rec.AutoSWT3 = on("CbAutoSWT3"), rec.SWT3 = num("TbSWT3", -1);
        rec.AutoSpan3 = on("CbAutoSpan3"), rec.Span3 = num("TbSpan3", 0);
        rec.TrcDet3 = code("CbTrcDet3", gEdStdDetectors);
        rec.FreqCoupled3 = on("CbFreqCoupled3");
        rec.FreqOffset3 = num("TbFreqOffset3", -1);
        rec.NoiseCorrection3 = on("CbNoiseCorrection3");
    }
    return ok;
}

// Tests for missing entries only; whether a text is a number is left to StdFormToRec. The first
// gap ends the check with its message and the focus on that box, and boxes the type does not use
// are not asked for.
bool FmStdsEditor::StdCheckBeforeSave() {
    const uint8_t t = Type();
    auto empty = [this](const std::string& box) { return Tb(box)->text().isEmpty(); };
    auto on = [this](const std::string& box) { return Ck(box)->isChecked(); };
    auto fail = [this](int id, const std::string& box) {
        // This message takes a noun as its argument; the others are complete as they stand.
        if (id == 14230)
            MsgShow1Arg(id, LangStr(19464));
        else
            MsgShow(id);
        Tb(box)->setFocus();
        return false;
    };
    if (empty("TbName")) return fail(14230, "TbName");
    // Auto excuses an empty box, here and for the spans below.
    if (empty("TbSWT1") && !on("CbAutoSWT1")) return fail(14390, "TbSWT1");
    if (Wide(t) && empty("TbSpan1") && !on("CbAutoSpan1")) return fail(14400, "TbSpan1");
    if (Wide(t) && empty("TbCBW1")) return fail(14410, "TbCBW1");
    if (t == 5 && empty("TbMeasTime1")) return fail(14420, "TbMeasTime1");
    if (t == 10 || t == 249) {
        if (empty("TbSWT2") && !on("CbAutoSWT2")) return fail(14390, "TbSWT2");
        if (empty("TbSpan2") && !on("CbAutoSpan2")) return fail(14400, "TbSpan2");
        // Here the tick demands the number rather than excusing it: a coupled offset needs a
        // value.
        if (empty("TbFreqOffset2") && on("CbFreqCoupled2")) return fail(14440, "TbFreqOffset2");
        const bool manual = t == 10 ? Cb("CbRefMeas1")->currentText() == Q(LangStr(16336))
                                    : on("CbManualRefEnabled1");
        if (empty("TbManualRef1") && manual) return fail(14450, "TbManualRef1");
    }
    if (t == 10) {
        if (empty("TbCBW2")) return fail(14410, "TbCBW2");
        if (empty("TbRatioCBW2")) return fail(14430, "TbRatioCBW2");
    }
    if (t == 249) {
        if (empty("TbSWT3") && !on("CbAutoSWT3")) return fail(14390, "TbSWT3");
        if (empty("TbSpan3") && !on("CbAutoSpan3")) return fail(14400, "TbSpan3");
        if (empty("TbFreqOffset3") && on("CbFreqCoupled3")) return fail(14440, "TbFreqOffset3");
    }
    return true;
}

// The result tells whether the write went without error, and written whether the file was really
// replaced; Save needs both. Clearing written first gives the caller a definite value even when
// the conversion fails.
bool FmStdsEditor::StdSaveFile(const std::string& path, bool& written) {
    InstrFileRec rec;
    written = false;
    if (!StdFormToRec(rec)) return false;
    return MdlWrite(path, rec, false, &written);
}

// Goes from the name through the missing entries and the numbers to the folder and the write, so
// that the user is asked for a folder only once the form can be stored. True means the file was
// written.
bool FmStdsEditor::Save() {
    const std::string name = Cp1252FromQ(Tb("TbName")->text());
    const std::string noun = LangStr(19460 + gEdKind);
    const std::string n = FCtlStdJoinName(name, gEdKind, Type());
    // The rule is applied to the joined name, since that becomes the file name. An empty name
    // passes here and is reported as missing by StdCheckBeforeSave.
    if (!name.empty() && !FCtlNameValid(n, gEdKind)) {
        MsgShow1Arg(14220, noun);
        Tb("TbName")->setFocus();
        return false;
    }
    // The comparison is on the lowered name, so "None" and "NONE" are refused too.
    if (EdLower(name) == "none") {
        MsgShow1Arg(14260, noun);
        Tb("TbName")->setFocus();
        return false;
    }
    if (!StdCheckBeforeSave()) return false;
    // A trial conversion whose record is thrown away: it reports a bad number before the folder
    // dialog opens. StdSaveFile converts the form again for the actual write.
    InstrFileRec probe;
    if (!StdFormToRec(probe)) return false;
    const std::string ext = Cp1252FromQ(Cb("CbExt")->currentText());
    const std::string folder = GnlBrowseFolder(this, LangStr1Arg(19270, EdUpper(n) + ext), EdStartFolder());
    if (folder.empty()) return false;
    bool written = false;
    if (!StdSaveFile(folder + "/" + n + EdLower(ext), written)) {
        MsgShow1Arg(13610, n + ext);
        return false;
    }
    // Keeping the old file is no save: the changes are still unsaved.
    if (!written) return false;
    setWindowTitle(Q(Title() + LangStr(19221) + n + EdUpper(ext)));
    gEdDirty = false;
    return true;
}

// SaveQuestion may refuse, and then nothing is touched. The flag is cleared last so that filling
// in the defaults does not count as a change.
void FmStdsEditor::New() {
    if (!SaveQuestion()) return;
    setWindowTitle(Q(Title()));
    Tb("TbName")->clear();
    Tb("TbDescr")->clear();
    StdSetDefaults();
    gEdDirty = false;
}

void FmStdsEditor::Open() {
    if (!SaveQuestion()) return;
    const std::string path = EdOpenFileDlg(this, EdStartFolder());
    if (path.empty()) return;
    // A failed load keeps the old title and the unsaved state along with the old contents.
    if (StdLoadFile(path)) {
        setWindowTitle(Q(Title() + LangStr(19221) + EdFileTitle(path)));
        gEdDirty = false;
    }
    // Runs after a failed load too, so the folder of the chosen file is kept either way. The range
    // test guards the array index.
    if (gFileKind >= 0 && gFileKind < kFileKindCount) gFilePaths[gFileKind] = EdKindFolderOf(path);
}
