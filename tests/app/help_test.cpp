#include "frame/help.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/menus.h"
#include "app/startup.h"
#include "frame/msg.h"
#include "frame_fixture.h"

namespace {

std::vector<std::string> gOpenedUrls;
bool RecordUrl(const QUrl& url) {
    std::string s = url.isLocalFile() ? url.toLocalFile().toStdString() : url.toString().toStdString();
    if (url.isLocalFile() && url.hasFragment()) s += "#" + url.fragment().toStdString();
    gOpenedUrls.push_back(s);
    return true;
}

class HelpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        gAppPath = dir + "/";
        saved = gHlpOpenUrl;
        gHlpOpenUrl = RecordUrl;
        gOpenedUrls.clear();
    }
    void TearDown() override {
        gHlpOpenUrl = saved;
        FrameTest::TearDown();
    }
    void Page(const std::string& name) {
        std::filesystem::create_directories(dir + "/help");
        std::ofstream(dir + "/help/" + name) << "<html></html>";
    }
    bool (*saved)(const QUrl&) = nullptr;
};

TEST_F(HelpTest, TopicOfAContextIdOrItsMessage) {
    HlpShowContext(nullptr, 12431);  // no help folder at all
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Help ID 12431 not found.");
    Page("12431.html");
    HlpShowContext(nullptr, 12431);
    ASSERT_EQ(gOpenedUrls.size(), 1u);
    EXPECT_EQ(gOpenedUrls[0], dir + "/help/12431.html");
    HlpShowContext(nullptr, 12432);  // folder present, topic missing
    EXPECT_EQ(seen.size(), 2u);
    // No message stacks on an open message.
    gMsgOpen = true;
    HlpShowContext(nullptr, 12432);
    gMsgOpen = false;
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HelpTest, HelpMenuPages) {
    HlpMenu(12491);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Help ID 12491 not found.");
    Page("index.html");
    HlpMenu(12491);
    HlpMenu(12492);  // no index page: the contents
    Page("search.html");
    HlpMenu(12493);
    EXPECT_EQ(gOpenedUrls, (std::vector<std::string>{dir + "/help/index.html", dir + "/help/index.html",
                                                     dir + "/help/search.html"}));
    HlpMenu(12000);  // not a help command
    EXPECT_EQ(gOpenedUrls.size(), 3u);
    EXPECT_EQ(seen.size(), 1u);
}

// The web site is no help topic: never "Help ID 12497 not found."; a build
// without an address does not offer the item.
TEST_F(HelpTest, WebSiteWithoutAnAddressIsNotOffered) {
    if (!HlpMakerUrl().empty()) GTEST_SKIP() << "built with a web address";
    HlpMenu(12497);
    EXPECT_TRUE(gOpenedUrls.empty());
    EXPECT_TRUE(seen.empty());
    MnInit();
    ASSERT_NE(MnAction(kMnHelpSupport), nullptr);
    EXPECT_FALSE(MnAction(kMnHelpSupport)->isVisible());
}

TEST_F(HelpTest, AboutFromTheHelpMenu) {
    HlpMenu(12498);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmAbout");
    EXPECT_EQ(seen[0].title, "About Orvista");
}

}  // namespace

namespace {

// Ids without a page of their own: the shared topic of topics.txt, opened at
// its anchor; the first line covering an id wins; nothing outside the folder.
TEST_F(HelpTest, SharedTopicsOfIdRanges) {
    Page("a.html");
    Page("b.html");
    Page("12431.html");
    std::ofstream(dir + "/help/topics.txt") << "# remark\n"
                                               "12440 b.html#one\n"
                                               "12400-12499 a.html#menu\n"
                                               "12431 b.html\n"
                                               "13000-13100 ../a.html\n"
                                               "13200 /etc/passwd\n"
                                               "13300 missing.html\n"
                                               "junk line\n"
                                               "13400-x a.html\n";
    const struct {
        int32_t id;
        const char* topic;
    } kCases[] = {
        {12440, "b.html#one"}, {12441, "a.html#menu"}, {12400, "a.html#menu"}, {12499, "a.html#menu"},
        {12431, "12431.html"},  // a page of its own comes first
        {12500, ""}, {13050, ""}, {13200, ""}, {13300, ""}, {13400, ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(HlpTopicIn(dir + "/help", c.id), c.topic) << c.id;

    HlpShowContext(nullptr, 12441);
    ASSERT_EQ(gOpenedUrls.size(), 1u);
    EXPECT_EQ(gOpenedUrls[0], dir + "/help/a.html#menu");
    EXPECT_TRUE(seen.empty());
    HlpShowContext(nullptr, 13050);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Help ID 13050 not found.");
}

}  // namespace
