// Temporary files a run of the program left behind when it was killed in the
// middle of a save (the safe writer's ".name.ext.XXXXXX" beside the target)
// or before its exit (its private temporary folder): removed at the next
// start once they are old enough that no save can still be writing them.
#pragma once

#include <string>
#include <vector>

// One day: no save takes that long.
constexpr long kFsLitterAgeSeconds = 24L * 60 * 60;

// True when name is a temporary name the safe writer gives a file of one of
// the extensions (compared without regard to case): ".", the file's name
// ending in "." and the extension, ".", six letters or digits.
bool FsIsSafeTempName(const std::string& name, const std::vector<std::string>& extensions);
// Removes, in folder (not below it), the regular files of the user with a
// safe writer's temporary name that were last changed more than ageSeconds
// ago. Returns how many went.
int FsRemoveStaleTemps(const std::string& folder, const std::vector<std::string>& extensions,
                       long ageSeconds = kFsLitterAgeSeconds);
// Removes the user's private temporary folders of earlier runs (in $TMPDIR
// or /tmp) that are older than ageSeconds and that no running instance holds.
int FsRemoveStaleTempFolders(long ageSeconds = kFsLitterAgeSeconds);
