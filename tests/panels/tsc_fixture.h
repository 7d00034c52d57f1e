// Trace windows for the table tests, set up in the pools by hand: window 1
// with pool index 1 and up to four sweeps 1..4, each with its own curve,
// settings and result record, and the trace, status and marker views as the
// test asks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "decode/metrec.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtscslots.h"
#include "wvsettings.h"

class TscTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Window 1 of that mode and sub-kind with `sweeps` sweeps (0: none);
    // every sweep's settings get the mode and model "13".
    WvWindowRec& Window(int8_t mode, uint8_t sub = 0, int16_t sweeps = 1);
    void Views(bool trace, bool status, bool markers);
    static WvSettingsRec& Stg(int16_t wv);
    static WvCurveRec& Cv(int16_t wv);
    static WvResultRec& Res(int16_t wv);
    static WvWindowRec& Win();
    // The window's trace and status row ids in order.
    static std::vector<int32_t> TraceIds();
    static std::vector<int32_t> StatusIds();
    static const WvTscSlotRec& Slot(int16_t slot) { return gWvTscSlots[slot]; }
};

// Every text is 6 pixels per character, 13 pixels high.
WvTscMetrics FixedMetrics();
int32_t FixedWidth(const std::string& text);
