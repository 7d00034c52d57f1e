// Names of instrument files, the catalogue, the number test of the editors
// and the path pieces.
#include <gtest/gtest.h>

#include <vector>

#include "app/qtapp_fixture.h"
#include "files/edfile.h"
#include "files/fctlnames.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"
#include "platform/locale.h"

// Runs tables of inputs through the name, catalogue, number and path functions and through the
// opening of an editor, then compares what comes back or what the globals hold afterwards. Names
// split into a bare part and a suffix that stands for a measurement code, and the catalogue reader
// joins the two again for kind 4. The number test and the editor test change process-wide
// settings, which they put back before they end.
TEST(FCtlNames, NameRule) {
    NeedQtApp();
    struct Case {
        const char* name;
        int16_t kind;
        bool valid;
    } cases[] = {
        {"ABCDEFGHIJKLMNO", 0, true},  {"ABCDEFGHIJKLMNOP", 0, false}, {"", 0, false},
        {"a.b", 0, false},             {"Caf\xe9", 1, false},          {"-+_=&~()[] 09az", 2, true},
        {"a/b", 0, false},             {"..", 0, false},                {"a'b", 3, false},
        {"a,b", 3, false},             {"Test (CP)", 4, true},          {"Test (CP)", 0, true},
        {" (CP)", 4, false},           {"ABCDEFGHIJKLMNO (OBW)", 4, true}, {"../EVIL", 0, false},
    };
    // Fifteen characters pass and sixteen fail, but in kind 4 a known suffix is not counted:
    // ABCDEFGHIJKLMNO (OBW) passes with its fifteen in front. Something must remain before the
    // suffix, so " (CP)" alone fails there, while in kind 0 Test (CP) is just nine allowed
    // characters.
    for (const Case& c : cases) EXPECT_EQ(FCtlNameValid(c.name, c.kind), c.valid) << c.name << " kind " << c.kind;
    // The length is given because a plain literal would end at the zero byte and arrive as the
    // valid name a.
    EXPECT_FALSE(FCtlNameValid(std::string("a\0b", 3), 0));
}

TEST(FCtlNames, SuffixesSplitExactlyAndJoinBack) {
    NeedQtApp();
    struct Case {
        const char* name;
        int16_t kind;
        const char* bare;
        int16_t code;
    } cases[] = {
        {"Test (CP)", 4, "Test", 4},       {"Test (OBW)", 4, "Test", 7},     {"Test (TDMA)", 4, "Test", 5},
        {"Test (CN)", 4, "Test", 10},      {"Test (CTB CSO)", 4, "Test", 249}, {"Test (cp)", 4, "Test (cp)", 0},
        {"Test", 4, "Test", 0},            {" (CP)", 4, "", 4},               {"Test (CP)", 0, "Test (CP)", 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a split that finds no suffix must itself write 0.
        int16_t code = -1;
        EXPECT_EQ(FCtlStdSplitName(c.name, c.kind, code), c.bare) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        // A code of 0 means the name came back whole, so there is no suffix to join. The match is
        // exact: Test (cp) keeps its small letters as part of the name.
        if (c.code) {
            EXPECT_EQ(FCtlStdJoinName(c.bare, c.kind, c.code), c.name);
        }
    }
    // Code 3 has no suffix in kind 4, and kind 1 takes none even for code 4, so the name comes
    // back unchanged.
    EXPECT_EQ(FCtlStdJoinName("Test", 4, 3), "Test");
    EXPECT_EQ(FCtlStdJoinName("Test", 1, 4), "Test");
}

TEST(FCtlNames, CatalogueEntriesAndWhereAMalformedOneStops) {
    NeedQtApp();
    struct Case {
        const char* text;
        int16_t kind;
        FCtlCatalogResult result;
        // Entries read before a malformed one are still handed over: a count of 2 followed by one
        // entry gives Bad together with RG58.
        std::vector<std::string> items;  // text date time
    } cases[] = {
        {"0", 0, FCtlCatalogEmpty, {}},
        {"", 0, FCtlCatalogEmpty, {}},
        {"1,'A',2026,1,2,3,4,5,'d'", 5, FCtlCatalogEmpty, {}},
        {"2,'RG58',2026,11,3,9,15,0,'coax','LMR',1999,12,31,23,59,59,''", 0, FCtlCatalogOk,
         {"RG58 03/11/26 09:15:00", "LMR 31/12/99 23:59:59"}},
        {"1,'Test',2026,7,1,10,0,0,'x', 4", 4, FCtlCatalogOk, {"Test (CP) 01/07/26 10:00:00"}},
        {"2,'RG58',2026,11,3,9,15,0,'coax'", 0, FCtlCatalogBad, {"RG58 03/11/26 09:15:00"}},
        {"x,'RG58',2026,11,3,9,15,0,'coax'", 0, FCtlCatalogBad, {}},
        {"1,'RG58',20x6,11,3,9,15,0,'coax'", 0, FCtlCatalogBad, {}},
        {"1,',2026,11,3,9,15,0,'coax'", 0, FCtlCatalogBad, {}},
        {"1,'Test',2026,7,1,10,0,0,'x', 400", 4, FCtlCatalogBad, {}},
        {"1,'a,b',2026,7,1,10,0,0,'x'", 0, FCtlCatalogBad, {}},  // no quoting of commas
    };
    for (const Case& c : cases) {
        std::vector<std::string> items;
        // The reader calls back once per good entry, with the suffix already in the text: the
        // trailing code 4 turns Test into Test (CP). Year, month and day 2026,11,3 print as
        // 03/11/26.
        const auto r = FCtlCatalogRead(c.text, c.kind, [&](const std::string& t, const InstrFileRec& rec) {
            items.push_back(t + " " + FCtlDateText(rec) + " " + FCtlTimeText(rec));
        });
        EXPECT_EQ(r, c.result) << c.text;
        EXPECT_EQ(items, c.items) << c.text;
    }
}

TEST(EdParseNum, GroupedTextsRefusedDecimalMarksPassInEveryLocale) {
    struct Locale {
        const char* decimal;
        const char* group;
    } locales[] = {{".", ","}, {",", "."}};
    struct Case {
        const char* text;
        bool english, comma;  // passes in the English / the decimal-comma locale
        double value;
    } cases[] = {
        {"1.5", true, true, 1.5},     {"1,5", true, true, 1.5},      {" -2.5E3 ", true, true, -2500},
        {"1,000", false, true, 1},    {"1.000", true, false, 1},     {"1,000.5", false, false, 0},
        {"12", true, true, 12},       {".5", true, true, 0.5},       {"5.", true, true, 5},
        {"", false, false, 0},        {"abc", false, false, 0},     {"1e", false, false, 0},
        {"12 3", false, false, 0},    {"1e999", false, false, 0},   {"+", false, false, 0},
        {"&H10", false, false, 0},    {"1,0000", true, true, 1},    {"1.5x", false, false, 0},
    };
    for (const Locale& l : locales) {
        LocSettingsRec rec;
        rec.decimalSep = l.decimal;
        rec.thousandSep = l.group;
        LocSetOverride(rec);
        for (const Case& c : cases) {
            // A refused text must leave the caller's number alone, so -7 has to survive. Three
            // digits after the group mark make the difference: with a comma as group mark 1,000 is
            // refused and 1,0000 reads as 1; with a comma as decimal mark both read as 1.
            double v = -7;
            const bool want = l.decimal[0] == '.' ? c.english : c.comma;
            EXPECT_EQ(EdParseNum(c.text, v), want) << c.text << " decimal " << l.decimal;
            EXPECT_EQ(v, want ? c.value : -7) << c.text << " decimal " << l.decimal;
        }
    }
    LocClearOverride();
}

TEST(EdFile, PathPieces) {
    struct Case {
        const char* path;
        const char* title;
        const char* stem;
        const char* ext;
        const char* folder;
    } cases[] = {
        {"/dir/sub/name.old.zqc", "name.old.zqc", "name", "zqc", "/dir/sub"},
        {"a.b.csv", "a.b.csv", "a", "csv", ""},
        {"noext", "noext", "noext", "", ""},
        {"/file", "file", "file", "", ""},
        {"/d.x/file", "file", "file", "x/file", "/d.x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdFileTitle(c.path), c.title) << c.path;
        // The stem ends at the first dot and the extension begins after the last, so name.old.zqc
        // gives name and zqc, and old is in neither.
        EXPECT_EQ(EdFileStem(c.path), c.stem) << c.path;
        EXPECT_EQ(EdFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(EdFileFolder(c.path), c.folder) << c.path;
    }
}

TEST(EdOpen, KindsSetTheEditorStateAndAnyKindOpensNothing) {
    NeedQtApp();
    struct Case {
        int16_t kind;
        const char* ext;
        int16_t rows;
        const char* filters;
    } cases[] = {
        {0, ".zqc", 20, "Both File Types (*.csv *.zqc) (*.[cC][sS][vV] *.[zZ][qQ][cC])|Comma Separated Files (*.csv) "
                        "(*.[cC][sS][vV])|Cable Model Files (*.zqc) (*.[zZ][qQ][cC])"},
        {2, ".zqt", 300, "Both File Types (*.csv *.zqt) (*.[cC][sS][vV] *.[zZ][qQ][tT])|Comma Separated Files (*.csv) "
                         "(*.[cC][sS][vV])|Transducer Files (*.zqt) (*.[zZ][qQ][tT])"},
        {4, ".zqu", 0, "Both File Types (*.csv *.zqu) (*.[cC][sS][vV] *.[zZ][qQ][uU])|Comma Separated Files (*.csv) "
                       "(*.[cC][sS][vV])|Standard Files (*.zqu) (*.[zZ][qQ][uU])"},
    };
    for (const Case& c : cases) {
        // Set anew for each kind, since EdOpen takes the path and leaves it empty.
        gEdPath = "/tmp/x.zqc";
        EdOpen(c.kind);
        EXPECT_EQ(gFileKind, c.kind);
        EXPECT_EQ(gEdKind, c.kind);
        EXPECT_EQ(gEdExt, c.ext);
        EXPECT_EQ(gEdRowLimit, c.rows);
        EXPECT_EQ(gEdPath, "");  // spent by the editor
        EXPECT_EQ(EdOpenFilters().join("|").toStdString(), c.filters);
    }
    gEdPath = "/tmp/y";
    EdOpen(5);
    EXPECT_EQ(gFileKind, kFileAny);
    EXPECT_EQ(gEdKind, 4);  // left from the last editor
    EXPECT_EQ(gEdPath, "/tmp/y");
    // Kind 5 opened no editor to take the path, so it is emptied by hand before other tests run.
    gEdPath.clear();
    MdlSetKind(0);
}
