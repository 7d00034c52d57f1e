// Dataset store tests: a private folder that is the current PC dataset
// folder, messages and assertion boxes collected instead of waited for, and
// files written and read back as bytes. Every dataset file a test leaves in
// the folder or puts there is checked with tests/tools/zqdcheck.py when the
// test ends: files the writer wrote must pass it, and for every other file
// the checker and the reader must agree.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/bytebuf.h"
#include "link/dscmd.h"

struct DsData {
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
};

class DsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes as the file name in the folder; its path.
    std::string Put(const std::string& name, const ByteBuf& bytes);
    ByteBuf Get(const std::string& name) const;
    std::string PathOf(const std::string& name) const { return dir + "/" + name; }
    // The names of the folder's entries, sorted.
    std::vector<std::string> Files() const;
    // Texts of the boxes shown since the last call.
    std::vector<std::string> TakeMessages();
    // DsFileWrite and DsFileRead of the whole dataset.
    bool Write(const DsData& d);
    bool Read(const std::string& path, DsData& d);

    std::string dir;
    std::vector<std::string> messages;
    std::vector<ByteBuf> putContents;   // every dataset file put into the folder
    std::vector<std::string> written;   // files DsFileWrite wrote
};

ByteBuf Bytes(const std::string& text);
// The verdict of tests/tools/zqdcheck.py on each file ("ok ..." or
// "bad ..."), by path; "missing" for a file it gave no line for.
std::map<std::string, std::string> ZqdCheck(const std::vector<std::string>& paths);
// The "ok" line zqdcheck gives for a dataset as the reader holds it.
std::string ZqdCheckLine(const DsData& d, int blocks);
