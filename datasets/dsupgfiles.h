// The folders in which the upgrade from version 4 to 5 last found (or was
// shown) a cable model, a transducer and a limit line. They live for the
// program run; the limit-line folder is the one the limit-line loading of
// trace windows remembers (and defines).
#pragma once

#include <string>

extern std::string gDsCmPath;
extern std::string gDsTfPath;
extern std::string gDsLlPath;
