// Identity texts, model codes, acknowledge judgements and port names.
#include <gtest/gtest.h>

#include "frame/captions.h"
#include "link/comport.h"
#include "link/framing.h"
#include "link/identity.h"

// Each row sends one identity text through five readers that work on it independently:
// "Other,13,5,v2,x" gives maker -1, yet its model code, serial and firmware are still read. The
// last field may be empty but its comma must be there. With four fields, the maker is still 1
// while the other readers fall back to "" or 0.
TEST(InstrIdentityTest, FieldsFirmwareAndOptions) {
    struct Case {
        const char* id;
        int16_t maker;
        const char* model;
        const char* serial;
        double firmware;
        int16_t options;
    } cases[] = {
        {"Tessarin PVX,13,123456,v3.03,TrackingGenerator", 1, "13", "123456", 3.03, 1},
        {"Tessarin,06,1,x11.5,", 1, "06", "1", 13, 0},
        {"Tessarin,06,1,v12,", 1, "06", "1", 12, 0},
        {"Tessarin,06,1,p12.9,", 1, "06", "1", 13, 0},
        {"Tessarin,06,1,D11,", 1, "06", "1", 13, 0},
        {"Tessarin,06,1,q5,", 1, "06", "1", 0, 0},
        {"Tessarin,18,7,v8,DTF TrackingGenerator", 1, "18", "7", 8, 2},
        {"Tessarin,13,123456,v3.03", 1, "", "", 0, 0},          // four fields
        {"Tessarin,13,5,v2,a,b,c", 1, "13", "5", 2, 0},          // fifth field keeps commas
        {"Other,13,5,v2,x", -1, "13", "5", 2, 0},
    };
    for (const auto& c : cases) {
        // The EXPECT lines show values but not the row, so the trace adds the identity text to a
        // failure.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(InstrIdMaker(c.id), c.maker);
        EXPECT_EQ(InstrIdModelCode(c.id), c.model);
        EXPECT_EQ(InstrIdSerial(c.id), c.serial);
        // The letter before the number decides: "v12" is read as 12, while "x11.5", "p12.9" and
        // "D11" all give 13 whatever their digits, and "q5" gives 0.
        EXPECT_DOUBLE_EQ(InstrIdFirmware(c.id), c.firmware);
        EXPECT_EQ(InstrIdOptionsOf(c.id), c.options);
    }
}

TEST(InstrIdentityTest, CapabilityFlagsFollowTheFirmware) {
    InstrIdOptions("Tessarin PVX,13,123456,v3.03,TrackingGenerator");
    EXPECT_EQ(gInstrOptions, 1);
    EXPECT_TRUE(gInstrHasLimitLines && gInstrHasTransducers && gInstrHasTraceKind);
    EXPECT_FALSE(gInstrHasChannelTables || gInstrHasStandards);
    InstrIdOptions("Tessarin PVX,13,1,v7,");
    EXPECT_TRUE(gInstrHasChannelTables);
    EXPECT_FALSE(gInstrHasStandards);
    // The flags are globals that v3.03 has set above, so this call also proves that an older
    // firmware clears them again.
    InstrIdOptions("Tessarin PVX,13,1,v1.9,");
    EXPECT_FALSE(gInstrHasLimitLines || gInstrHasTraceKind);
}

TEST(InstrIdentityTest, ModelCodes) {
    EXPECT_EQ(InstrModelSupport("63"), 2);
    EXPECT_EQ(InstrModelSupport("13"), 1);
    EXPECT_EQ(InstrModelSupport("45"), 0);
    EXPECT_EQ(InstrModelShortName(1, "63"), "PVX-A");
    EXPECT_EQ(InstrModelShortName(1, "26"), "PVX-B");
    EXPECT_EQ(InstrModelShortName(1, "45"), "PVX5");
    // A code that is not a number adds nothing to the family name, here and in the long form
    // below.
    EXPECT_EQ(InstrModelShortName(1, "x3"), "PVX");
    EXPECT_EQ(InstrModelShortName(-1, "13"), "");
    EXPECT_EQ(InstrModelName(1, "13"), "PVX13");
    EXPECT_EQ(InstrModelName(1, "ab"), "PVX");
    EXPECT_EQ(InstrModelName(-1, "13"), "");
    EXPECT_EQ(InstrFamilyName(-1), "UNKNOWN");
    // The order is neither numeric nor alphabetic: 13 comes before 06, and 06 before 18.
    EXPECT_TRUE(InstrModelLess("13", "06"));
    EXPECT_TRUE(InstrModelLess("06", "18"));
    EXPECT_FALSE(InstrModelLess("18", "06"));
    EXPECT_FALSE(InstrModelLess("1", "06"));
    // The last six characters are kept, so a serial of six or fewer loses nothing.
    EXPECT_EQ(InstrSerialShort("1234567"), "234567");
    EXPECT_EQ(InstrSerialShort("123456"), "123456");
}

// A good acknowledge is one digit from 0 to 6 and a CR, and the digit is the result. Other lines
// give 10: a 7, two digits, a lone CR, or a missing CR.
TEST(InstrFramingTest, AcknowledgeJudgements) {
    struct Case {
        ByteBuf line;
        CmdErrorCode want;
    } cases[] = {{{'0', 13}, 0}, {{'3', 13}, 3}, {{'6', 13}, 6}, {{'7', 13}, 10},
                 {{'0', '0', 13}, 10}, {{13}, 10}, {{'0', 'x'}, 10}};
    for (const auto& c : cases) EXPECT_EQ(InstrAckJudge(c.line), c.want);
}

TEST(ComPortTest, PortNamesAndEventMessages) {
    struct Case {
        const char* name;
        int16_t port;
    } cases[] = {{"COM0", 1}, {"COM300", 1}, {"COM7", 7}, {"COM", 1}, {"COM6.6", 7}};
    // Numbers out of range or absent fall back to port 1, and "COM6.6" rounds to 7.
    for (const auto& c : cases) {
        ComSetPortName(c.name);
        EXPECT_EQ(gComPortNo, c.port) << c.name;
        EXPECT_EQ(ComPortName(), "COM" + std::to_string(c.port));
    }
    EXPECT_EQ(gBaudTable[5], 115200);
    EXPECT_EQ(ComEventMsgId(1004), 12830);
    EXPECT_EQ(ComEventMsgId(1001), 0);
    EXPECT_EQ(ComEventMsgId(1003), 12800);
}

TEST(ComPortTest, FirstFoldedErrorWins) {
    gComError = 0;
    gComEventPending = true;
    gComTimedOut = true;
    // Reading the error folds both pending flags into it and clears them. The -1 then stays until
    // gComError is reset, so the later 14 is not taken.
    EXPECT_EQ(ComGetError(), -1);
    EXPECT_FALSE(gComEventPending || gComTimedOut);
    ComSetError(14);
    EXPECT_EQ(ComGetError(), -1);
    gComError = 0;
    EXPECT_TRUE(ComReadN(0, false).empty());
}

// The leading number counts and reading stops at the comma. Text without a number gives 0, and
// values beyond 32 bits stick at the limits.
TEST(InstrIdentityTest, StatusWordOfTheAnswer) {
    struct Case {
        const char* answer;
        int32_t want;
    } cases[] = {{"8192\r", 8192}, {"8191\r", 8191}, {"\r", 0}, {"ready\r", 0},
                 {"99999999999\r", INT32_MAX}, {"-99999999999\r", INT32_MIN}, {"16384,1\r", 16384}};
    for (const auto& c : cases) EXPECT_EQ(InstrStatusOf(c.answer), c.want) << c.answer;
}

// "@3" names the identified family; before an identification, and after one
// that failed, it is the generic analyzer name.
TEST(InstrIdentityTest, FamilyPlaceholderFollowsTheIdentification) {
    // The family is a global shared by the tests of this program, so it is put back at the end.
    const int16_t kept = gInstrFamily;
    gInstrFamily = 1;
    EXPECT_EQ(LangExpandAt("@3"), "PVX");
    gInstrFamily = -1;
    EXPECT_EQ(LangExpandAt("@3"), "Spectrum Analyzer");
    gInstrFamily = kept;
}
