// The text panels of trace windows until the panels arrive: nothing is
// built or painted, and every text measures 0, so the graph takes the whole
// picture. Weak, so that the real definitions take their place.
#include "panels/wvgentxt.h"
#include "panels/wvhdft.h"

#define ORV_PANEL_DEFAULT __attribute__((weak))

ORV_PANEL_DEFAULT void WvHdFtHeaderBuild(WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvHdFtFooterBuild(WvWindowRec&) {}
ORV_PANEL_DEFAULT int32_t WvHdFtHeaderHeight(PictureBox*) { return 0; }
ORV_PANEL_DEFAULT int32_t WvHdFtFooterHeight(PictureBox*) { return 0; }
ORV_PANEL_DEFAULT int32_t WvHdFtHeaderWidth(PictureBox*, WvWindowRec&) { return 0; }
ORV_PANEL_DEFAULT int32_t WvHdFtFooterWidth(PictureBox*, WvWindowRec&) { return 0; }
ORV_PANEL_DEFAULT void WvTscHeaderDraw(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvHdFtFooterDraw(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void Wv3GTableDraw(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTvVisionModTable(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTvShoulderTable(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTvCarrierTable(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTvAnalogTable(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTvDigitalTable(PictureBox*, WvWindowRec&) {}

ORV_PANEL_DEFAULT void WvGenTxtInit(WvTextTableRec& table, int16_t cols, int16_t rows) {
    table = WvTextTableRec{};
    table.Cols = cols;
    table.Rows.resize(rows > 0 ? size_t(rows) : 0);
}
ORV_PANEL_DEFAULT void WvGenTxtFit(PictureBox*, WvTextTableRec&, int32_t) {}
ORV_PANEL_DEFAULT void WvGenTxtCellRect(PictureBox*, WvWindowRec&, WvTextTableRec&, int32_t, int16_t, int16_t) {}
ORV_PANEL_DEFAULT void WvGenTxtDraw(PictureBox*, WvWindowRec&, WvTextTableRec&, int16_t) {}
