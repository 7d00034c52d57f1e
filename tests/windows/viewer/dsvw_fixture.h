// Dataset viewer tests: trace windows on a shown main window, dataset files
// from the hand-written fixtures (or bytes of a test) written into the test's
// folder, and the viewer's state reset between tests.
#pragma once

#include <string>

#include "frame/bytebuf.h"
#include "windows/viewer/dsvwdata_fixture.h"
#include "windows/win_fixture.h"

class DsVwTest : public WinTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The fixture's file bytes, after patch (offset from the start of the
    // named section, new bytes) when given.
    static ByteBuf Fixture(const std::string& name);
    // Writes bytes as a dataset file of the test folder; its path.
    std::string PutFile(const std::string& name, const ByteBuf& bytes);
    std::string PutFixture(const std::string& name) { return PutFile(name + ".zqd", Fixture(name)); }
};

class PictureBox;
class QTreeWidget;

// The PC list the viewer steps through in the tests (none unless set), and
// the kind and name of the editor that asks for a curve.
extern QTreeWidget* gTestPcList;
extern int16_t gTestEditorKind;
extern std::string gTestEditorName;
// Pixel colour as 0x00BBGGRR.
uint32_t Px(const PictureBox* box, int x, int y);
