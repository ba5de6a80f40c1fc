// The rectangle list: every rectangle on the table is one heap node of a doubly linked
// list kept in creation order. This module owns the node record, the table's size and
// geometry, making, appending and freeing nodes, and the test whether a new rectangle
// may be placed. It prints nothing and knows nothing of the table operations.
#pragma once

#include <cstdint>

/// Columns of the drawn table (0 to 79); rectangles cover columns 1 to 79.
inline constexpr int TABLE_WIDTH = 80;
/// Rows of the table (0 to 24 below the top line 25); rectangles cover rows 1 to 24.
inline constexpr int TABLE_HEIGHT = 25;

/// A rectangle covering columns [x, x+l) and rows [y, y+h); rows count upward, row 1 is the floor.
struct Rectangle {
    int32_t x;  ///< leftmost column covered
    int32_t y;  ///< lowest row covered
    int32_t l;  ///< width in columns
    int32_t h;  ///< height in rows
};

/// One element of the list; each node is its own heap allocation owned by the list.
struct Node {
    Rectangle rect;  ///< the rectangle, held by value
    Node* next;      ///< following node, null at the tail
    Node* prev;      ///< preceding node, null at the head
};

/// 1 when a rectangle of these values lies inside the table: x > 0, y > 0, x + l <= 80 and
/// y + h <= 25, the sums taken as exact values.
int insideTable(int64_t x, int64_t y, int64_t l, int64_t h);

/// 1 when `r` covers the cell (px, py) (half-open ranges).
inline int contains(const Rectangle& r, int64_t px, int64_t py) {
    return px >= r.x && px < int64_t{r.x} + r.l && py >= r.y && py < int64_t{r.y} + r.h;
}

/// 1 when a rectangle of width l and height h, placed with its lower-left cell at (ax, ay),
/// shares at least one cell with `b`; sharing an edge is no overlap.
inline int overlaps(int64_t ax, int64_t ay, int64_t l, int64_t h, const Rectangle& b) {
    return ax < int64_t{b.x} + b.l && ax + l > b.x && ay < int64_t{b.y} + b.h && ay + h > b.y;
}

/// 1 when `a` and `b` could be merged into one: the same left column and width, and one sits
/// directly on the other (its bottom row is the row just above the other's top).
inline int stacked(const Rectangle& a, const Rectangle& b) {
    return a.x == b.x && a.l == b.l &&
           (int64_t{a.y} == int64_t{b.y} + b.h || int64_t{b.y} == int64_t{a.y} + a.h);
}

/// Returns a new node holding the four values with null links, or null when the allocation
/// fails. The caller owns it until it is linked into a list.
Node* createNode(int x, int y, int l, int h);

/// Appends a new node after `tail`, which must be the last node of the list at `*head` (null
/// when the list is empty). Returns the node, or null when it could not be made; the list is
/// then unchanged.
Node* appendNode(Node** head, Node* tail, int x, int y, int l, int h);

/// Appends a new node at the end of the list at `*head`, finding the tail by following `next`.
/// Returns the node, or null when it could not be made; the list is then unchanged.
Node* addNode(Node** head, int x, int y, int l, int h);

/// Unlinks `node` from the list at `*head` and frees it. Does nothing when the list is empty or
/// `node` is null. REQUIRES: `node` belongs to this list.
void removeNode(Node** head, Node* node);

/// Removes and frees every node; `*head` is null afterwards.
void clearList(Node** head);

/// 1 when a rectangle with these values may not be placed: it leaves the table, or it overlaps a
/// rectangle of the list (one walk from `head`). 0 when it may. REQUIRES: l > 0 and h > 0.
int isAreaOccupied(Node* head, int x, int y, int l, int h);

/// A count of the changes made to any list through this module (appends and removals). Whoever
/// keeps derived state of a list compares it to learn whether the list was changed behind it.
uint64_t listRevision();
