/*
 * Keeps the current file kind and one PC folder per kind, held directly in the settings array
 * gIniKindPath, so a folder changed in the dialog is what MdlPathsSave writes.
 */
#include "instrfiles/mdlfile.h"

#include "app/settings.h"

int16_t gFileKind = 0;
std::string gFileExt;
std::string (&gFilePaths)[kFileKindCount] = gIniKindPath;

void MdlSetKind(int16_t kind) {
    // Kind 3 stays 3, while -1 or 5 becomes kFileAny.
    gFileKind = kind >= 0 && kind <= 4 ? kind : kFileAny;
    gFileExt.clear();
    EdColumnsInit();
}

void MdlPathsLoad(const std::string& iniFile) {
    for (int16_t k = 0; k < kFileKindCount; ++k) gFilePaths[k] = IniGetKindPath(iniFile, k);
}

void MdlPathsSave(const std::string& iniFile) {
    for (int16_t k = 0; k < kFileKindCount; ++k) IniPutKindPath(iniFile, gFilePaths[k], k);
}

bool MdlRead(const std::string&, InstrFileRec&, int16_t& failLine, bool) {
    failLine = 0;
    return false;
}

bool MdlWrite(const std::string&, const InstrFileRec&, bool) { return false; }
