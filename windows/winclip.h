// Putting a window's picture on the clipboard.
#pragma once

class QImage;

// Empties the clipboard and puts the picture on it; true when the clipboard
// holds it afterwards. Tests replace it.
extern bool (*gWinClipPut)(const QImage& picture);
