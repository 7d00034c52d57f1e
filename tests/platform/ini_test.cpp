/*
 * Tests the Prf functions, which hold an ini file in memory: PrfPutString changes the held copy,
 * PrfFlush writes it to disk, and PrfDiscard drops it so that the next read goes to the file. Most
 * tests put text on disk, change it through these calls and compare either the bytes of the file
 * or the values read back. The last two tests cover FsWriteFileSafe and the temporary folder.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// path names a file that does not exist until a test writes it, so each test starts without
// settings.
class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ini_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = dir + "/Orvista.ini";
    }
    void TearDown() override {
        // The held copy lives outside the fixture and would outlast it.
        PrfDiscard(path);
        // A test may have made the folder read-only, which would stop remove_all from deleting
        // what is in it.
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    // Writes the file without going through the Prf functions; the discard then makes the next Get
    // read these bytes instead of an older held copy.
    void Write(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        PrfDiscard(path);
    }
    std::string Read() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The default <def> shows that a key is missing, as opposed to present with an empty value.
    std::string Get(const std::string& section, const std::string& key, const std::string& def = "<def>") {
        std::string out;
        PrfGetString(path, section, key, def, out);
        return out;
    }
    std::string dir, path;
};

TEST_F(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Get("Instrument", "ComPort", "COM1"), "COM1");
    Write("[Instrument]\r\nBaudRate=9600\r\n");
    EXPECT_EQ(Get("Instrument", "ComPort", "COM1"), "COM1");
    EXPECT_EQ(Get("Screen", "BaudRate", "x"), "x");
    EXPECT_EQ(Get("Instrument", "BaudRate"), "9600");
}

TEST_F(IniFile, SectionsAndKeysIgnoreCase) {
    Write("[instrument]\nCOMPORT=COM3\n");
    EXPECT_EQ(Get("Instrument", "ComPort"), "COM3");
    EXPECT_EQ(Get("INSTRUMENT", "comport"), "COM3");
    PrfPutString(path, "INSTRUMENT", "comPort", "COM4");
    ASSERT_TRUE(PrfFlush(path));
    EXPECT_EQ(Read(), "[instrument]\nCOMPORT=COM4\n");  // the file's own spelling stays
}

TEST_F(IniFile, ValuesAreTrimmedAndUnquotedAndCut) {
    // k1 loses the blanks and the tab around it, while k2 loses its quotes but keeps the blank
    // inside them.
    Write("[A]\n k1 =  some text \t\nk2=\"quoted \"\nk3=\nk4=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(Get("A", "k1"), "some text");
    EXPECT_EQ(Get("A", "k2"), "quoted ");
    EXPECT_EQ(Get("A", "k3"), "");  // present but empty is not the default
    std::string out;
    // Of the 300 characters stored, the limit lets 254 through, and the return value is the length
    // after the cut.
    EXPECT_EQ(PrfGetString(path, "A", "k4", "", out, 254), 254u);
}

TEST_F(IniFile, WritingKeepsUnknownSectionsKeysAndComments) {
    const std::string before =
        "; written by a newer version\r\n"
        "[Window]\r\n"
        "Toolbar=1\r\n"
        "Future=yes\r\n"
        "\r\n"
        "[Plugins]\r\n"
        "Name=x\r\n";
    Write(before);
    // window matches [Window] despite its case, so the value changes in place. AutoTile is new and
    // goes after the section's last key, above the blank line; Transfer is a new section and goes
    // to the end, after a blank line of its own.
    PrfPutString(path, "window", "Toolbar", "0");
    PrfPutString(path, "Window", "AutoTile", "1");
    PrfPutString(path, "Transfer", "AcqTimes", "5");
    ASSERT_TRUE(PrfFlush(path));
    EXPECT_EQ(Read(),
              "; written by a newer version\r\n"
              "[Window]\r\n"
              "Toolbar=0\r\n"
              "Future=yes\r\n"
              "AutoTile=1\r\n"
              "\r\n"
              "[Plugins]\r\n"
              "Name=x\r\n"
              "\r\n"
              "[Transfer]\r\n"
              "AcqTimes=5\r\n");
}

TEST_F(IniFile, NewFileIsCreatedOnFlushAndReadBackWhole) {
    PrfPutString(path, "File", "Path", "/data/");
    PrfPutString(path, "File", "Name", "a.zqs");
    EXPECT_FALSE(fs::exists(path));  // nothing touches the disk before the flush
    ASSERT_TRUE(PrfFlush(path));
    // Without the discard, Get could answer from memory and would prove nothing about the file.
    PrfDiscard(path);
    EXPECT_EQ(Get("File", "Path"), "/data/");
    EXPECT_EQ(Get("file", "name"), "a.zqs");
}

TEST_F(IniFile, LineBreakInAValueCannotAddAKey) {
    // Written out as it stands, this value would spread over three lines, and the last two would
    // form an [Instrument] section with a ComPort key.
    PrfPutString(path, "MeasPerson", "MeasPerson0", "Ann\r\n[Instrument]\r\nComPort=/dev/sda");
    ASSERT_TRUE(PrfFlush(path));
    PrfDiscard(path);
    EXPECT_EQ(Get("Instrument", "ComPort"), "<def>");
}

TEST_F(IniFile, Windows1252BytesPassUnchanged) {
    // The byte \xFC is not valid UTF-8 by itself, so a conversion on the way in or out would alter
    // the value.
    Write("[MeasPerson]\nMeasPerson0=J\xFCrgen \xB0\n");
    EXPECT_EQ(Get("MeasPerson", "MeasPerson0"), "J\xFCrgen \xB0");
}

TEST_F(IniFile, FailedWriteLeavesTheOldFileAndReportsIt) {
    Write("[Window]\nToolbar=1\n");
    PrfPutString(path, "Window", "Toolbar", "0");
    // The 8192 bytes take the text past the 4096-byte limit set below.
    PrfPutString(path, "Padding", "Big", std::string(8192, 'p'));
    // A file-size limit makes the write fail part way, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process can raise it again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string err;
    bool ok = PrfFlush(path, &err);
    // Put back before the checks, because the limit applies to every file this process writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Read(), "[Window]\nToolbar=1\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "the temporary file was left behind";
    // The changes are still pending: the next flush writes them.
    ASSERT_TRUE(PrfFlush(path, &err)) << err;
    PrfDiscard(path);
    EXPECT_EQ(Get("Window", "Toolbar"), "0");
}

TEST_F(IniFile, ReadOnlyFolderOrFileFailsWithAReason) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    Write("[Window]\nToolbar=1\n");
    PrfPutString(path, "Window", "Toolbar", "0");
    // The first round blocks the folder and the second only the file. Renaming a new file over a
    // read-only one needs just a writable folder, so the second round passes only if the file's
    // own permissions are respected. The change stays pending from one round to the next.
    for (bool folder : {true, false}) {
        chmod(dir.c_str(), folder ? 0555 : 0755);
        chmod(path.c_str(), folder ? 0644 : 0444);
        std::string err;
        EXPECT_FALSE(PrfFlush(path, &err)) << folder;
        EXPECT_NE(err.find(dir), std::string::npos) << err;
        EXPECT_EQ(Read(), "[Window]\nToolbar=1\n");
    }
}

TEST_F(IniFile, UnreadableFileIsNeverOverwritten) {
    // A folder in the file's place stands for a file that exists but cannot
    // be read: writing would replace settings that were never seen.
    fs::create_directory(path);
    // Makes the next access look at the disk, where it meets the folder.
    PrfDiscard(path);
    PrfPutString(path, "Window", "Toolbar", "0");
    std::string err;
    EXPECT_FALSE(PrfFlush(path, &err));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(SafeFile, ReplacesThroughASymlinkAndKeepsPermissions) {
    std::string tmpl = (fs::temp_directory_path() / "safe_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    std::string dir = tmpl, real = dir + "/real.ini", link = dir + "/link.ini";
    std::ofstream(real) << "old";
    chmod(real.c_str(), 0640);
    fs::create_symlink("real.ini", link);
    std::string err;
    ASSERT_TRUE(FsWriteFileSafe(link, "new", &err)) << err;
    // Renaming a new file onto the link's own path would destroy the link and leave real.ini with
    // its old text.
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream in(real);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
    struct stat st {};
    stat(real.c_str(), &st);
    // The mode set above has to survive, even if the text arrives in a newly created file with
    // default permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    fs::remove_all(dir);
}

TEST(TempFolder, IsPrivateAndRemoved) {
    std::string t = FsTempFolder();
    ASSERT_FALSE(t.empty());
    struct stat st {};
    ASSERT_EQ(stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // With a file inside, the cleanup has to remove a folder that is not empty.
    std::ofstream(t + "/x.zqd") << "data";
    FsTempCleanup();
    EXPECT_FALSE(fs::exists(t));
}

}  // namespace
