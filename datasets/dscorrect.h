// Making the name in a dataset file's header match its file name.
#pragma once

#include <string>

// Rewrites the dataset file at path so that its header carries newName,
// which must be the name its file title stands for (compared without regard
// to case; otherwise the box "assert: DsCorrectName: parameters do not match"
// and nothing else). The new file is the old bytes with only the name field
// replaced, written safely over the file that holds newName in gDsFolder,
// its time the dataset's date. A file that does not read gives 13600, an
// invalid name or a failed write 13610; nothing is written then.
bool DsCorrectName(const std::string& path, const std::string& newName);
// The dataset file from rewritten safely as the file to with newName in its
// header and no other byte changed, its time the dataset's date; from is left
// as it is. Messages and result as DsCorrectName.
bool DsRewriteName(const std::string& from, const std::string& to, const std::string& newName);
