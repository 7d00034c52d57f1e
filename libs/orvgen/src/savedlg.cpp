// The Save As dialog with automatic extensions. The program shows the dialog
// (hook); the rules of which extension a name gets live here: a name typed
// without an extension receives the one of the selected file type, in lower
// case, and the dialog checks the completed name again before it is taken.
#include <stdio.h>
#include <string.h>

#include <string>

#include "hooks.h"

namespace {

// Windows-1252 lower case, as the file names have always been lowered.
char SaveDlgLower(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return char(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return char(u + 0x10);
    if (u == 0x9F) return char(0xFF);
    return c;
}

std::string SaveDlgLowerText(std::string s) {
    for (char& c : s) c = SaveDlgLower(c);
    return s;
}

// The extension of filter pair k (1-based) without its dot, lower-cased: in
// the pair's pattern, from the first "." to the next ";" or the pattern's end.
// Empty for k = 0, a missing pair or a pattern without "."; a wildcard
// extension (all files) is no extension to give a name.
std::string GenFilterExtAt(const char* filter, int k) {
    if (!filter || k < 1) return {};
    const char* p = filter;
    for (int bars = 0; bars < 2 * k - 1; ++bars) {
        p = strchr(p, '|');
        if (!p) return {};
        ++p;
    }
    const char* patternEnd = strchr(p, '|');
    std::string pattern = patternEnd ? std::string(p, patternEnd) : std::string(p);
    size_t dot = pattern.find('.');
    if (dot == std::string::npos) return {};
    std::string ext = pattern.substr(dot + 1, pattern.find(';', dot) - dot - 1);
    if (ext.find_first_of("*?") != std::string::npos) return {};
    return SaveDlgLowerText(ext);
}

struct SaveDlgName {
    std::string Dir;   // up to and with the last "/"
    std::string Base;  // file name without extension
    std::string Ext;   // from the last "." of the file name, empty when none
};

SaveDlgName SaveDlgSplit(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    size_t extAt = dot == std::string::npos || dot < nameAt ? path.size() : dot;
    return {path.substr(0, nameAt), path.substr(nameAt, extAt - nameAt), path.substr(extAt)};
}

int32_t SaveDlgPut(const std::string& text, char* out, int32_t outSize) {
    if (!out || outSize <= 0 || text.size() >= size_t(outSize)) return 0;
    memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}

// A new file type was chosen: the name field becomes its name with the new
// type's extension. An empty name stays empty.
int32_t GenFileDlgTypeChanged(const GenSaveDlgRequest* req, const char* nameField, int16_t filterIndex,
                              char* newName, int32_t newNameSize) {
    try {
        if (!req || !nameField) return 0;
        SaveDlgName n = SaveDlgSplit(nameField);
        if (n.Base.empty()) return 0;
        std::string ext = GenFilterExtAt(req->Filter, filterIndex);
        std::string text = ext.empty() ? n.Base : n.Base + "." + ext;
        return SaveDlgPut(SaveDlgLowerText(text), newName, newNameSize);
    } catch (...) {
        return 0;
    }
}

// OK was pressed: a name without extension is completed with the selected
// type's extension and the OK refused, so that the dialog confirms the final
// name (existing-file check included). Only the file name is lowered: a folder
// typed in front of it must keep its spelling to be found.
int32_t GenFileDlgFixExt(const GenSaveDlgRequest* req, const char* nameField, int16_t filterIndex,
                         char* newName, int32_t newNameSize) {
    try {
        if (!req || !nameField) return 0;
        SaveDlgName n = SaveDlgSplit(nameField);
        if (n.Base.empty() || !n.Ext.empty()) return 0;
        std::string ext = GenFilterExtAt(req->Filter, filterIndex);
        if (ext.empty()) return 0;
        return SaveDlgPut(n.Dir + SaveDlgLowerText(n.Base + "." + ext), newName, newNameSize);
    } catch (...) {
        return 0;
    }
}

}  // namespace

OrvBstr GenFileSaveDlg(intptr_t owner, const char* title, const char* filter, int16_t filterIndex,
                       int32_t flags, const char* helpFile, int16_t helpId, const char* initDir,
                       const char* initName) {
    const GenHooks& hooks = GenHooksGet();
    if (!hooks.SaveDlg) return nullptr;
    try {
        GenSaveDlgRequest req{};
        req.Owner = owner;
        req.Title = title ? title : "";
        req.Filter = filter ? filter : "";
        req.FilterIndex = filterIndex;
        req.Flags = flags | 0x20;  // the dialog runs with our hooks
        req.HelpFile = helpFile ? helpFile : "";
        req.HelpId = helpId;
        req.InitDir = initDir ? initDir : "";
        req.InitName = initName ? initName : "";
        req.TypeChanged = GenFileDlgTypeChanged;
        req.FileOk = GenFileDlgFixExt;
        char path[4096] = {0};
        int16_t chosen = filterIndex;
        if (hooks.SaveDlg(&req, path, int32_t(sizeof path), &chosen) != 1) return nullptr;
        path[sizeof path - 1] = 0;
        std::string result = path;
        if (result.empty()) return nullptr;
        SaveDlgName n = SaveDlgSplit(result);
        if (n.Ext.empty() && !n.Base.empty()) {
            std::string ext = GenFilterExtAt(req.Filter, chosen);
            if (!ext.empty()) result += "." + ext;
        }
        return CtoBstr(result.c_str(), nullptr, 0);
    } catch (...) {
        return nullptr;
    }
}
