// File > Open, Save As and Convert through the dialog seam, the conversion
// dialog, and the small file services.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/mfmain.h"
#include "export/filecmds.h"
#include "export/fileopen.h"
#include "export/filesave.h"
#include "export/fmfileconv.h"
#include "export/zqs.h"
#include "frame/descbox.h"
#include "frame/filesvc.h"
#include "frame/msg.h"
#include "platform/eventloop.h"
#include "platform/filedialog_columns.h"
#include "platform/files.h"
#include "windows/forms/mdichild.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/winkind.h"
#include "orvgen.h"
#include "zqs_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs opening, saving and converting of files as a user would, with the dialogs answered by code.
// Then() queues a handler for a coming dialog, so it has to be called before the function that
// opens the dialog, and in the order in which the dialogs appear. Shown() hands over the message
// texts collected since its last call, which lets a test compare them exactly. Results are then
// checked in the files on disk, in the window registry and pools, and in globals such as gLastType
// and gConvTargetDir. The last tests cover input that must be refused, and which window stays
// active after a save.
TEST(FileServices, NamesPathsAndMessages) {
    struct Name {
        std::string name;
        bool valid;
    };
    const Name names[] = {{"Sweep 1", true}, {"a:b", false}, {"", false}, {".", false}, {"..", false},
                          {std::string("a\0b", 3), false}, {"a/b", false}, {"..a", true}};
    for (const Name& n : names) EXPECT_EQ(FileNameValid(n.name), n.valid) << n.name;
    EXPECT_EQ(FileNewPath("/in/A.ZQS", "/out", ".csv"), "/out/A.csv");
    EXPECT_EQ(FileNewPath("/in/A.ZQS", "/out/", ".csv"), "/out/A.csv");
    EXPECT_FALSE(FileSysErrText(ENOENT).empty());
    EXPECT_TRUE(FileSysErrText(0).empty());
}

// Adds helpers for finding windows, reading the offer of Save As and making source files. The
// dialog handlers capture locals by reference, which works because the dialog has closed by the
// time the helper returns.
class FileCmds : public ZqsTest {
protected:
    // The window opened last.
    static int16_t Last() {
        // WinNext(0) starts the walk and 0 ends it, so the result is 0 when no window is open.
        int16_t last = 0;
        for (int16_t w = WinNext(0); w; w = WinNext(w)) last = w;
        return last;
    }
    // The filters Save As offers for the window, and the one preselected.
    std::pair<QStringList, QString> SaveAsOffer(int16_t win) {
        std::pair<QStringList, QString> got;
        Then([&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            // The assertion returns from the lambda, which gives back nothing. It could not stand
            // in SaveAsOffer itself, because gtest's fatal assertions need a function that returns
            // void.
            ASSERT_NE(fd, nullptr);
            got = {fd->nameFilters(), fd->selectedNameFilter()};
        });
        EXPECT_FALSE(FileSaveWinAs(win)) << "closed without a name";
        return got;
    }
    std::string Saved(const std::string& name, int16_t sweeps = 1) {
        // The window lives just long enough to be written, so a test that counts windows
        // afterwards starts from the number it had before.
        const int16_t win = Open("analyzer", sweeps);
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(ZqsSave(path, win));
        WinClose(win);
        return path;
    }
};

TEST_F(FileCmds, FileMsgNameShowsNameAndExtensionOnly) {
    FileMsgName(14030, "/data/Run 3.ZQS");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error loading ZQS file. (Run 3.ZQS)"});
}

TEST_F(FileCmds, ExtensionsOpenWithoutRegardToCase) {
    const std::string lower = Saved("Sweep.zqs");
    // The two names differ only in case, so this test needs a file system that tells them apart.
    fs::copy_file(lower, dir + "/SWEEP.ZQS");
    Write(dir + "/Sweep.json", "{}");
    const int16_t before = WinCount(0);
    for (const char* name : {"Sweep.zqs", "SWEEP.ZQS"}) {
        bool first = true;
        EXPECT_TRUE(FileOpenByExt(dir + "/" + name, first, false)) << name;
    }
    EXPECT_EQ(WinCount(0), before + 2);
    EXPECT_TRUE(Shown().empty());
    bool first = true;
    EXPECT_FALSE(FileOpenByExt(dir + "/Sweep.json", first, false));
    // An extension that is not known is refused with a message and opens no window, unlike the two
    // spellings above.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid file extension specified."});
    EXPECT_EQ(WinCount(0), before + 2);
}

TEST_F(FileCmds, SaveAsOffersTheTypesThatFitTheWindow) {
    // A screen window is made by loading a picture; the empty window and the one with a sweep
    // complete the three kinds whose offers are compared.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(img.save(FsPathToQ(dir + "/shot.bmp"), "BMP"));
    ASSERT_TRUE(ImgFileLoadBmp(dir + "/shot.bmp"));
    const int16_t screen = Last();
    const int16_t empty = Empty();
    const int16_t full = Open("analyzer");
    // Stands for an earlier save as TXT, which the offer for the sweep window must bring up again
    // as its preselected filter.
    gLastType = "TXT";
    gLastFile = "old.txt";
    const auto s = SaveAsOffer(screen);
    EXPECT_EQ(s.first.size(), 4);
    EXPECT_TRUE(s.first.front().startsWith("Graphics Files (*.BMP)")) << s.first.front().toStdString();
    const auto e = SaveAsOffer(empty);
    ASSERT_EQ(e.first.size(), 5);
    EXPECT_TRUE(e.first.front().startsWith("ZQS Files (*.ZQS)"));
    const auto f = SaveAsOffer(full);
    // The offer grows with what the window holds: 4 filters for a picture, 5 for an empty window,
    // 8 with a sweep. The size is asserted first because a fixed position is read below.
    ASSERT_EQ(f.first.size(), 8);
    EXPECT_TRUE(f.second.startsWith("ASCII Files (*.TXT)")) << "the last type used";
    EXPECT_TRUE(f.first[3].startsWith("Touchstone Files (*.S1P)"));
}

TEST_F(FileCmds, SaveAsAndOpenGiveBackTheSameWindow) {
    const int16_t win = Open("analyzer", 3);
    WvWindowRec& w = Win(win);
    std::vector<int16_t> chain;
    for (int16_t wv = w.FirstWv; wv > 0; wv = gWvSweepRecs[wv].NextWv) chain.push_back(wv);
    ASSERT_EQ(chain.size(), 3u);
    // The middle of three sweeps is made active, so a load that simply activates the first or the
    // last one is noticed.
    WvSetActive(chain[1]);
    gWinDescr[win] = "Run\r\nthree";
    w.ColBg = 0x203040;
    w.ColC1 = 0x00AA00;
    w.Markers[1].Xval = gWvSweepRecs[chain[0]].XStart + 5 * gWvSweepRecs[chain[0]].XDiv;
    w.Markers[1].Type = 1;
    w.Markers[1].Drawn = kWvTrue;
    gWvSweepRecs[chain[2]].Color = 0x0000EE;
    gWvSweepRecs[chain[0]].ZoomHist[0] = SclZoomEntry{1e6, 2e6, -40, 10, kWvTrue};
    struct Kept {
        std::string label;
        ByteBuf samples;
    };
    // Copies label and samples out of the pools, since the window is closed and its records are
    // given up before the comparison.
    auto keep = [](int16_t wv) {
        Kept k{gWvSweepRecs[wv].Label, {}};
        WvCurveSlotRec& s = gWvCurveRecs[WvGetCvIdx(wv)].Slots[0][0];
        for (int32_t i = 0; i < s.Count; ++i) {
            // The samples are fetched one by one through the handle and appended as four bytes
            // each, so that two sweeps can be compared as plain byte buffers.
            const int32_t v = GenElemsLongGet(&s.SmpBuf, i);
            k.samples.insert(k.samples.end(), reinterpret_cast<const uint8_t*>(&v),
                             reinterpret_cast<const uint8_t*>(&v) + 4);
        }
        return k;
    };
    std::vector<Kept> before;
    for (int16_t wv : chain) before.push_back(keep(wv));
    // Taken as a value now, because w refers to the record of a window that is closed before the
    // check.
    const double markerX = w.Markers[1].Xval;

    // Emptied so that the "ZQS" expected below can come from this save and not from an earlier
    // one.
    gLastType.clear();
    const std::string path = dir + "/Run three.zqs";
    Then([&](QDialog* d) { SaveAsName(d, path); });
    ASSERT_TRUE(FileSaveWinAs(win));
    EXPECT_TRUE(fs::exists(path));
    // A successful save also clears the modified mark, and the loaded window has to start without
    // it as well.
    EXPECT_FALSE(WinIsModified(win));
    EXPECT_EQ(gLastType, "ZQS");
    // Closing the saved window first means that what is compared later has come from the file.
    WinClose(win);

    Then([&](QDialog* d) { OpenFiles(d, dir, {"Run three.zqs"}); });
    FileOpenFlow(false);
    const int16_t back = Last();
    ASSERT_GT(back, 0);
    ASSERT_TRUE(WvWinRecOf(back));
    const WvWindowRec& b = Win(back);
    std::vector<int16_t> again;
    for (int16_t wv = b.FirstWv; wv > 0; wv = gWvSweepRecs[wv].NextWv) again.push_back(wv);
    ASSERT_EQ(again.size(), 3u);
    // The loaded sweeps may sit in other pool entries, so the active one is compared by its place
    // in the new chain and not by its old number.
    EXPECT_EQ(b.ActWv, again[1]);
    for (size_t i = 0; i < 3; ++i) {
        const Kept k = keep(again[i]);
        EXPECT_EQ(k.label, before[i].label);
        EXPECT_TRUE(k.samples == before[i].samples) << "sweep " << i;
    }
    EXPECT_EQ(gWvSweepRecs[again[2]].Color, 0x0000EEu);
    // 2e6 is the second value of the zoom entry stored before the save.
    EXPECT_EQ(gWvSweepRecs[again[0]].ZoomHist[0].XDiv, 2e6);
    EXPECT_EQ(gWinDescr[back], "Run\r\nthree");
    EXPECT_EQ(b.ColBg, 0x203040u);
    EXPECT_EQ(b.ColC1, 0x00AA00u);
    EXPECT_EQ(b.Markers[1].Xval, markerX);
    EXPECT_EQ(b.Markers[1].Type, 1);
    EXPECT_FALSE(WinIsModified(back));
    EXPECT_EQ(gWinReg[back].TitleTemplate, "Run three.zqs");
}

TEST_F(FileCmds, ADigitalTvSweepKeepsItsResultBlock) {
    const int16_t win = Open("dtv", 1, "63");
    ASSERT_GT(win, 0);
    const int16_t wv = Win(win).ActWv;
    const int16_t idx = WvGetCvIdx(wv);
    // -1 is the mode of a digital TV sweep, whose content sits in a block of the result record;
    // the mode and the block both have to survive the file.
    ASSERT_EQ(gWvSettingsRecs[idx].MeasMode, -1);
    GenElems& block = gWvResultRecs[idx].DtvBlock;
    if (block == 0) { ASSERT_EQ(GenElemsAlloc(&block, 8192, 1, 1), 0); }
    ByteBuf pattern(8192);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint8_t(i * 7);
    GenVbStrToGlobal(block, 0, pattern.data(), 8192);
    std::string path = dir + "/dtv.zqs";
    ASSERT_TRUE(FileSaveByExt(path, win, true, true, false));
    // The path is handed over as a variable, and the save must not leave it empty; the load below
    // spells the name out again and does not depend on it.
    ASSERT_FALSE(path.empty());
    WinClose(win);
    ASSERT_TRUE(ZqsLoad(dir + "/dtv.zqs"));
    const int16_t back = Last();
    const int16_t bidx = WvGetCvIdx(Win(back).ActWv);
    EXPECT_EQ(gWvSettingsRecs[bidx].MeasMode, -1);
    GenElems h = gWvResultRecs[bidx].DtvBlock;
    ASSERT_NE(h, 0);
    // The size is asserted before the bytes are read, because the comparison takes 8192 bytes from
    // the locked pointer.
    ASSERT_EQ(GenElemsSize(&h), 8192);
    const auto* p = static_cast<const uint8_t*>(GenElemsLock(&h));
    // The bytes are copied and compared between lock and unlock, while the pointer may be used.
    EXPECT_TRUE(ByteBuf(p, p + 8192) == pattern);
    GenElemsUnlock(&h);
}

class FileConv : public FileCmds {
protected:
    void SetUp() override {
        // The base class has to run first, since the folders below are built from its dir.
        FileCmds::SetUp();
        in = dir + "/in";
        out = dir + "/out";
        fs::create_directories(in);
        fs::create_directories(out);
        // Saved writes into dir itself, so each file is moved to the source folder, which leaves
        // sources and targets apart.
        for (const char* n : {"a.zqs", "b.zqs", "c.zqs"}) fs::rename(Saved(n), in + "/" + n);
    }
    // Convert: the three sources, the destination folder and BMP, then the
    // answers to the overwrite questions.
    void Convert(const std::vector<const char*>& answers, const std::vector<std::string>& names = {"a.zqs", "b.zqs", "c.zqs"}) {
        // The handlers are queued in the order of the dialogs: the file selection, the
        // destination, then one answer for each overwrite question.
        Then([&, names](QDialog* d) { OpenFiles(d, in, names); });
        Then([&](QDialog* d) {
            auto* f = dynamic_cast<FmFileConv*>(d);
            ASSERT_NE(f, nullptr);
            f->TbDir->setText(FsPathToQ(out));
            f->CbType->setCurrentIndex(f->CbType->findText("Graphics Files (*.BMP)"));
            // BtClose is the button that accepts the destination; BtCancel gives up.
            f->BtClose->click();
        });
        for (const char* a : answers) Then([a](QDialog* d) { ClickButton(d, a); });
        // Counted right before the conversion, so a converted window that stays open shows as a
        // difference afterwards.
        windows = WinCount(0);
        FileOpenFlow(true);
    }
    // Reading the questions uses up the other collected messages too, so a second call sees just
    // those of a later conversion.
    std::vector<std::string> Questions() {
        std::vector<std::string> q;
        for (const std::string& t : Shown())
            if (t.find("Overwrite?") != std::string::npos) q.push_back(t);
        return q;
    }
    std::string in, out;
    int16_t windows = 0;
};

TEST_F(FileConv, OneExistingTargetIsAskedForOnce) {
    Write(out + "/b.bmp", "old");
    Convert({"BtYes"});
    const std::vector<std::string> q = Questions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].find("b.bmp Exists"), std::string::npos) << q[0];
    // The old content is 3 bytes long, so a size above 3 shows that b.bmp was really written
    // again.
    for (const char* n : {"a.bmp", "b.bmp", "c.bmp"}) EXPECT_GT(fs::file_size(out + "/" + n), 3u) << n;
    EXPECT_EQ(WinCount(0), windows) << "each converted window is closed";
    EXPECT_FALSE(gMsgYesAll);
}

TEST_F(FileConv, YesToAllSavesOnAndCancelStops) {
    Write(out + "/b.bmp", "old");
    Write(out + "/c.bmp", "old");
    // The question comes up for b.bmp, and the answer also covers c.bmp, which exists too; hence
    // one question for two existing targets.
    Convert({"BtYesAll"});
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_GT(fs::file_size(out + "/c.bmp"), 3u);
    EXPECT_FALSE(gMsgYesAll) << "reset after the series";

    // Sets up the second run: a.bmp can be written without a question, b.bmp exists and brings one
    // up, and c.bmp must stay missing once the run is cancelled.
    for (const char* n : {"a.bmp", "c.bmp"}) fs::remove(out + "/" + n);
    Write(out + "/b.bmp", "old");
    Convert({"BtCancel"});
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(fs::exists(out + "/a.bmp"));
    // Cancel leaves the existing target as it was, while a.bmp, written before the question, is
    // kept.
    EXPECT_EQ(Slurp(out + "/b.bmp"), "old");
    EXPECT_FALSE(fs::exists(out + "/c.bmp"));
    EXPECT_EQ(WinCount(0), windows);
}

TEST_F(FileConv, OneFileWithoutATargetIsSavedWithoutAQuestion) {
    Convert({}, {"a.zqs"});
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(fs::exists(out + "/a.bmp"));
    EXPECT_EQ(WinCount(0), windows);
}

TEST_F(FileCmds, TheOpenDialogGivesFolderAndNamesAndRefusesTooMany) {
    Write(dir + "/a.zqs", "x");
    Write(dir + "/b.csv", "x");
    Then([&](QDialog* d) { OpenFiles(d, dir, {"a.zqs", "b.csv"}); });
    const std::string sel = FileOpenDlg(false);
    // The selection is one string: the folder, then each name, separated by zero bytes. The
    // conversion dialog takes the same form.
    EXPECT_EQ(sel, dir + std::string(1, '\0') + "a.zqs" + std::string(1, '\0') + "b.csv");
    std::vector<std::string> many;
    // The names alone come to 10 x 85 + 20 x 86 = 2570 characters, more than the selection for
    // opening accepts but not too many for the conversion.
    for (int i = 0; i < 30; ++i) {
        many.push_back(std::string(80, char('a' + i % 26)) + std::to_string(i) + ".zqs");
        Write(dir + "/" + many.back(), "x");
    }
    // Drops what was reported so far, so the text checked below belongs to the refused selection.
    Shown();
    Then([&](QDialog* d) { OpenFiles(d, dir, many); });
    // A selection that is too long gives the same empty result as a cancelled dialog; the message
    // is what tells them apart.
    EXPECT_EQ(FileOpenDlg(false), "");
    EXPECT_EQ(Shown().back(), "Too many files selected.");
    Then([&](QDialog* d) { OpenFiles(d, dir, many); });
    EXPECT_NE(FileOpenDlg(true), "") << "the conversion's buffer is larger";
}

// File > Open's detail view lists size, type and date whole, next to a
// long name, also on the first run, when Qt's dialog has no widths to
// bring back.
TEST_F(FileCmds, TheOpenDialogsSizeTypeAndDateColumnsHoldTheirTexts) {
    Write(dir + "/Level of the filter in the second band.zqs", std::string(1234567, 'x'));
    Write(dir + "/a.csv", std::string(345, 'x'));
    // The object has a name so that it lives to the end of the test; an unnamed temporary would be
    // gone before the dialog opens.
    const FileDlgSettingsAside aside;
    std::vector<QString> cut;
    int rows = 0;
    Then([&](QDialog* d) {
        static_cast<QFileDialog*>(d)->setDirectory(QString::fromStdString(dir));
        cut = FileDlgCutTexts(d, 2, rows);
        static_cast<QFileDialog*>(d)->reject();
    });
    EXPECT_EQ(FileOpenDlg(false), "");
    // Without this check the test would also pass when the view had no rows, since nothing can be
    // cut short in an empty list.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(cut.empty()) << "cut short: " << QStringList(cut.begin(), cut.end()).join(", ").toStdString();
}

TEST_F(FileCmds, TheConversionDialogOffersTypesByTheSources) {
    struct Case {
        std::string selection;
        int items;
        const char* preselected;
        std::string folder;
    };
    const std::string nul(1, '\0');
    // The first name decides: with a.zqs in front there are 7 types and CSV is preselected, with
    // shot.bmp in front 4 types and BMP. The last case is a single path without zero bytes, whose
    // folder is split off the path.
    const Case cases[] = {
        {dir + nul + "a.zqs" + nul + "b.csv", 7, "ASCII Files (*.CSV)", dir},
        {dir + nul + "shot.bmp" + nul + "a.zqs", 4, "Graphics Files (*.BMP)", dir},
        {dir + "/a.zqs", 7, "ASCII Files (*.CSV)", dir},
    };
    for (const Case& c : cases) {
        // The dialog takes its sources from this global, so it has to be set before the dialog is
        // shown.
        gConvSelection = c.selection;
        Then([&](QDialog* d) {
            auto* f = dynamic_cast<FmFileConv*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->CbType->count(), c.items);
            EXPECT_EQ(f->CbType->currentText().toStdString(), c.preselected);
            EXPECT_EQ(FsPathFromQ(f->TbDir->text()), c.folder);
            EXPECT_EQ(f->windowTitle().toStdString(), "File Conversion - Destination");
            f->BtCancel->click();
        });
        // 1 stands for a cancelled dialog; an accepted one gives 0, as the next test shows.
        EXPECT_EQ(FmFileConvShow(), 1);
    }
}

TEST_F(FileCmds, TheConversionDialogMakesItsFolderOrStaysOpen) {
    gConvSelection = dir + "/a.zqs";
    bool open = false;
    Then([&](QDialog* d) {
        auto* f = dynamic_cast<FmFileConv*>(d);
        ASSERT_NE(f, nullptr);
        // The parent folder "none" is missing as well, and the dialog does not create a chain of
        // folders, so this attempt has to fail.
        f->TbDir->setText(FsPathToQ(dir + "/none/deeper"));
        f->BtClose->click();
        // Read inside the handler, between the two attempts, because the dialog is closed by the
        // time FmFileConvShow returns.
        open = f->isVisible();
        f->TbDir->setText(FsPathToQ(dir + "/made"));
        f->CbType->setCurrentIndex(0);
        f->BtClose->click();
    });
    EXPECT_EQ(FmFileConvShow(), 0);
    EXPECT_TRUE(open) << "13920 keeps the dialog open";
    const std::vector<std::string> texts = Shown();
    ASSERT_GE(texts.size(), 2u);
    // Compares just the start of the message, up to the blank line after the folder's name; what
    // follows is left open. The message names the last folder, not the whole path.
    EXPECT_EQ(texts[1].rfind("Unable to create the folder deeper\n\n", 0), 0u) << texts[1];
    EXPECT_TRUE(FileFolderExists(dir + "/made"));
    EXPECT_EQ(gConvTargetDir, dir + "/made");
    // Type 0 in the list is the ZQS type. The target is passed on as a folder and an extension
    // with its dot.
    EXPECT_EQ(gConvTargetExt, ".zqs");
}

}  // namespace

namespace {

// What File > Open says about a file of each kind it cannot take: the
// kind's own load message, once (for a dataset, the reader's, which names
// the file, as for any dataset it cannot read).
struct RefusedKind {
    const char* ext;
    // A list, because Shown() is compared as a whole: one entry also means that no second box may
    // appear.
    std::vector<std::string> messages;  // "%s": the file's name
};

std::vector<RefusedKind> RefusedKinds() {
    return {{".zqs", {"Error loading ZQS file. (%s)"}},
            {".zqd", {"Error reading from file %s"}},  // one box: the reader says why
            {".csv", {"Error loading CSV File (.CSV or .TXT)."}},
            {".txt", {"Error loading CSV File (.CSV or .TXT)."}},
            {".bmp", {"Error loading Graphics File (.BMP)."}},
            {".png", {"Error loading Graphics File (.PNG)."}},
            {".pcx", {"Error loading Graphics File (.PCX)."}},
            {".wmf", {"Error loading Windows Metafile (.WMF)."}},
            {".zqc", {"Error reading from file %s"}},
            {".zql", {"Error reading from file %s"}},
            {".zqt", {"Error reading from file %s"}},
            {".zqf", {"Error reading from file %s"}},
            {".ZQU", {"Error reading from file %s"}}};
}

// Works on its own copy of the texts. The first "%s" of each is replaced, and a text without one
// passes unchanged, so both sorts of message can stand in one table.
std::vector<std::string> WithName(std::vector<std::string> texts, const std::string& name) {
    for (std::string& text : texts)
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return texts;
}

}  // namespace

TEST_F(FileCmds, ANamedPipeOfAnyKindIsRefusedWithoutWaitingForAWriter) {
    const int16_t windows = WinCount(0);
    for (const RefusedKind& k : RefusedKinds()) {
        const std::string name = std::string("pipe") + k.ext;
        const std::string path = dir + "/" + name;
        // A failure here ends the test, because without the pipe the open below would be refused
        // for a missing file.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << name;
        bool first = true;
        // Nobody ever writes to the pipe: a reader that opened it for
        // reading would wait here for good.
        EXPECT_FALSE(FileOpenByExt(path, first, true)) << name;
        // Taking the texts in each round empties the collection, so a message of one kind cannot
        // slip into the check of the next.
        EXPECT_EQ(Shown(), WithName(k.messages, name)) << name;
        EXPECT_EQ(WinCount(0), windows) << name;
    }
}

TEST_F(FileCmds, AFileLargerThanItsKindAllowsIsRefusedUnread) {
    // Sparse files: the size is there, the bytes are not, so a reader that
    // took them in would take long and show it in its memory.
    const struct {
        const char* ext;
        // Several sizes are one byte over a round limit, such as 64 MiB + 1. Those from 2 GiB up
        // do not fit a signed 32-bit integer: 4 GiB cut to 32 bits would be 0 and pass for an
        // empty file, so sizes need 64 bits throughout.
        int64_t size;
    } sizes[] = {{".zqs", (int64_t(64) << 20) + 1}, {".zqd", int64_t(1) << 31},  {".csv", int64_t(210) << 20},
                 {".txt", (int64_t(1) << 20) + 1},  {".bmp", int64_t(3) << 30},  {".png", (int64_t(160) << 20) + 1},
                 {".pcx", int64_t(1) << 32},        {".wmf", int64_t(1) << 32},  {".zqc", (int64_t(1) << 20) + 1},
                 {".zqt", int64_t(5) << 30},        {".ZQU", int64_t(210) << 20}};
    const int16_t windows = WinCount(0);
    const std::vector<RefusedKind> kinds = RefusedKinds();
    for (const auto& s : sizes) {
        const std::string name = std::string("big") + s.ext;
        const std::string path = dir + "/" + name;
        // A start that looks like the kind, then nothing.
        Write(path, "Trace Name\tA\r\n");
        // Lengthens the file behind its few real bytes, so the size grows without data being
        // written.
        ASSERT_EQ(::truncate(path.c_str(), off_t(s.size)), 0) << name;
        std::vector<std::string> messages;
        // The extension is matched exactly, case included, so an entry such as ".ZQU" must be
        // spelled the same in both tables. Without a match the expected list stays empty and the
        // comparison fails as soon as a message appears.
        for (const RefusedKind& k : kinds)
            if (std::string(k.ext) == s.ext) messages = WithName(k.messages, name);
        bool first = true;
        EXPECT_FALSE(FileOpenByExt(path, first, true)) << name;
        EXPECT_EQ(Shown(), messages) << name;
        EXPECT_EQ(WinCount(0), windows) << name;
        fs::remove(path);
    }
}

TEST_F(FileCmds, SavingAScreenWindowLeavesItTheActiveWindow) {
    // An older trace window behind a picture opened as a screen window: each
    // save goes to the screen window, and it stays the active one for the next.
    const int16_t trace = Open("analyzer", 1);
    // The picture has a size of its own, 64 x 48, by which the saved files are recognised below.
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(img.save(FsPathToQ(dir + "/picture.png")));
    bool first = true;
    ASSERT_TRUE(FileOpenByExt(dir + "/picture.png", first, false));
    const int16_t screen = Last();
    ASSERT_NE(screen, trace);
    ASSERT_EQ(WinGetKind(screen), kWinScreen);
    // Save As from the menu is given no window and works on the active one, so this has to hold
    // before the first save.
    ASSERT_EQ(WinGetActive(), screen);
    for (const char* name : {"first.bmp", "second.bmp", "third.bmp"}) {
        // Adds the file name to the report of a failure, which tells at which of the three saves
        // the active window was lost.
        SCOPED_TRACE(name);
        const std::string path = dir + "/" + name;
        Then([&](QDialog* d) { SaveAsName(d, path); });
        FileMnSaveAs();
        // Lets events left over from the closed dialog arrive, as an activation among them could
        // still change the active window after the save has returned.
        QCoreApplication::processEvents();
        ASSERT_TRUE(fs::exists(path));
        // The picture written is the screen window's (64 x 48), not the trace's.
        EXPECT_EQ(QImage(FsPathToQ(path)).size(), QSize(64, 48));
        EXPECT_EQ(WinGetActive(), screen);
        // The registry and Qt's MDI area each keep an active window of their own; both must name
        // the screen window, or the next menu command could go to another one.
        EXPECT_EQ(gMfMain->MdiClient->activeSubWindow(), MdiChildOf(WinFormOf(screen)));
    }
}
