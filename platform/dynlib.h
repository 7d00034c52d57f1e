// Run-time binding of the libraries by file name from the program's folder.
#pragma once

enum LibId { LibGen = 0, LibLng = 1, LibWav = 2, LibImg = 3, LibCount = 4 };

// "liborvgen.so", ...
const char* LibFileName(LibId lib);
// Folder of the running executable (no trailing separator).
const char* LibProgramFolder();
// Loads the library on first use; nullptr when the file is missing or does
// not load. The loader's own message is kept for LibLoadError.
void* LibHandle(LibId lib);
const char* LibLoadError(LibId lib);
// Address of an export, nullptr when the library or the name is missing.
void* LibResolve(LibId lib, const char* name);
// Tests point the binding at another folder before the first call.
void LibSetFolder(const char* folder);
// Tests and fuzz targets: exports the hook gives (non-null) are used in place
// of the library's. Set before the first call of any export it replaces:
// each export is looked up once.
using LibExportHook = void* (*)(LibId lib, const char* name);
void LibSetExportHook(LibExportHook hook);
