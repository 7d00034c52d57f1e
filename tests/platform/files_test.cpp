#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (nullopt: unsets it) for the test's life.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class UserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "files_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::create_directories(dir + "/home");
        fs::create_directories(dir + "/prog");
    }
    void TearDown() override {
        chmod((dir + "/prog").c_str(), 0755);
        fs::remove_all(dir);
    }
    std::string dir;
};

// Where settings and data go for a program folder: the folder itself only
// when its permissions let the user write it. The same answers hold when the
// tests run as the superuser, who could write anywhere.
TEST_F(UserFolder, ProgramFolderWhenWritableElseTheUsersFolders) {
    struct Case {
        const char* what;
        int mode;  // of the program folder; 0: it does not exist
        FsUserKind kind;
        std::optional<std::string> xdg;  // $XDG_CONFIG_HOME or $XDG_DATA_HOME, below dir when relative to it
        const char* expected;            // below dir; "prog": the program folder
        const char* asked = nullptr;     // ORVISTA_USER_FOLDERS, unset when null
    };
    const Case cases[] = {
        {"writable", 0755, FsUserConfig, "/xdg", "prog"},
        {"writable", 0755, FsUserData, "/xdg", "prog"},
        {"read-only, XDG set", 0555, FsUserConfig, "/xdg", "xdg/orvista"},
        {"read-only, XDG set", 0555, FsUserData, "/xdg", "xdg/orvista"},
        {"read-only, XDG unset", 0555, FsUserConfig, std::nullopt, "home/.config/orvista"},
        {"read-only, XDG unset", 0555, FsUserData, std::nullopt, "home/.local/share/orvista"},
        {"read-only, XDG relative", 0555, FsUserConfig, "relative", "home/.config/orvista"},
        {"only others may write", 0577, FsUserData, "/xdg", "xdg/orvista"},
        {"no program folder", 0, FsUserConfig, "/xdg", "xdg/orvista"},
        // A program run from its build tree is told to use the user's folders.
        {"writable, user folders asked", 0755, FsUserConfig, "/xdg", "xdg/orvista", "xdg"},
        {"writable, user folders asked", 0755, FsUserData, "/xdg", "xdg/orvista", "xdg"},
        {"writable, user folders asked, XDG unset", 0755, FsUserData, std::nullopt, "home/.local/share/orvista", "xdg"},
        {"writable, another value", 0755, FsUserConfig, "/xdg", "prog", "1"},
        {"writable, empty value", 0755, FsUserData, "/xdg", "prog", ""},
    };
    const std::string prog = dir + "/prog";
    EnvVar home("HOME", dir + "/home");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.kind == FsUserConfig ? " config" : " data"));
        fs::remove_all(dir + "/xdg");
        fs::remove_all(dir + "/home/.config");
        fs::remove_all(dir + "/home/.local");
        if (c.mode) {
            fs::create_directories(prog);
            chmod(prog.c_str(), static_cast<mode_t>(c.mode));
        } else {
            chmod(prog.c_str(), 0755);
            fs::remove_all(prog);
        }
        std::optional<std::string> xdg = c.xdg;
        if (xdg && xdg->front() == '/') xdg = dir + *xdg;
        EnvVar var(c.kind == FsUserConfig ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME", xdg);
        EnvVar asked("ORVISTA_USER_FOLDERS",
                     c.asked ? std::optional<std::string>(c.asked) : std::optional<std::string>());

        const std::string got = FsUserFolder(prog, c.kind);
        const std::string expected = dir + "/" + c.expected;
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(fs::is_directory(expected));
        // The user's folder is made only when it is the one used.
        if (std::string(c.expected) == "prog") { EXPECT_FALSE(fs::exists(dir + "/xdg")); }
        chmod(prog.c_str(), 0755);
    }
}

}  // namespace

// A path's bytes shown and taken back: plain ASCII and UTF-8 come back as
// they were.
TEST(PathText, APathComesBackAsItsOwnBytes) {
    const struct {
        std::string path;
        QString shown;
    } cases[] = {
        {"", QString()},
        {std::string("nul\0in", 6), QString::fromLatin1("nul\0in", 6)},
        {"C12.zqc", QStringLiteral("C12.zqc")},
        {"/tmp/a b/~x", QStringLiteral("/tmp/a b/~x")},
        {"Kabel \xc3\xa4.zqc", QString::fromUtf8("Kabel \xc3\xa4.zqc")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FsPathToQ(c.path), c.shown) << c.path;
        EXPECT_EQ(FsPathFromQ(FsPathToQ(c.path)), c.path) << c.path;
    }
}
