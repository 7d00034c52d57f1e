// Starts the automation link's server for this program (false, with a line
// on stderr, when another instance serves it or the folder is not private).
#pragma once

bool DdeLinkStart();
