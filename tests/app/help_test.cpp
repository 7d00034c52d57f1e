#include "app/help.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/msg.h"
#include "app/startup.h"
#include "frame_fixture.h"

namespace {

std::vector<std::string> gOpenedUrls;
bool RecordUrl(const QUrl& url) {
    gOpenedUrls.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : url.toString().toStdString());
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

TEST_F(HelpTest, WebSiteWithoutAnAddressOnlySaysSo) {
    if (!HlpMakerUrl().empty()) GTEST_SKIP() << "built with a web address";
    HlpMenu(12497);
    EXPECT_TRUE(gOpenedUrls.empty());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmMsg");
}

TEST_F(HelpTest, AboutFromTheHelpMenu) {
    HlpMenu(12498);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmAbout");
    EXPECT_EQ(seen[0].title, "About Orvista");
}

}  // namespace
