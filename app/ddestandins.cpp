// Until the window save files arrive no file loads as a window: a sweep
// recall from the PC reports that nothing was shown. Weak, so the loader's
// own definition takes its place.
#include <string>

__attribute__((weak)) bool ZqsLoad(const std::string&) { return false; }
