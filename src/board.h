// The board: what the table operations know about the list beyond the list itself, kept
// current so that a command costs in proportion to what it changes, plus copying its output.
//
// The list stays the record of the table; the board is derived from it and holds
//  - a cell index: for every cell the rectangle covering it, and for every row the set of
//    covered columns;
//  - the drawing of the table, byte for byte as it is printed, repainted only where a
//    rectangle comes, goes or changes;
//  - the merge alerts, byte for byte as they are printed: one line per pair of rectangles
//    that are `stacked` (list.h), ordered by the list position of the pair's first and then
//    its second rectangle, each line added or removed when one of its two rectangles changes;
//  - the unsettled rectangles: those that may have lost their support since gravity last ran.
//
// Every change of a rectangle passes through one of three places: `boardAppend` for a new
// rectangle, `boardRemove` for a rectangle leaving the list, and a `boardDetach` ...
// `boardAttach` bracket around any change of a rectangle's fields.
//
// The board mirrors one list at a time, the one the table operations last worked on. When
// they are handed another list, or the list module changed a list since (`listRevision`), the
// board is rebuilt from the list given, with every rectangle unsettled.
//
// REQUIRES, as the table operations keep it: every rectangle of the list lies inside the table,
// no two overlap, and their fields change only inside a detach ... attach bracket. Single thread.
// A rebuild leaves out of the index any rectangle that breaks the first two: it is neither
// drawn nor found by its cells.
#pragma once

#include <cstdint>
#include <string_view>

#include "list.h"

/// A rectangle as the board knows it: a small index, valid while the rectangle is on the list.
/// A table holds at most one rectangle per cell, so it fits in 16 bits.
using Slot = int16_t;
/// No rectangle: an empty cell, or none found.
inline constexpr Slot NO_SLOT = -1;

/// Makes the board mirror the list at `head`, rebuilding it when it mirrors another list or the
/// list was changed behind its back; costs nothing otherwise.
void boardSync(Node* head);

/// The node of `slot`.
Node* boardNode(Slot slot);

/// The rectangle covering the cell (x, y), or NO_SLOT when the cell is empty or off the table.
Slot boardSlotAt(int64_t x, int64_t y);

/// 1 when no rectangle but `ignore` (NO_SLOT for none) covers a cell of the rectangle of width
/// l and height h with lower-left cell (x, y). REQUIRES: that rectangle lies inside the table.
int boardAreaFree(int64_t x, int64_t y, int l, int h, Slot ignore);

/// The lowest bottom row that `slot` can fall to through free rows (its own row when it rests).
int boardLowestRow(Slot slot);

/// Appends a rectangle to the list at `*head` and the board, unsettled. Returns its node, or null
/// when the node could not be made; list and board are then unchanged.
/// REQUIRES: the board mirrors this list and the rectangle fits where it is.
Node* boardAppend(Node** head, int x, int y, int l, int h);

/// Unlinks and frees the node of the detached `slot`; the slot is no longer valid.
void boardRemove(Node** head, Slot slot);

/// Takes `slot` off the board before its fields change: its cells, its drawing and its alert
/// lines. The rectangles resting on its top become unsettled.
void boardDetach(Slot slot);

/// Puts the detached `slot` back on the board with its current fields.
void boardAttach(Slot slot);

/// Marks `slot` as possibly unsupported, for the next gravity run.
void boardUnsettle(Slot slot);

/// Takes one unsettled rectangle, the lowest first; NO_SLOT when none is left.
Slot boardTakeUnsettled();

/// The drawing of the table, as printed: the grid lines from the top row down and the ruler.
std::string_view boardDrawing();

/// The merge alert lines, as printed; empty when no pair qualifies.
std::string_view boardAlerts();
