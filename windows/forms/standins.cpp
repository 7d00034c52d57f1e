// Screen windows until their module arrives: no screen window can be
// created, so a registered one has no form and no picture. Weak, so that
// the real definitions take their place.
#include "windows/forms/screens.h"
#include "windows/registry.h"

#define ORV_SC_DEFAULT __attribute__((weak))

ORV_SC_DEFAULT QWidget* ScGetForm(int16_t) { return nullptr; }
ORV_SC_DEFAULT void ScRecFree(int16_t) {}
ORV_SC_DEFAULT void ScClose(int16_t win) { WinRelease(win); }
ORV_SC_DEFAULT void ScDraw(int16_t win, bool) { WinRefreshCaption(win); }
ORV_SC_DEFAULT void ScLayout(int16_t) {}
ORV_SC_DEFAULT bool ScIsPicture(int16_t) { return false; }
ORV_SC_DEFAULT double ScGetDate(int16_t) { return 0; }
ORV_SC_DEFAULT int32_t ScDefWidth(int16_t) { return kWinScreenGraphW; }
ORV_SC_DEFAULT uint32_t ScGetColor(int16_t, int16_t) { return 0; }
ORV_SC_DEFAULT void ScSetColor(uint32_t, int16_t, int16_t, bool) {}
ORV_SC_DEFAULT uint32_t ScGetBackColor(int16_t) { return 0xFFFFFF; }
ORV_SC_DEFAULT uint32_t ScGetTextColor(int16_t) { return 0; }
ORV_SC_DEFAULT void ScRenderBitmap(int16_t, PictureBox*) {}
ORV_SC_DEFAULT void ScPrint(int16_t, int16_t, PictureBox*) {}
ORV_SC_DEFAULT void ScPreview(int16_t, int16_t, PictureBox*) {}
ORV_SC_DEFAULT int16_t ScGetKind(int16_t) { return -1; }
ORV_SC_DEFAULT void ScTransferCmd() {}
ORV_SC_DEFAULT void ScColorDlg() {}
ORV_SC_DEFAULT int32_t InstrStatHeight(int16_t) { return 0; }
