/*
 * Checks how version strings are normalised and listed, and drives the two dialogs that AboutShow
 * opens. The reference values come from the library's own reported version and from Qt, so the
 * tests need no edit when those change. In the dialog test both answers are queued before
 * AboutShow runs, because the dialogs are handled from inside that call; the fixture's seen list
 * then gives their order.
 */
#include "app/about.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/startup.h"
#include "frame_fixture.h"
#include "platform/dynlib.h"

namespace {

// The libraries' own version, as they report it.
std::string LibVersion() {
    // The cast has to match the exported function's signature, since the lookup by name checks
    // nothing. An unresolved symbol gives an empty string instead of a call through null.
    auto v = reinterpret_cast<const char* (*)()>(LibResolve(LibGen, "OrvLibVersion"));
    return v ? v() : "";
}

// A final newline adds no empty entry here, so a trailing break in the text has to be checked on
// the text itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(InfoFourParts, Versions) {
    EXPECT_EQ(InfoFourParts("0.1.0"), "0.1.0.0");
    EXPECT_EQ(InfoFourParts("6.4"), "6.4.0.0");
    EXPECT_EQ(InfoFourParts("14.2.0.0"), "14.2.0.0");
    // Short versions are padded with zeros to four parts, but an empty one stays empty.
    EXPECT_EQ(InfoFourParts(""), "");
}

TEST(InfoVersionRead, ComponentsWithAndWithoutAVersion) {
    std::string fv, pv;
    EXPECT_TRUE(InfoVersionRead("liborvgen.so", fv, pv));
    EXPECT_EQ(fv, InfoFourParts(LibVersion()));
    EXPECT_TRUE(InfoVersionRead("libQt6Widgets.so.6", fv, pv));
    // The first value is the Qt found at run time, the second the Qt headers used for the build;
    // the two may differ.
    EXPECT_EQ(fv, InfoFourParts(qVersion()));
    EXPECT_EQ(pv, InfoFourParts(QT_VERSION_STR));
    EXPECT_FALSE(InfoVersionRead("libnothing.so.1", fv, pv));
    // A failed read overwrites both outputs, so the values of the previous successful read do not
    // linger.
    EXPECT_EQ(fv, "?.?.?.?");
    EXPECT_EQ(pv, "?.?.?.?");
}

class AboutTest : public FrameTest {};

// A picture of a form into ORV_SCREENSHOT_DIR when that is set.
void Shot(QWidget* form, const char* name) {
    const char* d = std::getenv("ORV_SCREENSHOT_DIR");
    if (d) form->grab().save(QString::fromLocal8Bit(d) + "/" + name + ".png");
}

TEST_F(AboutTest, ListOfComponents) {
    gAppPath = dir + "/";
    const std::string lib = InfoFourParts(LibVersion());
    std::vector<std::string> rows = Lines(InfoText());
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0], "orvista\t0.0.0.0\t14.2.0.0");
    EXPECT_EQ(rows[1], "help\t?.?.?.?\t?.?.?.?");  // no help folder
    EXPECT_EQ(rows[2], "liborvgen.so\t" + lib + "\t" + lib);
    EXPECT_EQ(rows[3].substr(0, 13), "liborvimg.so\t");
    EXPECT_EQ(rows[4], "liborvlng.so\t" + lib + "\t" + lib);
    EXPECT_EQ(rows[5], "liborvwav.so\t" + lib + "\t" + lib);
    EXPECT_EQ(rows[6], "");
    EXPECT_EQ(rows[7], "libQt6Core.so.6\t" + InfoFourParts(qVersion()) + "\t" + InfoFourParts(QT_VERSION_STR));
    EXPECT_NE(InfoText().back(), '\n');

    // The help carries the trace library's version under its own major number.
    std::filesystem::create_directories(dir + "/help");
    rows = Lines(InfoText());
    EXPECT_EQ(rows[1], "help\t12" + lib.substr(lib.find('.')) + "\t" + lib);
}

TEST_F(AboutTest, EscOpensTheVersionInformation) {
    gAppPath = dir + "/";
    std::string version, info;
    Answer([&](QDialog* d) {
        auto* about = dynamic_cast<FmAbout*>(d);
        ASSERT_NE(about, nullptr);
        version = about->LbVers->text().toStdString();
        Shot(about, "about");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key synchronously, so the visibility can be checked on the next
        // line.
        QApplication::sendEvent(about, &esc);
        EXPECT_TRUE(about->isVisible());  // Esc did not close the box
        about->BtClose->click();
    });
    Answer([&](QDialog* d) {
        auto* fm = dynamic_cast<FmInfo*>(d);
        ASSERT_NE(fm, nullptr);
        info = fm->TbInfo->toPlainText().toStdString();
        Shot(fm, "info");
        fm->BtClose->click();
    });
    AboutShow();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "FmAbout");
    EXPECT_EQ(seen[1].name, "FmInfo");
    EXPECT_EQ(seen[1].title, "Version Information");
    EXPECT_EQ(version, "Version: 14.2.0 (November 30, 2011)");
    EXPECT_EQ(info, InfoText());
}

}  // namespace
