// The mode predicates: what each measurement mode shows, by mode, sub-kind
// and tracking-generator sub-mode.
#include <gtest/gtest.h>

#include "win_fixture.h"
#include "windows/trace/wvmodes.h"

namespace {

// One mode with its sub-kind and the expected answers. A tg of 6 stands for "no sub-mode" and is
// used in the rows of every mode other than 2.
struct ModeRow {
    int8_t mode;
    uint8_t sub, tg;
    bool trace, res, markers;
};

// The design's table, with the sub-kinds and TG sub-modes that change an
// answer.
const ModeRow kModes[] = {
    {1, 0, 6, true, true, true},      {2, 0, 0, true, true, true},     {2, 0, 1, true, true, true},
    {2, 0, 2, true, true, true},      {2, 0, 3, true, false, true},    {2, 0, 4, true, false, true},
    {2, 0, 5, false, true, true},     {3, 0, 6, false, true, false},   {4, 0, 6, true, true, true},
    {5, 0, 6, true, true, false},     {6, 0, 6, true, false, true},    {7, 0, 6, true, true, false},
    {8, 0, 6, false, true, false},    {9, 0, 6, true, false, true},    {10, 0, 6, true, true, true},
    {11, 0, 6, true, true, true},     {12, 0, 6, false, true, false},  {-1, 0, 6, false, true, false},
    {-2, 0, 6, false, true, true},    {-2, 1, 6, true, true, true},    {-3, 0, 6, false, false, false},
    {-4, 0, 6, false, true, false},   {-5, 0, 6, true, true, true},    {-6, 0, 6, true, true, true},
    {-7, 0, 6, true, true, true},     {-8, 0, 6, true, true, true},    {-9, 0, 6, true, true, true},
    {0, 0, 6, false, false, false},   {13, 0, 6, false, false, false}, {-10, 0, 6, false, false, false},
};

// Builds the settings record that matches a row, so the predicates taking a record can be held
// against the one taking bare numbers.
WvSettingsRec Of(const ModeRow& r) {
    WvSettingsRec s = WinTest::Settings(r.mode);
    // 6 is an answer of WvGetTgSub and not a value to store, so the field gets 0 instead.
    s.TgDisplay = r.tg == 6 ? 0 : r.tg;
    s.TvDisplay = r.sub;
    return s;
}

TEST(WvModes, WhatEachModeShows) {
    for (const ModeRow& r : kModes) {
        SCOPED_TRACE(testing::Message() << "mode " << int(r.mode) << " sub " << int(r.sub) << " tg " << int(r.tg));
        // The same question is asked twice, with bare numbers and with a settings record, so the
        // two ways cannot drift apart unnoticed.
        EXPECT_EQ(WvIsTraceMode(r.mode, r.sub, r.tg), r.trace);
        const WvSettingsRec s = Of(r);
        EXPECT_EQ(WvIsTraceStg(s), r.trace);
        EXPECT_EQ(WvHasResBlock(s), r.res);
        EXPECT_EQ(WvHasMarkers(s), r.markers);
        // Outside mode 2 the answer must be 6, although Of stored 0 in TgDisplay; the field counts
        // only in mode 2.
        EXPECT_EQ(WvGetTgSub(s), r.mode == 2 ? r.tg : 6);
        EXPECT_EQ(WvIsDigitalTv(s), r.mode == -1);
    }
}

TEST(WvModes, SubKindsOfEachMode) {
    // The last column is the expected sub-kind, the others are inputs. For mode -7 csoSel picks
    // the span that decides: with a reference span of 0 and a measurement span of 5e6, 0 gives
    // sub-kind 1 and 1 gives 0. Mode -8 does the same with the CTB columns. The last row has a
    // zero span and a tv of 1 in mode 4, which uses neither, and so expects 0.
    struct Row {
        int8_t mode;
        double start, stop;
        uint8_t dtf, cn, dtv, tv, csoSel, ctbSel;
        double csoRef, csoMeas, ctbRef, ctbMeas;
        uint8_t sub;
    } const rows[] = {
        {1, 1e9, 1e9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},    // zero span
        {1, 1e9, 2e9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 5e8, 5e8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {11, 1e9, 2e9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, 1e9, 2e9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},    // the fault-location display kind
        {10, 1e9, 2e9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},   // the C/N kind
        {-1, 1e9, 2e9, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},   // constellation
        {-2, 1e9, 2e9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},   // scope
        {-7, 1e9, 2e9, 0, 0, 0, 0, 0, 0, 0, 5e6, 0, 0, 1},  // CSO REF measures the reference span 0
        {-7, 1e9, 2e9, 0, 0, 0, 0, 1, 0, 0, 5e6, 0, 0, 0},
        {-8, 1e9, 2e9, 0, 0, 0, 0, 0, 1, 0, 0, 5e6, 0, 1},  // CTB measures the measurement span 0
        {4, 1e9, 1e9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << int(r.mode));
        // Every selector is written for every row, whatever its mode, so a predicate that looked
        // at another mode's field would show up as a wrong sub-kind.
        WvSettingsRec s = WinTest::Settings(r.mode, r.start, r.stop);
        s.DtfDispKind = r.dtf;
        s.CnKind = r.cn;
        s.DtvDisplay = r.dtv;
        s.TvDisplay = r.tv;
        s.CsoMeasOn = r.csoSel;
        s.CtbMeasOn = r.ctbSel;
        s.CsoRefSpan = r.csoRef;
        s.CsoMeasSpan = r.csoMeas;
        s.CtbRefSpan = r.ctbRef;
        s.CtbMeasSpan = r.ctbMeas;
        EXPECT_EQ(WvGetMeasSub(s), r.sub);
    }
    // Setting the sub-kind works only where a field stores it. Mode 6 has DtfDispKind and takes
    // the 1; mode 1 derives its sub-kind from start and stop, so the call changes nothing.
    WvSettingsRec fault = WinTest::Settings(6);
    WvSetMeasSub(fault, 1);
    EXPECT_EQ(fault.DtfDispKind, 1);
    WvSettingsRec analyzer = WinTest::Settings(1);
    WvSetMeasSub(analyzer, 1);
    EXPECT_EQ(WvGetMeasSub(analyzer), 0);  // the span decides, nothing is written
}

}  // namespace
