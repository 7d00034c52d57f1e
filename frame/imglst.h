// The main window's image list: the small pictures of file and dataset lists,
// drive combos, window icons and mouse cursors, looked up by key.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>
#include <vector>

// The keys in list order: "OpenFolder", "LockedFile", "PresetFile",
// "RestrictedFile", "File", "ClosedFolder", "Floppy", "HardDrive",
// "MyComputer", "NetDrive", "Cdrom", "MDI_SCREEN", "MDI_IMAGE",
// "DRAG_CURSOR", "ZOOM_CURSOR", "MDI_CABLE_C", "MDI_LIMIT_C", "MDI_TRD_C",
// "MDI_CT_C", "MDI_ST_C", "lt".
const std::vector<std::string>& ImgLstKeys();

// The picture of a key, 16 x 16 device-independent pixels; a null picture
// for a key the list lacks.
QPixmap ImgLstPicture(const std::string& key);
// The same picture as an icon, made once per key (a list of a thousand rows
// shares one); a null icon for a key the list lacks.
QIcon ImgLstIcon(const std::string& key);
