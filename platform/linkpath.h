// Where the automation link's socket lives: "OrvistaLink" in a folder only
// its user can enter. Shared by the program and the client; Qt-free.
#pragma once

#include <string>

constexpr const char* kLinkSocketName = "OrvistaLink";

// $XDG_RUNTIME_DIR/orvista, or without that variable /tmp/orvista-<uid>;
// created with mode 0700 when missing. "" (and err set) when the folder is a
// symbolic link, no folder, owned by someone else or open to others.
std::string LinkFolder(bool create, std::string* err = nullptr);
// The socket's path in LinkFolder; "" when the folder is not safe.
std::string LinkSocketPath(bool create, std::string* err = nullptr);
// The private folder check on its own: path must be a real folder owned by
// the user with no permission for group or others.
bool LinkFolderPrivate(const std::string& path, std::string* err = nullptr);
