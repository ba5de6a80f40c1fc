// The table operations: placing a rectangle, moving it sideways, letting every rectangle fall,
// merging two stacked rectangles, announcing the pairs that could be merged and drawing the
// table. Each command operation prints exactly one outcome line; all output goes through the
// output buffer. The operations change the list only through the board, which keeps the cell
// index and the rendered drawing and alerts current (board.h).
#pragma once

#include <cstdint>

#include "list.h"

/// Places the rectangle (x, y, l, h) where given, without letting it fall. Prints the success
/// line, or the occupied-or-boundaries error when it leaves the table or overlaps another (or
/// its size is not positive), or the out-of-memory error when no node could be made; a refused
/// create leaves the table as it was.
void createRectangle(Node** head, int x, int y, int l, int h);

/// Moves the rectangle covering the cell (x, y) by p columns (negative p moves left), testing
/// only the destination. Prints the success line or the error that refused it.
void moveSide(Node* head, int x, int y, int64_t p);

/// Lets every rectangle fall straight down until it rests on the floor or another rectangle.
/// Prints nothing. The result is the resting state that passes in list order reach.
void applyGravity(Node* head);

/// 1 when `a` and `b` have the same left column and width and one sits directly on the other.
int mergePossivel(const Node* a, const Node* b);

/// Grows `a` to cover `a` and `b`: its bottom row becomes the lower of the two and its height the
/// sum. `b` is not changed.
void mergeRetangulos(Node* a, Node* b);

/// Merges the rectangles covering the cells (x1, y1) and (x2, y2): the first survives in its
/// place in the list and the second is freed. Prints the success line or the merge error.
void mergeCommand(Node** head, int x1, int y1, int x2, int y2);

/// Prints one alert line per pair that could be merged, in list order of the pair's first and
/// then its second rectangle.
void alertaSobreposicao(Node* head);

/// Prints the whole table: 26 grid lines, rows 25 down to 0, and three ruler lines.
void printRectangle(Node* head);
