// Dataset store tests: a private folder that is the current PC dataset
// folder, messages and assertion boxes collected instead of waited for, and
// files written and read back as bytes.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/bytebuf.h"

class DsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes as the file name in the folder; its path.
    std::string Put(const std::string& name, const ByteBuf& bytes);
    ByteBuf Get(const std::string& name) const;
    std::string PathOf(const std::string& name) const { return dir + "/" + name; }
    // The names of the folder's files, sorted.
    std::vector<std::string> Files() const;
    // Texts of the boxes shown since the last call.
    std::vector<std::string> TakeMessages();

    std::string dir;
    std::vector<std::string> messages;
};

ByteBuf Bytes(const std::string& text);
