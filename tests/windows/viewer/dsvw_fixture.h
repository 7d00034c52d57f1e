// Dataset viewer tests: trace windows on a shown main window, dataset files
// from the hand-written fixtures (or bytes of a test) written into the test's
// folder, and the viewer's state reset between tests.
#pragma once

#include <string>

#include "app/bytebuf.h"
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

// The offset in the file bytes of the first occurrence of part.
size_t FindBytes(const ByteBuf& bytes, const ByteBuf& part, size_t from = 0);
// The checksum byte of a block whose flag byte is at `at` made right again
// after its record bytes were changed.
void FixBlockSum(ByteBuf& bytes, size_t at);

// Dataset files made from the hand-written fixtures by small edits, each as
// the layout describes it.
// v7-trackgen as a Smith chart (reference range 10) whose trace record is
// of version 6 with that zoom state and centre.
ByteBuf SmithDataset(uint8_t zoomOn, uint8_t factor, uint16_t cx, uint16_t cy);
// v6-analyzer with its trace stored again as the reference trace.
ByteBuf WithReference();
// v9-fault as a 3GPP dataset (mode 12) with a result record (kind 19,
// version 2) whose first `used` channel entries are in use.
ByteBuf G3Dataset(int used);

class PictureBox;
class QTreeWidget;

// The PC list the viewer steps through in the tests (none unless set).
extern QTreeWidget* gTestPcList;
// Pixel colour as 0x00BBGGRR.
uint32_t Px(const PictureBox* box, int x, int y);
