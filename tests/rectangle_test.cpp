/*
 * Checks the table operations directly, without the command loop: creating, moving, falling,
 * merging, alerting and drawing. Most tests use the TableTest fixture, building a list, running an
 * operation, then comparing the message from take() and the list from describe(). Operations do
 * not settle the table themselves, so tests that need falling call applyGravity. The last groups
 * change the list with addNode and removeNode, or use two lists in turn, to check that later
 * operations still follow the list they are given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support.h"

namespace {

const char CREATED[] = "Success: Rectangle created successfully.\n";
const char OCCUPIED[] =
    "Error: The specified area is already occupied or exceeds table boundaries.\n";
const char MOVED[] = "Success: Rectangle moved successfully.\n";
const char NOT_FOUND[] =
    "Error: No rectangle found with the specified coordinates or cannot be moved.\n";
const char BOUNDARIES[] = "Error: Rectangle cannot be moved due to table boundaries.\n";
const char OVERLAP[] = "Error: Rectangle cannot be moved due to overlap with another rectangle.\n";
const char MERGED[] = "Success: Rectangles merged successfully.\n";
const char CANNOT_MERGE[] = "Error: Cannot merge the specified rectangles.\n";

// The order of the two corners matters: the alerts name the rectangle that stands earlier in the
// list first.
std::string alert(int ax, int ay, int bx, int by) {
    char line[100];
    std::snprintf(line, sizeof line,
                  "Alerta: Os retângulos em (%d, %d) e (%d, %d) podem ser unidos.\n", ax, ay, bx,
                  by);
    return line;
}

using Create = TableTest;

TEST_F(Create, StoresWhereGivenWithoutFalling) {
    createRectangle(&head, 10, 10, 5, 5);
    EXPECT_EQ(take(), CREATED);
    EXPECT_EQ(describe(head), "(10,10,5,5)");
}

TEST_F(Create, RefusesAnOccupiedAreaAndTheEdges) {
    build({{1, 1, 5, 5}});
    // Taken, the edges, and sizes that are not positive (which the command loop never passes).
    for (Rectangle r :
         {Rectangle{1, 1, 5, 5}, Rectangle{5, 5, 5, 5}, Rectangle{75, 1, 6, 1},
          Rectangle{1, 1, INT32_MAX, 1}, Rectangle{1, 24, 1, 2}, Rectangle{10, 1, 0, 1},
          Rectangle{10, 1, 1, 0}, Rectangle{10, 3, -2, 2}, Rectangle{10, 3, 2, -2}}) {
        createRectangle(&head, r.x, r.y, r.l, r.h);
        EXPECT_EQ(take(), OCCUPIED) << r.x << "," << r.y << "," << r.l << "," << r.h;
    }
    EXPECT_EQ(describe(head), "(1,1,5,5)");
}

TEST_F(Create, FailedAllocationIsReportedAndChangesNothing) {
    build({{1, 1, 5, 5}});
    failNextAllocation();
    createRectangle(&head, 10, 1, 5, 5);
    EXPECT_EQ(take(), "Error: Not enough memory to create the rectangle.\n");
    EXPECT_EQ(describe(head), "(1,1,5,5)");
    printRectangle(head);
    // A drawn row takes 4+80+1=85 characters and row 25 comes first, so row 1 starts at 24*85=2040
    // and its column 10 lies at 2054. From there to the end of the drawing no 'x' may appear; the
    // rectangle already present ends at column 5.
    EXPECT_EQ(take().find('x', 4 + 10 + (25 - 1) * 85), std::string::npos)
        << "nothing may be drawn where the refused rectangle would be";
    // Trying the same area again shows that the failed attempt did not leave it marked as
    // occupied.
    createRectangle(&head, 10, 1, 5, 5);
    EXPECT_EQ(take(), CREATED);
}

using Move = TableTest;

TEST_F(Move, OutcomesOfEachRule) {
    struct Case {
        const char* name;
        int x, y;
        int64_t p;
        const char* message;
        const char* after;
    };
    // Only the destination counts, so a rectangle may pass over another: 1+14=15 clears the one on
    // columns 10 to 14, while 1+7=8 covers columns 8 to 12 and collides. Ending on column 9 beside
    // column 10 is allowed. At the right edge 10+65+5=80 fits and 10+66+5=81 does not. A zero
    // distance succeeds because a rectangle is not compared with itself.
    const Case cases[] = {
        {"from any cell", 3, 3, 2, MOVED, "(3,1,5,5) (10,1,5,5)"},
        {"jumps over the other", 1, 1, 14, MOVED, "(15,1,5,5) (10,1,5,5)"},
        {"destination overlaps", 1, 1, 7, OVERLAP, "(1,1,5,5) (10,1,5,5)"},
        {"touching is no overlap", 1, 1, 4, MOVED, "(5,1,5,5) (10,1,5,5)"},
        {"left edge", 1, 1, -1, BOUNDARIES, "(1,1,5,5) (10,1,5,5)"},
        {"right edge", 10, 1, 66, BOUNDARIES, "(1,1,5,5) (10,1,5,5)"},
        {"to the last column", 10, 1, 65, MOVED, "(1,1,5,5) (75,1,5,5)"},
        {"negated lowest 32-bit distance", 10, 1, 2147483648, BOUNDARIES, "(1,1,5,5) (10,1,5,5)"},
        {"far left", 10, 1, -2147483648LL - 100, BOUNDARIES, "(1,1,5,5) (10,1,5,5)"},
        {"empty cell", 7, 1, 1, NOT_FOUND, "(1,1,5,5) (10,1,5,5)"},
        {"cell off the table", -5, 1, 1, NOT_FOUND, "(1,1,5,5) (10,1,5,5)"},
        {"zero distance", 1, 1, 0, MOVED, "(1,1,5,5) (10,1,5,5)"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh list, since a successful move would change the start of
        // the next.
        clearList(&head);
        build({{1, 1, 5, 5}, {10, 1, 5, 5}});
        moveSide(head, c.x, c.y, c.p);
        EXPECT_EQ(take(), c.message) << c.name;
        EXPECT_EQ(describe(head), c.after) << c.name;
    }
}

// Whatever rested anywhere on the mover's top row is released, up to the top row of the table.
TEST_F(Move, WhatRestedOnTheMovedRectangleFalls) {
    struct Case {
        const char* name;
        Rectangle support;
        Rectangle resting;
        const char* after;
    };
    // The mover leaves columns 10 to 14. The rectangle at 8, three wide, rests on column 10 alone
    // and the one at 14 on column 14 alone, so both ends of the vacated span are covered. A
    // support 23 high fills rows 1 to 23, which leaves row 24, the highest usable one, for what
    // rests on it.
    const Case cases[] = {
        {"in the middle", {10, 1, 5, 2}, {12, 3, 2, 2}, "(30,1,5,2) (12,1,2,2)"},
        {"on the first column only", {10, 1, 5, 2}, {8, 3, 3, 1}, "(30,1,5,2) (8,1,3,1)"},
        {"on the last column only", {10, 1, 5, 2}, {14, 3, 3, 1}, "(30,1,5,2) (14,1,3,1)"},
        {"a support reaching row 23, resting in row 24",
         {10, 1, 5, 23},
         {14, 24, 1, 1},
         "(30,1,5,23) (14,1,1,1)"},
    };
    for (const Case& c : cases) {
        clearList(&head);
        build({c.support, c.resting});
        moveSide(head, 10, 1, 20);
        EXPECT_EQ(take(), MOVED) << c.name;
        // moveSide leaves what it uncovers hanging; the fall happens here.
        applyGravity(head);
        EXPECT_EQ(describe(head), c.after) << c.name;
    }
}

using Gravity = TableTest;

TEST_F(Gravity, PassesInListOrderPutTheFirstCreatedOnTop) {
    // Nothing falls during the build, so all three are still in the air when applyGravity runs.
    // None can pass through another, so the lowest lands on row 1, the middle on 3 and the first
    // created on 5.
    build({{10, 20, 5, 2}, {10, 15, 5, 2}, {10, 10, 5, 2}}, /*fall=*/false);
    applyGravity(head);
    EXPECT_EQ(describe(head), "(10,5,5,2) (10,3,5,2) (10,1,5,2)");
    alertaSobreposicao(head);
    EXPECT_EQ(take(), alert(10, 5, 10, 3) + alert(10, 3, 10, 1));
}

TEST_F(Gravity, RestsOnTheHighestTopSharingAColumn) {
    // The third rectangle covers columns 3 to 7. It meets the first on column 3, whose next free
    // row is 5, and the second on columns 6 and 7, whose next free row is 2; the higher one stops
    // it.
    build({{1, 1, 3, 4}, {6, 1, 3, 1}, {3, 20, 5, 2}, {20, 7, 2, 2}, {20, 12, 2, 3}}, false);
    applyGravity(head);
    EXPECT_EQ(describe(head), "(1,1,3,4) (6,1,3,1) (3,5,5,2) (20,1,2,2) (20,3,2,3)");
}

using Merge = TableTest;

TEST_F(Merge, SurvivorIsTheFirstCellsRectangle) {
    // Here build() lets each rectangle fall before adding the next. The first reaches row 1 and
    // the second, though given a lower row, lands on top of it at 1+3=4.
    build({{10, 10, 5, 3}, {10, 8, 5, 2}});
    EXPECT_EQ(describe(head), "(10,1,5,3) (10,4,5,2)");
    alertaSobreposicao(head);
    EXPECT_EQ(take(), alert(10, 1, 10, 4));

    // The cell named first belongs to the second node, so that node stays, taking the lower row 1
    // and the joined height 2+3=5.
    mergeCommand(&head, 10, 4, 10, 1);
    EXPECT_EQ(take(), MERGED);
    EXPECT_EQ(describe(head), "(10,1,5,5)");
}

TEST_F(Merge, LaterNodeSurvivesInItsOwnPlace) {
    build({{10, 1, 5, 2}, {10, 3, 5, 2}, {20, 1, 5, 2}});
    moveSide(head, 10, 3, 10);
    EXPECT_EQ(take(), MOVED);
    applyGravity(head);
    EXPECT_EQ(describe(head), "(10,1,5,2) (20,3,5,2) (20,1,5,2)");
    alertaSobreposicao(head);
    EXPECT_EQ(take(), alert(20, 3, 20, 1));
    // The survivor is the last node and the removed one stands before it; the survivor keeps its
    // place in the list and its row, and only grows to height 4.
    mergeCommand(&head, 20, 1, 20, 3);
    EXPECT_EQ(take(), MERGED);
    EXPECT_EQ(describe(head), "(10,1,5,2) (20,1,5,4)");
}

TEST_F(Merge, RefusesWhatIsNotStackedAlike) {
    build({{1, 1, 5, 2}, {2, 3, 5, 2}, {30, 1, 2, 2}, {32, 1, 2, 2}});
    const int cells[][4] = {
        {1, 1, 2, 3},    // different left column
        {30, 1, 32, 1},  // side by side
        {1, 1, 1, 2},    // the same rectangle twice
        {1, 1, 9, 9},    // an empty cell
    };
    for (const auto& c : cells) {
        mergeCommand(&head, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(take(), CANNOT_MERGE) << c[0] << "," << c[1] << " + " << c[2] << "," << c[3];
    }
    alertaSobreposicao(head);
    EXPECT_EQ(take(), "");
}

TEST_F(Merge, AlertsNameEachStackedPairLowerFirst) {
    // The lower rectangle is named first here because it was created first. The outer two match in
    // column and width but do not touch, so they raise no alert.
    build({{10, 1, 5, 2}, {10, 3, 5, 2}, {10, 5, 5, 2}});
    alertaSobreposicao(head);
    EXPECT_EQ(take(), alert(10, 1, 10, 3) + alert(10, 3, 10, 5));
}

using Drawing = TableTest;

TEST_F(Drawing, WholeTableWithRuler) {
    build({{10, 1, 5, 3}, {30, 1, 4, 1}, {50, 1, 2, 4}});
    printRectangle(head);
    std::string expected;
    // std::to_string adds no leading zero, so the loop stops at row 10 and the rows from 09 down
    // are spelled out.
    for (int row = 25; row >= 10; --row) {
        expected += std::to_string(row) + " |" + std::string(80, ' ') + "\n";
    }
    expected +=
        "09 |                                                                                \n"
        "08 |                                                                                \n"
        "07 |                                                                                \n"
        "06 |                                                                                \n"
        "05 |                                                                                \n"
        "04 |                                                  xx                            \n"
        "03 |          xxxxx                                   xx                            \n"
        "02 |          xooox                                   xx                            \n"
        "01 |          xxxxx               xxxx                xx                            \n"
        "00 |                                                                                \n"
        "   *---------------------------------------------------------------------------------\n"
        "    0         1         2         3         4         5         6         7         8\n"
        "    012345678901234567890123456789012345678901234567890123456789012345678901234567890\n";
    EXPECT_EQ(take(), expected);
}

TEST(BoardSync, FollowsAListChangedBehindItsBack) {
    std::string printed;
    redirectOut(&printed);
    Node* head = nullptr;
    createRectangle(&head, 1, 1, 5, 5);
    createRectangle(&head, 10, 1, 5, 5);
    // One node goes and one comes, so the list still has two nodes and its length alone would not
    // reveal the change.
    removeNode(&head, head);     // not through the table operations
    addNode(&head, 1, 1, 3, 3);  // nor this
    moveSide(head, 2, 2, 20);
    // The new node stands after the one created second, which is why describe() lists the
    // rectangle moved to column 40 first.
    moveSide(head, 11, 1, 30);
    applyGravity(head);
    EXPECT_EQ(describe(head), "(40,1,5,5) (21,1,3,3)");
    // The output is flushed before it is compared, and the redirection ends before `printed` goes
    // out of scope.
    flushOut();
    EXPECT_EQ(printed, std::string(CREATED) + CREATED + MOVED + MOVED);
    clearList(&head);
    redirectOut(nullptr);
}

// Two tables alive at once, used in turn: each operation works on the list it is handed.
TEST(BoardSync, TwoListsUsedInTurnStayApart) {
    std::string printed;
    redirectOut(&printed);
    Node* first = nullptr;
    Node* second = nullptr;
    createRectangle(&first, 1, 1, 5, 5);
    // The same area is free in the second list although the first list occupies it.
    createRectangle(&second, 1, 1, 5, 5);
    createRectangle(&first, 10, 1, 5, 5);
    createRectangle(&second, 20, 4, 3, 3);
    moveSide(first, 10, 1, 5);
    applyGravity(second);
    // The first list now holds columns 1 to 5 and 15 to 19, which are not stacked, so the merge is
    // refused.
    mergeCommand(&first, 1, 1, 15, 1);
    flushOut();
    EXPECT_EQ(printed, std::string(CREATED) + CREATED + CREATED + CREATED + MOVED + CANNOT_MERGE);
    EXPECT_EQ(describe(first), "(1,1,5,5) (15,1,5,5)");
    EXPECT_EQ(describe(second), "(1,1,5,5) (20,1,3,3)");
    clearList(&first);
    clearList(&second);
    redirectOut(nullptr);
}

using Board = TableTest;

TEST_F(Board, RebuiltAlertsKeepListOrder) {
    // Listed top first, then a pair listed bottom first, then one more to remove behind the
    // board's back, which makes it rebuild everything from the list.
    build({{10, 20, 5, 2}, {10, 15, 5, 2}, {10, 10, 5, 2}}, /*fall=*/false);
    applyGravity(head);
    build({{30, 1, 2, 2}, {30, 9, 2, 2}, {60, 1, 1, 1}});
    // Walks to the node for 60,1, the last one added.
    Node* last = head;
    while (last->next != nullptr)
        last = last->next;
    removeNode(&head, last);
    alertaSobreposicao(head);
    EXPECT_EQ(take(), alert(10, 5, 10, 3) + alert(10, 3, 10, 1) + alert(30, 1, 30, 3));
}

TEST_F(Board, RebuildLeavesOutRectanglesTheOperationsCouldNotHaveMade) {
    build({{10, 1, 5, 2}});
    addNode(&head, -3, 0, 200, 50);  // off the table
    addNode(&head, 12, 2, 2, 2);     // overlaps the first
    addNode(&head, 30, 1, 1, 1);
    printRectangle(head);
    std::string drawing = take();
    // The 5 by 2 rectangle has no interior, so all its 10 cells are 'x', and the single cell adds
    // one. Drawing the overlapping rectangle would add two more on row 3.
    EXPECT_EQ(std::count(drawing.begin(), drawing.end(), 'x'), 10 + 1);
    // A rectangle listed after the ones left out can still be found and moved.
    moveSide(head, 30, 1, 1);
    EXPECT_EQ(take(), MOVED);
}

}  // namespace
