// Trace columns and files for the import tests, written by hand: one label
// and value per header line, as the sweep text lays them out.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "export/csvimprows.h"

using CsvPairs = std::vector<std::pair<std::string, std::string>>;

// One trace of header lines, closed by an empty line.
inline CsvTraceCols CsvCols(const CsvPairs& pairs) {
    CsvTraceCols c;
    for (const auto& [label, value] : pairs) {
        c.label.push_back(label);
        c.value.push_back(value);
        c.third.push_back("");
    }
    for (int i = 0; i < 2; ++i) {
        c.label.push_back("");
        c.value.push_back("");
        c.third.push_back("");
    }
    return c;
}

// A file in the temporary folder holding exactly these bytes.
inline std::string CsvPutFile(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}
