// At start-up: the temporary files earlier runs left behind in the folders
// the program writes to (a run killed during a save), older than a day.
#pragma once

#include <string>
#include <vector>

// The folders the program writes to, as the settings name them now.
std::vector<std::string> LitterFolders();
// Removes the stale temporary files in LitterFolders() and the stale private
// temporary folders; returns how many went.
int LitterRemoveStale();
