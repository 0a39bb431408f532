/*
 * Feeds configuration text to parseConfig and checks the offline flag it returns, while a fixture
 * collects the text of each "config.badLine" log record. A test can thus check both what was read
 * and which lines were refused, with the reason. A missing file counts as an empty one: offline
 * stays false and nothing is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/desktop/ConfigFile.h"

namespace desktop {
namespace {

class ConfigFileTest : public ::testing::Test {
  protected:
    ConfigFileTest() {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const engine::LogRecord& record) {
            if (record.code == "config.badLine") {
                badLines.push_back(record.text);
            }
        });
    }
    // The sink's lambda holds this fixture's pointer, so it has to be removed before badLines is
    // destroyed.
    ~ConfigFileTest() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }

    std::vector<std::string> badLines;

  private:
    int sink_ = 0;
};

TEST_F(ConfigFileTest, OfflineLineWithCommentsAndSpaces) {
    struct Case {
        const char* text;
        bool offline;
    };
    // When offline is given twice, the later line wins.
    const Case cases[] = {
        {"offline = true\n", true},
        {"# no network for the little one\n  offline=true   # since May\n", true},
        {"offline = true\noffline = false\n", false},
        {"", false},
        {"\n\n# offline = true\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseConfig(c.text, "f.conf").offline, c.offline) << c.text;
    }
    EXPECT_TRUE(badLines.empty());
}

TEST_F(ConfigFileTest, LinesItCannotReadAreSkippedAndNamed) {
    const ConfigSettings settings =
        parseConfig("offline = yes please\nvolume = 3\njust words\noffline = true\n", "f.conf");
    EXPECT_TRUE(settings.offline);
    EXPECT_EQ(badLines, (std::vector<std::string>{
                            "f.conf:1: offline is true or false, not 'yes please'; the line is "
                            "skipped",
                            "f.conf:2: unknown setting 'volume'; the line is skipped",
                            "f.conf:3: no '=' in it; the line is skipped"}));
}

TEST_F(ConfigFileTest, AMissingFileIsNoError) {
    EXPECT_FALSE(readConfigFile("/nonexistent/frostaville.conf").offline);
    EXPECT_TRUE(badLines.empty());
}

}  // namespace
}  // namespace desktop
