/*
 * Runs historyPath over a table of environment settings and compares the path it picks with the
 * expected one.
 */
#include "editor.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryPath, FollowsTheEnvironment) {
    // The three middle fields go to historyPath in this order; a null pointer stands for a
    // variable that is not set.
    struct Case {
        const char* name;
        const char* rectanglesHistory;
        const char* stateHome;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"its own variable first", "/tmp/h", "/state", "/home/u", "/tmp/h"},
        {"its own variable, relative", "h.txt", nullptr, "/home/u", "h.txt"},
        {"set to empty: no file", "", "/state", "/home/u", ""},
        {"the state folder", nullptr, "/state", "/home/u", "/state/rectangles/history"},
        {"a relative state folder is ignored", nullptr, "state", "/home/u",
         "/home/u/.local/state/rectangles/history"},
        {"an empty state folder is ignored", nullptr, "", "/home/u",
         "/home/u/.local/state/rectangles/history"},
        {"no home", nullptr, nullptr, nullptr, ""},
        {"an empty home", nullptr, nullptr, "", ""},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // tells which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(historyPath(c.rectanglesHistory, c.stateHome, c.home), c.path) << c.name;
}

}  // namespace
