// The program's own pictures: small SVG drawings in the program's resources
// (frame/icons), drawn sharp at every size and screen scale. A picture is named
// by its drawing, optionally with badges stacked on it: "cable+pencil" is the
// cable drawing with the editor's pencil in its corner.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

// The picture, size x size device-independent pixels, drawn for the finest
// screen; null when a drawing of the name is missing.
QPixmap PicPixmap(const std::string& name, int size);
// The picture at the usual icon sizes, so that buttons and menus on every
// screen scale find a sharp one; null when a drawing is missing.
QIcon PicIcon(const std::string& name);
// The program's icon, also at the large sizes of desktop launchers.
QIcon PicProgramIcon();
// The program's icon at the two sizes of title bars and task lists only.
QIcon PicProgramIconSmall();
