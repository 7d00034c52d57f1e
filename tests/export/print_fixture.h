// Pages of window pictures for the print and preview tests: windows of
// known graph size, a stored layout written as a table, and a preview box of
// known size without the dialog.
#pragma once

#include <memory>
#include <vector>

#include "export/prtpage.h"
#include "export/prtprinter.h"
#include "platform/picturebox.h"
#include "windows/win_fixture.h"

class PrintTest : public WinTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A trace window whose graph is width x height pixels, description off.
    int16_t Trace(int width = 400, int height = 300);
    // A screen window of the instrument's kind with that settings text.
    int16_t Screen(const QString& settings = QString());
    // The stored layout: one entry per kind code (Type 1 or 2), unset
    // rectangles, the other entries none.
    static void Layout(const std::vector<int16_t>& kinds);
    // Entry k of the stored layout gets that rectangle and Order.
    static void LayoutRect(int16_t k, const PrtRectF& r, int16_t order);
    // Page picture k shows win (added through the preview, as the dialog does).
    static void AddPict(int16_t win);
    // A preview box of the paper's aspect, width pixels wide, as the dialog
    // places it.
    void PreviewBox(int width = 300);

    std::unique_ptr<PictureBox> box;
};

// The page state as an empty settings file leaves it, with 1-inch margins,
// and the printer of a machine without one.
void PrintStateReset();

// No printer: 8.25 x 11.7 in, 150 ppi, 1-inch least margins.
extern const PrtCapsRec kNoPrinter;
