// Window pictures as files: BMP, PCX, PNG and WMF pictures opened as screen
// windows, and any window saved as a picture of one of these kinds. BMP goes
// through the platform's picture reader and writer, WMF through our own
// (platform/wmf), PCX and PNG through the image library, which also gives
// every file's size and counts a picture's colours.
//
// Opening refuses a file the image library cannot size (messages 13950,
// 13970, 14010, 13990 by kind) and closes the new window when the picture
// cannot be read. Saving writes safely (the old file stays when anything
// fails) and reports: only a written file clears the window's modified
// flag and renames a window opened from a file.
#pragma once

#include <cstdint>
#include <string>

class PictureBox;
struct ImgFileInfoRec;

// Picture kinds.
constexpr int16_t kImgBmp = 1, kImgPcx = 2, kImgPng = 3, kImgWmf = 4;

// True when a new screen window shows the picture.
bool ImgFileLoad(const std::string& path, int16_t kind);
bool ImgFileLoadBmp(const std::string& path);
bool ImgFileLoadPcx(const std::string& path);
bool ImgFileLoadPng(const std::string& path);
bool ImgFileLoadWmf(const std::string& path);

// True when the window was written to path.
bool ImgFileSaveBmp(const std::string& path, int16_t win);
bool ImgFileSavePng(const std::string& path, int16_t win);
bool ImgFileSavePcx(const std::string& path, int16_t win);
bool ImgFileSaveWmf(const std::string& path, int16_t win);

// The readers into a picture box: 0 when it holds the picture; else the
// reader's error, its message shown (PNG: none).
int16_t ImgPbLoadBmp(const std::string& path, PictureBox* box);
int16_t ImgPbLoadWmf(const std::string& path, PictureBox* box);
int16_t ImgPbLoadPng(const std::string& path, PictureBox* box, int16_t win, const ImgFileInfoRec& info);
int16_t ImgPbLoadPcx(const std::string& path, PictureBox* box, int16_t win);
// The writers of a picture box: true when path holds the picture; else the
// writer's message was shown and the file at path is as it was.
bool ImgPbSaveBmp(PictureBox* box, const std::string& path);
bool ImgPbSavePng(PictureBox* box, const std::string& path);
bool ImgPbSavePcx(PictureBox* box, const std::string& path);
bool ImgPbSaveWmf(PictureBox* box, const std::string& path);

// The screen window's date from the file's modification time (now when it
// cannot be read).
void ImgSetFileDate(int16_t win, const std::string& path);
// Counts the colours of the window's picture: 2 or 3 make it changeable;
// background, foreground (and text) and grey from the picture.
void ImgScanColors(int16_t win);
