// The simulator on its own, through a plain terminal: what it answers, that
// bytes at a speed other than its own are garbage both ways, and that it
// follows a rate change only after acknowledging it.
#include "sim/pty_fixture.h"

TEST_F(PvxSimTest, AnswersIdentityStatusAndArguments) {
    EXPECT_EQ(Say("\r"), "0\r");
    EXPECT_EQ(Say("ID\r"), "0\rTessarin PVX,63,123456,v3.03,TrackingGenerator\r");
    EXPECT_EQ(Say("IS\r"), "0\r8192\r");
    EXPECT_EQ(Say("WT\r"), "0\r");
    EXPECT_EQ(Say("25,00,00\r"), "2\r");  // no such hour
    EXPECT_EQ(Say("WD\r"), "0\r");
    EXPECT_EQ(Say("2026,12,21\r"), "0\r");
    EXPECT_EQ(Say("XX\r"), "1\r");
}

// An argument line follows its command's form: a name in single quotes, a
// bare decimal number, numbers with leading zeros. A line of another form is
// not read (1); one of the right form that names nothing there, or a value
// out of range, cannot be carried out (2).
TEST_F(PvxSimTest, ArgumentLinesOfAnotherFormAreRefusedWithOne) {
    struct Case {
        const char* command;
        const char* argument;
        const char* reply;
    } cases[] = {
        {"QW", "a", "1\r"},          {"QW", "r", "1\r"},
        {"QW", "'x'", "2\r"},        {"QW", "'a", "1\r"},
        {"QD", "OLD.004", "1\r"},    {"QD", "'NONE.009'", "2\r"},
        {"DD", "CHPOW.002", "1\r"},  {"DD", "'NONE.009'", "2\r"},
        {"QK", "RG58", "1\r"},       {"QK", "'NONE'", "2\r"},
        {"DK", "RG58", "1\r"},       {"QU", "'CN_PAL'", "1\r"},
        {"QU", "'CN_PAL',x", "1\r"}, {"PL", "NEW,2026,1,1,0,0,0,'d',1,22,0", "1\r"},
        {"PC", "fast", "1\r"},       {"PC", "12345", "2\r"},
        {"GR", "-5", "1\r"},         {"GR", "5 ", "1\r"},
        {"WT", "9,05,30", "1\r"},    {"WT", "25,00,00", "2\r"},
        {"WD", "26,12,21", "1\r"},   {"WD", "2026,13,01", "2\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.argument);
        EXPECT_EQ(Say(std::string(c.command) + "\r" + c.argument + "\r"), std::string("0\r") + c.reply);
    }
    // The trace selectors in quotes: one trace block of kind 10 marked last,
    // bit 6 set as its data begin with the record version.
    for (const char* selector : {"'a'", "'r'"}) {
        const std::string reply = Say(std::string("QW\r") + selector + "\r");
        ASSERT_GE(reply.size(), 7u) << selector;
        EXPECT_EQ(reply.substr(0, 7), std::string("0\r0\r#0\xCA")) << selector;
        EXPECT_EQ(reply.back(), '\r');
    }
}

TEST_F(PvxSimTest, WrongSpeedIsGarbageAndRateChangeFollowsTheAcknowledge) {
    Speed(9600);
    std::string junk = Say("\rID\r");
    EXPECT_TRUE(junk.empty()) << junk;  // nothing it could read as a command
    Speed(19200);
    EXPECT_EQ(Say("\r"), "1\r");  // the garbage line ends here, not understood
    EXPECT_EQ(Say("PC\r"), "0\r");
    EXPECT_EQ(Say("38400\r"), "0\r");  // acknowledged at the old speed
    std::string at19200 = Say("\r");
    EXPECT_EQ(at19200.find('0'), std::string::npos) << "still answers at the old speed";
    Speed(38400);
    Say("\r");
    EXPECT_EQ(Say("\r"), "0\r");
    // Its answers at the wrong speed are garbage too.
    Speed(19200);
    std::string reply = Say("\r");
    EXPECT_EQ(reply.find('\r'), std::string::npos);
}
