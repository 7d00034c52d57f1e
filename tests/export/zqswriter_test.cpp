// The writer checked by the layout script's walker, both encodings, and the
// saves that fail: the old file stays as it was and no temporary file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "export/zqs.h"
#include "export/zqsstream.h"
#include "frame/descbox.h"
#include "frame/filesvc.h"
#include "orvgen.h"
#include "export/filesave.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "zqs_fixture.h"

namespace {

namespace fs = std::filesystem;

// Saves windows and compares the text lines the script prints about the bytes, so the writer is
// judged by a second reading of the layout and not by the program's own loader.
class ZqsWriter : public ZqsTest {
protected:
    // The walker's lines for the file (or drag payload).
    std::vector<std::string> Walk(const std::string& path, bool mem = false) {
        std::istringstream in(Script({mem ? "walkmem" : "walk", path}));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& prefix) {
        std::vector<std::string> out;
        // Lines are kept in file order, so comparing the result also checks the sequence of the
        // records.
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    static std::vector<int16_t> Chain(int16_t win) {
        std::vector<int16_t> out;
        // Follows the window's sweep links until a number that is not positive, giving the sweeps
        // in the order the file is expected to hold them.
        for (int16_t wv = WvWinGetFirstWv(win); wv > 0; wv = gWvSweepRecs[wv].NextWv) out.push_back(wv);
        return out;
    }
};

TEST_F(ZqsWriter, AnEmptyTraceWindowIsHeaderPlacementAndWindowPart) {
    const int16_t win = Empty();
    ASSERT_GT(win, 0);
    const std::string path = dir + "/empty.zqs";
    ASSERT_TRUE(ZqsSave(path, win));
    EXPECT_EQ(fs::file_size(path), 616u);
    EXPECT_EQ(Walk(path), (std::vector<std::string>{"size 616", "first 0", "end 616"}));
    // The bytes 00 00 00 00 00 00 2E 40 are the little-endian double 15.0, the version, behind the
    // three letters. The explicit length 11 keeps the zero bytes in the expected text.
    EXPECT_EQ(Slurp(path).substr(0, 11), std::string("ZQS\0\0\0\0\0\0\x2E\x40", 11));
}

TEST_F(ZqsWriter, ThreeSweepsChainTheirNumbersAndEndWithZero) {
    const int16_t win = Open("analyzer", 3);
    ASSERT_GT(win, 0);
    const std::vector<int16_t> chain = Chain(win);
    ASSERT_EQ(chain.size(), 3u);
    // Making the middle sweep active puts the 1 in the second trace line, so a flag written for
    // the first or the last sweep would be caught.
    WvSetActive(chain[1]);
    const std::string path = dir + "/three.zqs";
    ASSERT_TRUE(ZqsSave(path, win));
    EXPECT_FALSE(WinIsModified(win));
    const std::vector<std::string> lines = Walk(path);
    const std::string size = "size " + std::to_string(fs::file_size(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), size);
    // The walk has to end at the file's size, here taken from behind the five characters of "size
    // ". Bytes left over or missing would make the two differ.
    EXPECT_EQ(lines.back(), "end " + size.substr(5));
    EXPECT_EQ(Only(lines, "first"), std::vector<std::string>{"first " + std::to_string(chain[0])});
    // Each trace line gives the active flag and then the number of the next sweep. With chain a,
    // b, c the numbers are b, c and 0, and a itself stands in the "first" line.
    EXPECT_EQ(Only(lines, "trace"), (std::vector<std::string>{"trace 0 " + std::to_string(chain[1]) + " 1",
                                                              "trace 1 " + std::to_string(chain[2]) + " 1",
                                                              "trace 0 0 1"}));
    // The analyzer's trace has two columns of 301 points (slots 0 and 1).
    const std::vector<std::string> arrays = Only(lines, "array");
    // Three sweeps with two columns each make six arrays. Even positions are slot 0 and odd ones
    // slot 1.
    ASSERT_EQ(arrays.size(), 6u);
    for (size_t i = 0; i < arrays.size(); ++i) EXPECT_EQ(arrays[i], i % 2 ? "array 0 1 1205" : "array 0 0 1205");
}

TEST_F(ZqsWriter, ALowerLimitLineAloneAddsKindTwoArrays) {
    const int16_t win = Open("analyzer");
    const int16_t wv = Win(win).ActWv;
    WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
    // Only kind 2 gets a column here. Kind 1 stays empty and must not appear in the file, so the
    // expected list goes from kind 0 straight to kind 2.
    WvCurveSlotRec& lower = c.Slots[2][0];
    ASSERT_EQ(WvRegSlotAlloc(lower, 301, true), 0);
    lower.Count = 301;
    const std::string path = dir + "/lower.zqs";
    ASSERT_TRUE(ZqsSave(path, win));
    EXPECT_EQ(Only(Walk(path), "array"), (std::vector<std::string>{"array 0 0 1205", "array 0 1 1205", "array 2 0 1205"}));
}

TEST_F(ZqsWriter, MemoryModeIsTheSameFieldSequence) {
    const int16_t win = Open("analyzer");
    const int16_t wv = Win(win).ActWv;
    ASSERT_TRUE(DdSetData(wv));
    const std::string mem = dir + "/payload.bin";
    // The payload is saved unchanged as a file because the script reads from a path.
    Write(mem, std::string(gDdPayload.begin(), gDdPayload.end()));
    const std::vector<std::string> lines = Walk(mem, true);
    EXPECT_EQ(lines.back(), "end " + std::to_string(gDdPayload.size()));
    const std::string file = dir + "/one.zqs";
    ASSERT_TRUE(ZqsSave(file, win));
    const std::vector<std::string> fileLines = Walk(file);
    // Only trace and array lines are compared, since the window file also holds a header, a
    // placement and a window part of its own.
    EXPECT_EQ(Only(lines, "trace"), Only(fileLines, "trace"));
    EXPECT_EQ(Only(lines, "array"), Only(fileLines, "array"));
}

// Read back, the records write the same bytes again, in both encodings.
// The first load settles what the window derives on its own (its title takes
// the file's name, the rescale its search range, the curve header the
// display line); from there a window file is a fixed point.
TEST_F(ZqsWriter, WriteReadWriteIsByteIdentical) {
    int16_t win = Open("analyzer", 2);
    std::string title = gWinReg[win].TitleTemplate;
    std::vector<std::string> files;
    for (const char* name : {"a.zqs", "b.zqs", "c.zqs"}) {
        files.push_back(dir + "/" + name);
        // Each load replaces the title with the file's name, so without this the second and third
        // files would differ in the title alone.
        gWinReg[win].TitleTemplate = title;
        ASSERT_TRUE(ZqsSave(files.back(), win));
        // The third file is only written. The window loaded from b.zqs stays open and serves the
        // payload check below.
        if (files.size() == 3) break;
        // Closed first, so that the copy takes the same sweep slots again.
        WinClose(win);
        ASSERT_TRUE(ZqsLoad(files.back()));
        win = WinNext(0);
        ASSERT_GT(win, 0);
        EXPECT_FALSE(WinIsModified(win));
        EXPECT_EQ(gWinReg[win].TitleTemplate, name) << "the window takes the file's name";
    }
    // The files are compared inside EXPECT_TRUE so that a failure prints the script's field lists
    // and not the raw bytes.
    EXPECT_TRUE(Slurp(files[1]) == Slurp(files[2])) << Script({"fields", files[1]}) << "\n----\n"
                                                    << Script({"fields", files[2]});
    const int16_t again = win;
    const int16_t wv = Win(again).ActWv;
    ASSERT_TRUE(DdSetData(wv));
    // A copy is needed because the second DdSetData call fills the same global buffer again.
    const ByteBuf first = gDdPayload;
    // The receiving sweep is built by hand: a slot in the window, its sweep record, its curve
    // records, then the links to one single record. The reads below fill records that must already
    // exist.
    const int16_t copy = WvAlloc(again);
    ASSERT_GT(copy, 0);
    WvInit(gWvSweepRecs[copy], again, copy, false);
    const int16_t idx = WvRegRecsInit(copy);
    WvRegCvInit(gWvCurveRecs[idx], copy, idx, kWinOriginFile);
    gWvSweepRecs[copy].RecCount = 1;
    gWvSweepRecs[copy].RecFirst = gWvSweepRecs[copy].RecCur = idx;
    // Reading starts behind the payload's header. The trace record has to be read before the
    // samples, as that is their order in the stream.
    gDdPayloadPos = int32_t(kDdHeaderBytes);
    bool active = false;
    ASSERT_TRUE(ZqsGetTrace(0, again, copy, active, 15));
    ASSERT_TRUE(ZqsGetSamples(0, idx, 15));
    // The next sweep's number and the active flag are part of the payload. The copy must take both
    // over from the original, or the bytes would differ although every value was read correctly.
    gWvSweepRecs[copy].NextWv = gWvSweepRecs[wv].NextWv;
    Win(again).ActWv = copy;
    ASSERT_TRUE(DdSetData(copy));
    // Equal sizes are required first, because the loop below checks only the first buffer's length
    // before it indexes both.
    ASSERT_EQ(first.size(), gDdPayload.size());
    size_t at = 0;
    while (at < first.size() && first[at] == gDdPayload[at]) ++at;
    EXPECT_EQ(at, first.size()) << "the payloads differ from this byte on";
}

// Puts an old file alone into a subfolder, so that after a failed save both its content and the
// folder's list of names can be checked.
class ZqsFailedSave : public ZqsWriter {
protected:
    void SetUp() override {
        ZqsWriter::SetUp();
        out = dir + "/out";
        fs::create_directories(out);
        target = out + "/old.zqs";
        Write(target, "the old window");
    }
    void TearDown() override {
        // The read-only case takes away write permission from the folder, and without it the
        // entries inside could not be deleted.
        fs::permissions(out, fs::perms::owner_all);
        ZqsWriter::TearDown();
    }
    std::string out, target;
};

TEST_F(ZqsFailedSave, OntoAReadOnlyFileOrFolderOrWithAFailingWriter) {
    const int16_t win = Open("analyzer");
    const int16_t dtv = Open("analyzer");
    // A digital-TV sweep without its result block cannot be written whole.
    gWvSettingsRecs[WvGetCvIdx(Win(dtv).ActWv)].MeasMode = -1;
    struct Case {
        const char* what;
        int16_t win;
        std::function<void()> prepare;
        const char* message;
    };
    // A null message means that only the number of dialogs is checked, not the text. A folder with
    // just read and execute rights can still be listed and its file read, but no new file can be
    // created in it.
    const Case cases[] = {
        {"read-only file", win, [&] { fs::permissions(target, fs::perms::owner_read); }, nullptr},
        {"read-only folder", win, [&] { fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec); },
         nullptr},
        {"failing writer", dtv, [] {}, "Error saving ZQS file."},
    };
    for (const Case& c : cases) {
        // Each case starts with both folder and file writable, so the restriction set by the case
        // before does not carry over.
        fs::permissions(out, fs::perms::owner_all);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        c.prepare();
        // A successful save clears this mark, so finding it still set afterwards shows that the
        // window is not taken for saved.
        WinSetModified(true, c.win);
        // Drops dialog texts from earlier steps, so that the count of one below belongs to this
        // save.
        Shown();
        std::string path = target;
        // The call returns true even though the save failed. The failure is told by the emptied
        // path, which is why a copy of target is passed.
        EXPECT_TRUE(FileSaveByExt(path, c.win, true, true, false)) << c.what;
        EXPECT_TRUE(path.empty()) << c.what;
        EXPECT_EQ(Slurp(target), "the old window") << c.what;
        EXPECT_EQ(Names(out), std::vector<std::string>{"old.zqs"}) << c.what;
        EXPECT_TRUE(WinIsModified(c.win)) << c.what;
        const std::vector<std::string> texts = Shown();
        ASSERT_EQ(texts.size(), 1u) << c.what;
        if (c.message) { EXPECT_EQ(texts[0], c.message); }
    }
    // Such a sweep is not dragged either.
    EXPECT_FALSE(DdSetData(Win(dtv).ActWv));
}

}  // namespace
