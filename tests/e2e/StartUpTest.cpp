/*
 * Compares an untouched 0.3 s run with one given a tap and a back key, expecting equally many
 * scene and set events and no url event.
 */
#include <gtest/gtest.h>

#include "RunnerProcess.h"

namespace e2e {
namespace {

TEST(StartUp, TapsAndBackKeysDuringTheStartSceneChangeNothing) {
    RunnerProcess quiet;
    ASSERT_EQ(quiet.run("0.3 quit\n"), 0);
    RunnerProcess poked;
    ASSERT_EQ(poked.run("0.1 tap 480 320\n0.2 key back\n0.3 quit\n"), 0);
    EXPECT_EQ(quiet.events("scene").size(), poked.events("scene").size());
    EXPECT_EQ(quiet.events("set").size(), poked.events("set").size());
    EXPECT_EQ(poked.events("url").size(), 0u);
}

}  // namespace
}  // namespace e2e
