/*
 * Tests the linked list of rectangles: the check for a free area, appending, removal and a failed
 * allocation. The tests that need nodes start from a null head, grow the list through addNode or
 * appendNode, and mostly compare it whole, as the text from describe.
 */
#include <gtest/gtest.h>

#include "list.h"
#include "support.h"

namespace {

struct AreaCase {
    const char* name;
    Rectangle r;
    int occupied;
};

// With no nodes, only the table's bounds can give 1. The last column is x + l - 1, so 1 + 79 - 1 =
// 79 fits and 80 does not; rows end at 24. The overflow rows fail if the sum wraps to a negative
// number that seems to fit.
TEST(IsAreaOccupied, BoundsOnAnEmptyList) {
    const AreaCase cases[] = {
        {"whole table", {1, 1, 79, 24}, 0},
        {"one past the right edge", {1, 1, 80, 5}, 1},
        {"column 0", {0, 1, 5, 5}, 1},
        {"row 0", {1, 0, 5, 5}, 1},
        {"one past the top", {1, 21, 5, 5}, 1},
        {"last column and row", {79, 24, 1, 1}, 0},
        {"x + l overflows 32 bits", {10, 1, INT32_MAX, 1}, 1},
        {"y + h overflows 32 bits", {1, 10, 1, INT32_MAX}, 1},
        {"negative x", {INT32_MIN, 1, 1, 1}, 1},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(isAreaOccupied(nullptr, c.r.x, c.r.y, c.r.l, c.r.h), c.occupied) << c.name;
    }
}

TEST(IsAreaOccupied, SharedEdgesAreFreeSharedCellsAreNot) {
    Node* head = nullptr;
    ASSERT_NE(addNode(&head, 1, 1, 5, 5), nullptr);
    // The node covers columns and rows 1 to 5, so a neighbour starting at 6 only touches it, while
    // one starting at (5,5) shares that cell.
    const AreaCase cases[] = {
        {"right neighbour", {6, 1, 5, 5}, 0},
        {"on top", {1, 6, 5, 5}, 0},
        {"one shared corner cell", {5, 5, 5, 5}, 1},
        {"inside", {2, 2, 1, 1}, 1},
        {"the same", {1, 1, 5, 5}, 1},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(isAreaOccupied(head, c.r.x, c.r.y, c.r.l, c.r.h), c.occupied) << c.name;
    }
    clearList(&head);
}

TEST(List, AppendKeepsCreationOrderAndLinksBothWays) {
    Node* head = nullptr;
    Node* first = addNode(&head, 1, 1, 1, 1);
    EXPECT_EQ(head, first);
    Node* second = addNode(&head, 2, 1, 1, 1);
    // appendNode is handed the current last node to link after.
    Node* third = appendNode(&head, second, 3, 1, 1, 1);
    EXPECT_EQ(third->prev, second);
    EXPECT_EQ(head->next->next, third);
    EXPECT_EQ(describe(head), "(1,1,1,1) (2,1,1,1) (3,1,1,1)");
    clearList(&head);
    EXPECT_EQ(head, nullptr);
}

TEST(List, RemoveHeadMiddleAndOnlyNode) {
    Node* head = nullptr;
    addNode(&head, 1, 1, 1, 1);
    Node* middle = addNode(&head, 2, 1, 1, 1);
    addNode(&head, 3, 1, 1, 1);
    removeNode(&head, middle);
    EXPECT_EQ(describe(head), "(1,1,1,1) (3,1,1,1)");
    // Removing the head must move `head` to the next node and clear that node's `prev`.
    removeNode(&head, head);
    EXPECT_EQ(describe(head), "(3,1,1,1)");
    EXPECT_EQ(head->prev, nullptr);
    removeNode(&head, nullptr);
    EXPECT_EQ(describe(head), "(3,1,1,1)");
    removeNode(&head, head);
    EXPECT_EQ(head, nullptr);
    removeNode(&head, nullptr);  // an empty list stays empty
    EXPECT_EQ(head, nullptr);
}

TEST(List, FailedAllocationLeavesTheListUnchanged) {
    Node* head = nullptr;
    addNode(&head, 1, 1, 1, 1);
    // Read after the first node is added, so only the failed add could change it.
    uint64_t revision = listRevision();
    failNextAllocation();
    EXPECT_EQ(addNode(&head, 2, 1, 1, 1), nullptr);
    EXPECT_EQ(describe(head), "(1,1,1,1)");
    EXPECT_EQ(listRevision(), revision);
    failNextAllocation();
    EXPECT_EQ(createNode(1, 1, 1, 1), nullptr);
    clearList(&head);
}

}  // namespace
