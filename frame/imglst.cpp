/*
 * Serves small pictures by key from one fixed table that pairs each key with the name of its
 * drawing. ImgLstIcon looks in its cache first and otherwise asks ImgLstPicture, which searches
 * the table and has PicPixmap make the picture. The table, the key list and the cache are built on
 * first use; the cache has no lock and, like QPixmap, belongs to the GUI thread.
 */
#include "frame/imglst.h"

#include <unordered_map>
#include <utility>

#include "frame/pictures.h"

namespace {

// Keys in list order with their drawings. The window icons of the five file
// kinds are the pictures of their control commands on the toolbar.
const std::vector<std::pair<std::string, std::string>>& ImgLstTable() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"OpenFolder", "folder-open"},
        {"LockedFile", "file+lock"},
        {"PresetFile", "file+gear"},
        {"RestrictedFile", "file+no-entry"},
        {"File", "file"},
        {"ClosedFolder", "folder-closed"},
        {"Floppy", "floppy"},
        {"HardDrive", "harddrive"},
        {"MyComputer", "computer"},
        {"NetDrive", "netdrive"},
        {"Cdrom", "cdrom"},
        {"MDI_SCREEN", "screen"},
        {"MDI_IMAGE", "image"},
        {"DRAG_CURSOR", "drag"},
        {"ZOOM_CURSOR", "lens+plus"},
        {"MDI_CABLE_C", "cable+instrument"},
        {"MDI_LIMIT_C", "limit+instrument"},
        {"MDI_TRD_C", "transducer+instrument"},
        {"MDI_CT_C", "chantable+instrument"},
        {"MDI_ST_C", "standards+instrument"},
        {"lt", "left-triangle"},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& ImgLstKeys() {
    // Built once from the table, so a position here is the same row there.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& [key, drawing] : ImgLstTable()) k.push_back(key);
        return k;
    }();
    return keys;
}

QPixmap ImgLstPicture(const std::string& key) {
    // Keys match exactly, case included: "File" is found, "file" is not.
    for (const auto& [k, drawing] : ImgLstTable())
        if (k == key) return PicPixmap(drawing, 16);
    return QPixmap();
}

QIcon ImgLstIcon(const std::string& key) {
    static auto* made = new std::unordered_map<std::string, QIcon>;  // lives as long as the program
    const auto it = made->find(key);
    if (it != made->end()) return it->second;
    const QPixmap pm = ImgLstPicture(key);
    const QIcon icon = pm.isNull() ? QIcon() : QIcon(pm);
    // The null icon of an unknown key is stored too, so repeated requests for it do not search the
    // table again.
    made->emplace(key, icon);
    return icon;
}
