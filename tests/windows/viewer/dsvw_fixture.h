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
