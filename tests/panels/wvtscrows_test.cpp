// The row lists of the trace and status tables, mode by mode: which rows in
// which order, and the conditions on the first and the active sweep.
#include <functional>

#include "decode/units.h"
#include "windows/tables/wvtsc.h"
#include "tsc_fixture.h"
#include "windows/trace/wvpools.h"

namespace {

using Ids = std::vector<int32_t>;

// The closing rows of every status list, and the common tail of the cable
// modes.
const Ids kZ = {17005, 17006, 17093, 16353};
// Joins the lists in the order given and keeps duplicates: {1, 2} and {3} become 1, 2, 3. An empty
// part adds nothing, which lets a sound code without rows of its own pass through unchanged.
Ids Cat(std::initializer_list<Ids> parts) {
    Ids out;
    for (const Ids& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Ends the status lists of modes -7, -8 and -9: 19 rows of its own, then the four of kZ. kZ has to
// stay defined above, because objects at this level are filled in order of definition and its
// content is copied here once.
const Ids kTail = Cat({{17034, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049,
                        17059, 17060, 16186, 17074, 17057, 17058},
                       kZ});

// One expected result. Mode and sub go to Window, setup then adjusts the records, and the two
// lists are what the build must give, complete and in order.
struct Case {
    // Printed with a failed comparison, since all cases run inside one test and the ids alone
    // would not tell which one failed.
    const char* name;
    // Signed, because the TV modes have negative numbers.
    int8_t mode;
    uint8_t sub;
    // Runs between Window and the build, so that a changed setting is in place when the rows are
    // chosen.
    std::function<void()> setup;  // on sweep 1's records; nullptr: as made
    Ids trace;
    Ids status;
};

// Chooses the display of mode 2 for sweep 1, whose settings lie in element 0 of the pool. The code
// changes the rows: 0 lists 17234 in the trace table, 1 lists 17088, 2 and 3 list 17229, and 4 to
// 6 list none of these.
void Tg(uint8_t code) { gWvSettingsRecs[0].TgDisplay = code; }

// Starts the seven status lists of mode 2. Display codes 2 and 4 put an extra row, 17228 or 17227,
// directly behind it, so it can't be merged with the rows that follow.
const Ids kTgStatusHead = {17238, 17043, 17044};

// Builds the table of expected lists. The lambdas only store what to change; nothing touches the
// global records until the test calls them. Cases of the same mode show what a condition adds or
// swaps. In mode 6, DtfAttenByFreq puts 16019 and 16021 between 16020 and 15985. In mode -7,
// CsoMeasOn adds 17173 to the trace rows and turns 16036 into 16037 and 17188 into 17190 in the
// status rows.
std::vector<Case> Cases() {
    // The first and last entries mark the ends of the range. Mode 0 has no trace rows at all,
    // while the unknown mode 13 still has 17242 and 17004; both have just the two status rows
    // 17005 and 16353. A new case needs its full lists, since a row left out counts as a failure
    // just like a wrong one.
    return {
        {"none", 0, 0, nullptr, {}, {17005, 16353}},
        {"analyzer", 1, 0, nullptr, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17044, 17034, 17056, 17046, 17087, 17045, 17238, 17038, 17039, 17040,
               17050, 17215, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17057, 17058},
              kZ})},
        {"tg transmission", 2, 0, [] { Tg(0); }, {17242, 17004, 17033, 17042, 17234, 17061, 17137},
         Cat({kTgStatusHead, {17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047,
                              17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"tg cable loss", 2, 0, [] { Tg(1); }, {17242, 17004, 17033, 17042, 17088, 17061, 17137},
         Cat({kTgStatusHead, {17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047,
                              17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"tg phase", 2, 0, [] { Tg(2); }, {17242, 17004, 17033, 17042, 17229, 17061, 17137},
         Cat({kTgStatusHead, {17228, 17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051,
                              17047, 17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"tg smith", 2, 0, [] { Tg(3); }, {17242, 17004, 17033, 17042, 17229, 17061, 17137},
         Cat({kTgStatusHead, {17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047,
                              17048, 17049, 17232, 17233, 17085, 17074},
              kZ})},
        {"tg group delay", 2, 0, [] { Tg(4); }, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({kTgStatusHead, {17227, 17034, 16056, 17056, 17046, 17087, 17045, 17226, 17038, 17039, 17040, 17050,
                              17051, 17047, 17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"tg vector voltmeter", 2, 0, [] { Tg(5); }, {17242, 17004, 17033, 17061, 17137},
         Cat({kTgStatusHead, {17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047,
                              17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"tg code 6", 2, 0, [] { Tg(6); }, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({kTgStatusHead, {17034, 16056, 17056, 17046, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047,
                              17048, 17049, 17232, 17233, 17059, 17060, 17074},
              kZ})},
        {"power sensor", 3, 0, nullptr, {17242, 17004, 17053, 17137}, Cat({{15974, 15975, 15980, 15976}, kZ})},
        {"directional power sensor", 3, 0, [] { gStgSensorModel = "PVX-PD1"; },
         {17242, 17004, 17053, 17079, 17137}, Cat({{15974, 15975, 15980, 16023}, kZ})},
        {"channel power", 4, 0, nullptr, {17242, 17004, 17033, 17042, 17067, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17054, 17044, 17034, 17056, 17046, 17087, 17045, 17238, 17038, 17039,
               17040, 17050, 17051, 17047, 17049, 17059, 17060, 17074, 17057, 17058},
              kZ})},
        {"mode 5", 5, 0, nullptr, {17242, 17004, 17033, 17042, 17053, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17064, 17034, 17056, 17046, 17087, 17045, 17238, 17038, 17039, 17040,
               17050, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17057, 17058},
              kZ})},
        {"fault location", 6, 0, nullptr, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({{15984, 17238, 16020, 15985, 17043, 17044, 17034, 17056, 17046, 17087, 17045, 17038, 17039, 17040,
               17050, 17051, 17059, 17060, 17074},
              kZ})},
        {"fault location by frequency", 6, 0, [] { gWvSettingsRecs[0].DtfAttenByFreq = 1; },
         {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({{15984, 17238, 16020, 16019, 16021, 15985, 17043, 17044, 17034, 17056, 17046, 17087, 17045, 17038,
               17039, 17040, 17050, 17051, 17059, 17060, 17074},
              kZ})},
        {"occupied bandwidth", 7, 0, nullptr, {17242, 17004, 17033, 17042, 17069, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17068, 17225, 17044, 17034, 17056, 17046, 17087, 17045, 17238, 17038,
               17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 17074, 17057, 17058},
              kZ})},
        {"receiver", 8, 0, nullptr, {17242, 17004, 17033, 17066, 17137},
         Cat({{17136, 16052, 16055, 17034, 17056, 17046, 17087, 17045, 17238, 17038, 17039, 16054, 17050, 17051,
               17047, 17048, 17049, 17074, 17057, 17058},
              kZ})},
        {"scan by channel", 9, 0, [] { gWvSettingsRecs[0].ChanMode = 1; }, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({{17136, 17091, 17092, 17034, 17056, 17046, 17087, 17045, 17238, 17038, 17039, 16054, 17050, 17051,
               17047, 17048, 17049, 17059, 17060, 17094, 17095, 17074, 17057, 17058},
              kZ})},
        {"mode 10", 10, 0, nullptr, {17242, 17004, 17033, 17042, 17139, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17239, 17240, 17241, 17044, 17034, 17056, 17046, 17087, 17045, 17238,
               17038, 17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 17074, 17057, 17058},
              kZ})},
        {"isotropic antenna, preselector model", 11, 0, [] { gWvCurveRecs[0].Model = "63"; },
         {17242, 17004, 17033, 17042, 17067, 17061, 17137},
         Cat({{17136, 16052, 17043, 17065, 17054, 17044, 17034, 17056, 17046, 17087, 17045, 17038, 17039, 17040,
               17050, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17201, 17202, 17203, 17058},
              kZ})},
        {"3GPP, model without preamplifier", 12, 0, [] { gWvCurveRecs[0].Model = "28"; },
         {17242, 17004, 16260, 17033, 16263, 16264, 16267, 16326, 16269, 16272, 16327, 16274, 16275, 16276},
         Cat({{16052, 17043, 16262, 17034, 17056, 17045, 17087, 16261, 16286, 17074, 17057, 17058}, kZ})},
        {"digital TV, 8VSB", -1, 0, nullptr,
         {17242, 17004, 17213, 16251, 17152, 17153, 17154, 17157, 17158, 17159, 17160, 17162},
         Cat({{17104, 17043, 17129, 17136, 16052, 16079, 17148, 17128, 17147, 17034, 17056, 17046, 17087, 17045,
               16186, 17074},
              kZ})},
        {"digital TV, QAM, preselector model", -1, 0,
         [] {
             // Against the 8VSB case this list loses 17129 behind 17043 and gains 15910 before
             // 16186, while the trace rows stay the same.
             gWvSettingsRecs[0].DtvStd = 1;
             // The model is compared as text and belongs to the curve record, not to the settings,
             // so a case that depends on both has to write two pools.
             gWvCurveRecs[0].Model = "63";
         },
         {17242, 17004, 17213, 16251, 17152, 17153, 17154, 17157, 17158, 17159, 17160, 17162},
         Cat({{17104, 17043, 17136, 16052, 16079, 17148, 17128, 17147, 17034, 17056, 17046, 17087, 17045, 15910,
               16186, 17074},
              kZ})},
        {"analog TV list, FM and NICAM", -2, 0, [] { gWvSettingsRecs[0].SoundStd = 1; },
         {17242, 17004, 17213, 16252, 16097, 16100, 16101, 16102, 16098, 16099, 17137, 17222, 16109, 16110, 16111},
         Cat({{16092, 16093, 16292, 17198, 16080, 15915, 17136, 16052, 17196, 17056, 17046, 17087, 17045, 16186,
               17074, 16138, 16144, 16145, 15996, 15997},
              kZ})},
        {"analog TV scope", -2, 1, [] { gWvSettingsRecs[0].SoundStd = 1; },
         {17242, 17004, 17213, 16098, 16099, 17137},
         Cat({{16092, 16093, 16292, 17198, 16080, 15915, 17136, 16052, 17196, 17056, 17046, 17087, 17045, 17050,
               17051, 16186, 17074, 16136, 15996, 15997},
              kZ})},
        {"TV carrier, two FM carriers", -4, 0, [] { gWvSettingsRecs[0].SoundStd = 9; },
         {17242, 17004, 17213, 16252, 17114, 17116, 17121, 17220, 17117, 17122, 17221},
         Cat({{16092, 16093, 17136, 16052, 17196, 16080, 15915, 17198, 17034, 17056, 17046, 17045, 17087, 16186,
               17074, 17057, 17058},
              kZ})},
        {"shoulder, QAM", -5, 0, [] { gWvSettingsRecs[0].DtvStd = 2; },
         {17242, 17004, 17033, 17042, 17053, 17100, 17101, 17061, 17137},
         Cat({{17104, 17043, 17136, 16052, 17044, 17197, 16079, 17148, 17128, 17034, 17056, 17046, 17087, 17045,
               17038, 17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 16186, 17074, 17057, 17058},
              kZ})},
        {"vision modulation", -6, 0, nullptr, {17242, 17004, 17033, 16205, 16206, 16207, 16099, 17137},
         Cat({{16092, 16093, 17198, 16080, 15915, 17136, 16052, 17034, 17056, 17046, 17087, 17045, 17038, 17039,
               17040, 17050, 17051, 17047, 17200, 17048, 17049, 16137, 16186, 17074, 17057, 17058},
              kZ})},
        {"CSO reference", -7, 0, nullptr, {17242, 17004, 17033, 17192, 17061, 17137},
         Cat({{16092, 16093, 16036, 17180, 17182, 17136, 17178, 17212, 17188, 17194}, kTail})},
        {"CSO measurement", -7, 0, [] { gWvSettingsRecs[0].CsoMeasOn = 1; },
         {17242, 17004, 17033, 17173, 17192, 17061, 17137},
         Cat({{16092, 16093, 16037, 17180, 17182, 17136, 17178, 17212, 17190, 17194}, kTail})},
        {"CTB measurement", -8, 0, [] { gWvSettingsRecs[0].CtbMeasOn = 1; },
         {17242, 17004, 17033, 17175, 17193, 17061, 17137},
         Cat({{16092, 16093, 16039, 17181, 17183, 17136, 17179, 17191, 17195}, kTail})},
        {"CTB reference", -8, 0, nullptr, {17242, 17004, 17033, 17193, 17061, 17137},
         Cat({{16092, 16093, 16038, 17181, 17183, 17136, 17179, 17189, 17195}, kTail})},
        {"hum", -9, 0, nullptr, {17242, 17004, 17033, 17177, 16099, 17061, 17137},
         Cat({{16092, 16093, 17214, 17209, 17211, 17136, 17210}, kTail})},
        {"unknown mode", 13, 0, nullptr, {17242, 17004}, {17005, 16353}},
    };
}

// Adds nothing to the shared fixture; it groups the row tests under a name of their own.
class RowLists : public TscTest {};

// Runs the whole table in one test, so the fixture is set up once and not for each case. Each
// round therefore makes its own window, and global state outside the window has to be put back at
// its end.
TEST_F(RowLists, EachModeListsItsRowsInOrder) {
    for (const Case& c : Cases()) {
        // One sweep is enough, as the setups write to the first sweep's records. The window comes
        // before the setup, because the setup changes records that must already exist.
        Window(c.mode, c.sub, 1);
        // A nullptr leaves the std::function empty, and calling an empty one throws.
        if (c.setup) c.setup();
        WvTscColumnsBuild(Win());
        // Compares length, order and content at once. A mismatch is reported without ending the
        // loop, so one run shows all the modes that differ.
        EXPECT_EQ(TraceIds(), c.trace) << c.name;
        EXPECT_EQ(StatusIds(), c.status) << c.name;
        // The line count takes in real rows only, not the unused entry 0 of the row lists: mode 1
        // with its six trace ids gives 6.
        EXPECT_EQ(Win().ResLines, int16_t(c.trace.size())) << c.name;
        EXPECT_EQ(Win().StatLines, int16_t(c.status.size())) << c.name;
        // The sensor model is a global of its own and no part of the sweep's records. Without this
        // line the model set by the directional sensor case would still hold in the cases after
        // it.
        gStgSensorModel = "Unknown";
    }
}

// Takes the sound codes 0 to 15 through both TV modes that list sound rows. The fixed rows come
// first and are the same for each code; the rows that depend on the sound standard follow at the
// end.
TEST_F(RowLists, SoundRowsFollowTheFirstSweepsSoundStandard) {
    // Holds the rows a code adds in either mode, without the fixed ones, which the comparisons
    // below put in front.
    struct Sound {
        uint8_t code;
        Ids analog;   // after the list rows of mode -2
        Ids carrier;  // after the carrier rows of mode -4
    };
    // The same group of codes has different rows in the two modes: two FM carriers add three rows
    // in mode -2 but six in mode -4.
    const Ids fm2a = {17223, 17224, 16108}, fm2c = {17116, 17121, 17220, 17117, 17122, 17221};
    const Ids nicamA = {17222, 16109, 16110, 16111}, nicamC = {17115, 17120, 17219, 17118};
    // Shared by more codes than the single row 17222: codes 7 and 8 add 16112 in mode -2 yet have
    // the plain carrier rows in mode -4.
    const Ids monoC = {17115, 17120, 17219};
    // Lists each code from 0 to 15 once, grouped by result. Code 15 adds nothing, so the 11 fixed
    // rows of mode -2 and the 5 of mode -4 stand alone; code 9 makes them 14 and 11.
    const std::vector<Sound> sounds = {
        {0, fm2a, fm2c}, {3, fm2a, fm2c}, {4, fm2a, fm2c}, {9, fm2a, fm2c},
        {1, nicamA, nicamC}, {5, nicamA, nicamC}, {11, nicamA, nicamC},
        {2, {17222}, monoC}, {6, {17222}, monoC}, {10, {17222}, monoC}, {12, {17222}, monoC},
        {7, {17222, 16112}, monoC}, {8, {17222, 16112}, monoC},
        {13, {16104, 16109, 16110, 16111}, {17119, 17124, 17118}},
        {14, {16104}, {17119, 17124}},
        {15, {}, {}},
    };
    for (const Sound& s : sounds) {
        Window(-2, 0, 1);
        // Set before the build, because the rows are chosen there and a later change would not
        // show in the lists.
        Stg(1).SoundStd = s.code;
        WvTscColumnsBuild(Win());
        EXPECT_EQ(TraceIds(), Cat({{17242, 17004, 17213, 16252, 16097, 16100, 16101, 16102, 16098, 16099, 17137},
                                   s.analog}))
            << "analog TV, sound code " << int(s.code);
        // The second mode gets a new window, so the sound code is written again before its build.
        Window(-4, 0, 1);
        Stg(1).SoundStd = s.code;
        WvTscColumnsBuild(Win());
        EXPECT_EQ(TraceIds(), Cat({{17242, 17004, 17213, 16252, 17114}, s.carrier}))
            << "TV carrier, sound code " << int(s.code);
    }
}

// Covers a first sweep that has no settings record. The trace rows equal those of a matching case
// in the big table, but the status lists lose what depends on a setting: 17046 is gone in all six
// modes, and mode 6 also loses 16020. Modes -7 and -9 lose the whole block between 16093 and
// 17034, which leaves them with the same status list.
TEST_F(RowLists, WithoutSettingsOfTheFirstSweepTheConditionalRowsAreLeftOut) {
    // There is no sub mode here, as these cases all run with sub 0.
    struct NoRecord {
        int8_t mode;
        Ids trace, status;
    };
    const std::vector<NoRecord> cases = {
        // Mode -2 takes the sound rows of code 11, mode -4 those of code 0.
        {-2, {17242, 17004, 17213, 16252, 16097, 16100, 16101, 16102, 16098, 16099, 17137, 17222, 16109, 16110,
              16111},
         Cat({{16092, 16093, 16292, 17198, 16080, 15915, 17136, 16052, 17196, 17056, 17087, 17045, 16186, 17074,
               16138, 16144, 16145, 15996, 15997},
              kZ})},
        {-4, {17242, 17004, 17213, 16252, 17114, 17116, 17121, 17220, 17117, 17122, 17221},
         Cat({{16092, 16093, 17136, 16052, 17196, 16080, 15915, 17198, 17034, 17056, 17045, 17087, 16186, 17074,
               17057, 17058},
              kZ})},
        {6, {17242, 17004, 17033, 17042, 17061, 17137},
         Cat({{15984, 17238, 15985, 17043, 17044, 17034, 17056, 17087, 17045, 17038, 17039, 17040, 17050, 17051,
               17059, 17060, 17074},
              kZ})},
        {-1, {17242, 17004, 17213, 16251, 17152, 17153, 17154, 17157, 17158, 17159, 17160, 17162},
         Cat({{17104, 17043, 17136, 16052, 16079, 17148, 17128, 17147, 17034, 17056, 17087, 17045, 16186, 17074},
              kZ})},
        {-7, {17242, 17004, 17033, 17192, 17061, 17137},
         Cat({{16092, 16093, 17034, 17056, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049,
               17059, 17060, 16186, 17074, 17057, 17058},
              kZ})},
        {-9, {17242, 17004, 17033, 17177, 16099, 17061, 17137},
         Cat({{16092, 16093, 17034, 17056, 17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049,
               17059, 17060, 16186, 17074, 17057, 17058},
              kZ})},
    };
    for (const NoRecord& c : cases) {
        Window(c.mode, 0, 1);
        // In mode -4, reading this code would list 17115, 17120, 17219 and 17118 in place of the
        // six rows expected.
        Stg(1).SoundStd = 5;  // would give other rows if it were read
        // The mode -1 list has no 17129, which the 8VSB case with its settings does show.
        Stg(1).DtvStd = 0;
        // The indices become -1 and not 0, because 0 is a real record, the one sweep 1 uses
        // elsewhere. The settings are written above, while the sweep still has its record.
        gWvSweepRecs[1].RecFirst = gWvSweepRecs[1].RecCur = -1;
        gWvSweepRecs[1].RecCount = 0;
        WvTscColumnsBuild(Win());
        // The cast makes the message show a number; an int8_t would be printed as a character.
        EXPECT_EQ(TraceIds(), c.trace) << int(c.mode);
        EXPECT_EQ(StatusIds(), c.status) << int(c.mode);
    }
}

// Looks at the label and the kind of a row, which the id comparisons leave out.
TEST_F(RowLists, RowsTakeTheirLabelsAndKinds) {
    Window(1, 0, 1);
    WvTscColumnsBuild(Win());
    const WvTscSlotRec& s = Slot(1);
    // Index 1 is the first row, since entry 0 of the lists is unused; index 3 is therefore the
    // third id of mode 1, 17033.
    EXPECT_EQ(s.Trace.Labels[1], "File Name");
    EXPECT_EQ(s.Trace.Labels[3], "Ref Level");
    // Skips the unused entry 0, leaving six kinds for six rows. Here 17033 and 17042 have kind 1
    // and the other four rows kind 3.
    EXPECT_EQ((std::vector<int16_t>(s.Trace.Kinds.begin() + 1, s.Trace.Kinds.end())),
              (std::vector<int16_t>{3, 3, 1, 1, 3, 3}));
    // Includes the unused entry, so the last row is n - 1. The list ends with 17093 and 16353,
    // which puts the instrument at n - 2.
    const size_t n = s.Status.Ids.size();
    EXPECT_EQ(s.Status.Labels[n - 2], "Instrument");
    EXPECT_EQ(s.Status.Kinds[n - 1], kTscInfo);
    // Same size as the id list, unused entry included, so one row index serves both.
    EXPECT_EQ(s.RowShown.size(), n);
    // Trace math is a check row, the date rows are info rows.
    for (size_t r = 1; r < n; ++r)
        if (s.Status.Ids[r] == 17215) {
            // Checks the kind alone; that mode 1 has this row is checked by the list test above.
            EXPECT_EQ(s.Status.Kinds[r], kTscCheck);
        }
    // Sideband position is a result row only in digital TV.
    for (int8_t mode : {-1, -5}) {
        // Both modes have 17148 in their status list, so the same id is met twice under different
        // modes.
        Window(mode, 0, 1);
        WvTscColumnsBuild(Win());
        for (size_t r = 1; r < Slot(1).Status.Ids.size(); ++r)
            if (Slot(1).Status.Ids[r] == 17148) {
                // The kind can't be looked up by id alone: 17148 is a result in mode -1 and a
                // setting in mode -5.
                EXPECT_EQ(Slot(1).Status.Kinds[r], mode == -1 ? kTscResult : kTscSetting);
            }
    }
}

}  // namespace
