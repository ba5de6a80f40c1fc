#include "board.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Columns of one row, as a bit set ------------------------------------------------------

struct Columns {
    uint64_t low;   // columns 0 to 63
    uint64_t high;  // columns 64 to 127
};

static_assert(TABLE_WIDTH <= 128, "a row's columns must fit in two words");

// The columns [0, n), for 0 <= n <= 128.
Columns columnsBelow(int n) {
    if (n >= 64) {
        int rest = n - 64;
        return {~uint64_t{0}, rest >= 64 ? ~uint64_t{0} : (uint64_t{1} << rest) - 1};
    }
    return {(uint64_t{1} << n) - 1, 0};
}

// The columns [x, x + l). REQUIRES: 0 <= x and x + l <= TABLE_WIDTH.
Columns span(int x, int l) {
    Columns upper = columnsBelow(x + l);
    Columns lower = columnsBelow(x);
    return {upper.low & ~lower.low, upper.high & ~lower.high};
}

bool meet(Columns a, Columns b) {
    return ((a.low & b.low) | (a.high & b.high)) != 0;
}

// ---- The drawing, as printed ---------------------------------------------------------------

// Each grid line is a row's label ("%02d |"), one character per column and a newline; the ruler
// lines reach one column further, past their prefixes.
constexpr std::string_view LABEL_END = " |";
constexpr std::string_view RULER_CORNER = "   *";
constexpr std::string_view RULER_TENS = "    0";
constexpr std::string_view RULER_UNITS = "    ";
constexpr int GRID_LINES = TABLE_HEIGHT + 1;  // rows TABLE_HEIGHT down to 0
constexpr int LABEL_SIZE = 2 + static_cast<int>(LABEL_END.size());
constexpr int LINE_SIZE = LABEL_SIZE + TABLE_WIDTH + 1;
constexpr int RULER_LINE_SIZE = static_cast<int>(RULER_CORNER.size()) + TABLE_WIDTH + 2;
constexpr int DRAWING_SIZE = GRID_LINES * LINE_SIZE + 3 * RULER_LINE_SIZE;

static_assert(RULER_UNITS.size() == RULER_CORNER.size() &&
                  RULER_TENS.size() == RULER_UNITS.size() + 1,
              "the ruler's digits stand under their columns");

static_assert(TABLE_HEIGHT <= 99 && TABLE_WIDTH <= 99, "labels and ruler have two digits");

// Offset in the drawing of the cell (column, row).
int cellOffset(int column, int row) {
    return (TABLE_HEIGHT - row) * LINE_SIZE + LABEL_SIZE + column;
}

char* put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

void drawEmptyTable(char* out) {
    for (int row = TABLE_HEIGHT; row >= 0; --row) {
        *out++ = static_cast<char>('0' + row / 10);
        *out++ = static_cast<char>('0' + row % 10);
        out = put(out, LABEL_END);
        out = std::fill_n(out, TABLE_WIDTH, ' ');
        *out++ = '\n';
    }
    out = put(out, RULER_CORNER);
    out = std::fill_n(out, TABLE_WIDTH + 1, '-');
    *out++ = '\n';
    out = put(out, RULER_TENS);
    for (int tens = 1; tens * 10 <= TABLE_WIDTH; ++tens) {
        out = std::fill_n(out, 9, ' ');
        *out++ = static_cast<char>('0' + tens);
    }
    *out++ = '\n';
    out = put(out, RULER_UNITS);
    for (int column = 0; column <= TABLE_WIDTH; ++column)
        *out++ = static_cast<char>('0' + column % 10);
    *out++ = '\n';
}

// ---- The board's state ---------------------------------------------------------------------

struct SlotInfo {
    Node* node;    // null while the slot is free
    uint64_t seq;  // position in list order: larger is later
    bool queued;   // waiting in `unsettled`
};

// A mergeable pair by the list positions of its two rectangles, the earlier first.
struct PairKey {
    uint64_t first;
    uint64_t second;
    bool operator<(const PairKey& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool operator==(const PairKey& other) const = default;
};

struct Board {
    Node* head = nullptr;  // the list mirrored
    Node* tail = nullptr;
    uint64_t revision = ~uint64_t{0};  // listRevision() when last in step; never at start
    uint64_t nextSeq = 0;
    std::vector<SlotInfo> slots;
    std::vector<Slot> freeSlots;
    Slot cells[TABLE_HEIGHT][TABLE_WIDTH];  // NO_SLOT where empty
    Columns rows[TABLE_HEIGHT];
    char drawing[DRAWING_SIZE];
    std::vector<PairKey> pairs;      // sorted; line i of `alerts` belongs to pairs[i]
    std::vector<uint8_t> lineSizes;  // byte length of each alert line
    std::string alerts;
    std::vector<Slot> unsettled[TABLE_HEIGHT];  // by bottom row when queued
    int lowestUnsettled = TABLE_HEIGHT;
};

Board board;

const Rectangle& rectOf(Slot slot) {
    return board.slots[static_cast<size_t>(slot)].node->rect;
}
SlotInfo& info(Slot slot) {
    return board.slots[static_cast<size_t>(slot)];
}

// ---- Alert lines ---------------------------------------------------------------------------

// An alert line: "Alerta: Os retângulos em (ax, ay) e (bx, by) podem ser unidos.\n".
constexpr std::string_view ALERT_START = "Alerta: Os retângulos em (";
constexpr std::string_view ALERT_COMMA = ", ";
constexpr std::string_view ALERT_BETWEEN = ") e (";
constexpr std::string_view ALERT_END = ") podem ser unidos.\n";
constexpr size_t MOST_DIGITS = 11;  // "-2147483648"
constexpr size_t LONGEST_ALERT_LINE = ALERT_START.size() + 2 * ALERT_COMMA.size() +
                                      ALERT_BETWEEN.size() + ALERT_END.size() + 4 * MOST_DIGITS;
// With the coordinates of the table, which have two digits at most.
constexpr size_t LONGEST_TABLE_ALERT_LINE = LONGEST_ALERT_LINE - 4 * (MOST_DIGITS - 2);

static_assert(LONGEST_ALERT_LINE <= UINT8_MAX, "an alert line's length fits its record");

char* putInt(char* out, int value) {
    return std::to_chars(out, out + MOST_DIGITS, value).ptr;
}

// Where the alert line of pairs[index] begins in `alerts`.
size_t lineOffset(size_t index) {
    size_t offset = 0;
    for (size_t i = 0; i < index; ++i)
        offset += board.lineSizes[i];
    return offset;
}

void insertPair(Slot a, Slot b) {
    if (info(b).seq < info(a).seq) std::swap(a, b);
    const Rectangle& ra = rectOf(a);
    const Rectangle& rb = rectOf(b);
    char line[LONGEST_ALERT_LINE];
    char* end = put(line, ALERT_START);
    end = putInt(end, ra.x);
    end = put(end, ALERT_COMMA);
    end = putInt(end, ra.y);
    end = put(end, ALERT_BETWEEN);
    end = putInt(end, rb.x);
    end = put(end, ALERT_COMMA);
    end = putInt(end, rb.y);
    end = put(end, ALERT_END);

    PairKey key{info(a).seq, info(b).seq};
    auto at = std::lower_bound(board.pairs.begin(), board.pairs.end(), key);
    size_t index = static_cast<size_t>(at - board.pairs.begin());
    board.alerts.insert(lineOffset(index), line, static_cast<size_t>(end - line));
    board.pairs.insert(at, key);
    board.lineSizes.insert(board.lineSizes.begin() + static_cast<std::ptrdiff_t>(index),
                           static_cast<uint8_t>(end - line));
}

void erasePair(Slot a, Slot b) {
    PairKey key{std::min(info(a).seq, info(b).seq), std::max(info(a).seq, info(b).seq)};
    auto at = std::lower_bound(board.pairs.begin(), board.pairs.end(), key);
    if (at == board.pairs.end() || !(*at == key)) return;
    size_t index = static_cast<size_t>(at - board.pairs.begin());
    board.alerts.erase(lineOffset(index), board.lineSizes[index]);
    board.pairs.erase(at);
    board.lineSizes.erase(board.lineSizes.begin() + static_cast<std::ptrdiff_t>(index));
}

// The rectangles stacked with `slot`. Only two can: the one covering the
// cell just above its top-left cell and the one covering the cell just below its bottom-left
// cell, since a partner shares the left column and touches the top or the bottom. Fills
// `partners` and returns how many.
int mergePartners(Slot slot, Slot partners[2]) {
    const Rectangle& r = rectOf(slot);
    int count = 0;
    for (Slot other : {boardSlotAt(r.x, int64_t{r.y} + r.h), boardSlotAt(r.x, int64_t{r.y} - 1)}) {
        if (other != NO_SLOT && stacked(r, rectOf(other)) != 0) {
            partners[count++] = other;
        }
    }
    return count;
}

// ---- Cells ---------------------------------------------------------------------------------

// Writes `slot` into the cell index, the row sets and the drawing, or clears it from them.
void paint(Slot slot, bool present) {
    const Rectangle& r = rectOf(slot);
    Columns columns = span(r.x, r.l);
    Slot mark = present ? slot : NO_SLOT;
    for (int row = r.y; row < r.y + r.h; ++row) {
        std::fill_n(&board.cells[row][r.x], r.l, mark);
        Columns& occupied = board.rows[row];
        if (present) {
            occupied = {occupied.low | columns.low, occupied.high | columns.high};
        } else {
            occupied = {occupied.low & ~columns.low, occupied.high & ~columns.high};
        }
        char* line = board.drawing + cellOffset(r.x, row);
        if (!present) {
            std::memset(line, ' ', static_cast<size_t>(r.l));
        } else if (row == r.y || row == r.y + r.h - 1 || r.l <= 2) {
            std::memset(line, 'x', static_cast<size_t>(r.l));
        } else {
            line[0] = 'x';
            std::memset(line + 1, 'o', static_cast<size_t>(r.l - 2));
            line[r.l - 1] = 'x';
        }
    }
}

Slot takeFreeSlot(Node* node) {
    Slot slot;
    if (board.freeSlots.empty()) {
        slot = static_cast<Slot>(board.slots.size());
        board.slots.push_back({});
    } else {
        slot = board.freeSlots.back();
        board.freeSlots.pop_back();
    }
    info(slot) = {node, board.nextSeq++, false};
    return slot;
}

void inStep(Node* head) {
    board.head = head;
    board.revision = listRevision();
}

// The most rectangles a table holds, one per cell; with room for that many reserved, the board
// allocates nothing more while it follows the command loop.
constexpr size_t MOST_RECTANGLES = size_t{TABLE_WIDTH - 1} * (TABLE_HEIGHT - 1);

void reserveRoom() {
    board.slots.reserve(MOST_RECTANGLES);
    board.freeSlots.reserve(MOST_RECTANGLES);
    board.pairs.reserve(MOST_RECTANGLES);  // each rectangle pairs with the one on top of it
    board.lineSizes.reserve(MOST_RECTANGLES);
    board.alerts.reserve(MOST_RECTANGLES * LONGEST_TABLE_ALERT_LINE);
    for (auto& bucket : board.unsettled)
        bucket.reserve(MOST_RECTANGLES);
}

void rebuild(Node* head) {
    reserveRoom();
    board.slots.clear();
    board.freeSlots.clear();
    board.nextSeq = 0;
    for (auto& row : board.cells)
        std::fill(std::begin(row), std::end(row), NO_SLOT);
    std::fill(std::begin(board.rows), std::end(board.rows), Columns{0, 0});
    drawEmptyTable(board.drawing);
    board.pairs.clear();
    board.lineSizes.clear();
    board.alerts.clear();
    for (auto& bucket : board.unsettled)
        bucket.clear();
    board.lowestUnsettled = TABLE_HEIGHT;

    board.tail = nullptr;
    for (Node* node = head; node != nullptr; node = node->next) {
        board.tail = node;
        // A rectangle the operations could not have made has no place in the index.
        const Rectangle& r = node->rect;
        if (r.l <= 0 || r.h <= 0 || !insideTable(r.x, r.y, r.l, r.h) ||
            !boardAreaFree(r.x, r.y, r.l, r.h, NO_SLOT)) {
            continue;
        }
        Slot slot = takeFreeSlot(node);
        paint(slot, true);
        boardUnsettle(slot);
    }
    // Slots were taken in list order, so adding each rectangle's pairs with later ones, the
    // earlier partner first, appends every line at the end, in order.
    for (Slot slot = 0; slot < static_cast<Slot>(board.slots.size()); ++slot) {
        Slot partners[2];
        int count = mergePartners(slot, partners);
        if (count == 2 && partners[1] < partners[0]) std::swap(partners[0], partners[1]);
        for (int i = 0; i < count; ++i) {
            if (partners[i] > slot) insertPair(slot, partners[i]);
        }
    }
    inStep(head);
}

}  // namespace

void boardSync(Node* head) {
    if (head != board.head || listRevision() != board.revision) rebuild(head);
}

Node* boardNode(Slot slot) {
    return info(slot).node;
}

Slot boardSlotAt(int64_t x, int64_t y) {
    if (x < 0 || x >= TABLE_WIDTH || y < 0 || y >= TABLE_HEIGHT) return NO_SLOT;
    return board.cells[y][x];
}

int boardAreaFree(int64_t x, int64_t y, int l, int h, Slot ignore) {
    Columns wanted = span(static_cast<int>(x), l);
    Columns own{0, 0};
    int ownBottom = 0;
    int ownTop = 0;
    if (ignore != NO_SLOT) {
        const Rectangle& r = rectOf(ignore);
        own = span(r.x, r.l);
        ownBottom = r.y;
        ownTop = r.y + r.h;
    }
    for (int64_t row = y; row < y + h; ++row) {
        Columns occupied = board.rows[row];
        if (row >= ownBottom && row < ownTop) {
            occupied = {occupied.low & ~own.low, occupied.high & ~own.high};
        }
        if (meet(occupied, wanted)) return 0;
    }
    return 1;
}

int boardLowestRow(Slot slot) {
    const Rectangle& r = rectOf(slot);
    Columns columns = span(r.x, r.l);
    int row = r.y;
    while (row > 1 && !meet(board.rows[row - 1], columns))
        --row;
    return row;
}

Node* boardAppend(Node** head, int x, int y, int l, int h) {
    Node* node = appendNode(head, board.tail, x, y, l, h);
    if (node == nullptr) return nullptr;
    board.tail = node;
    Slot slot = takeFreeSlot(node);
    boardAttach(slot);
    boardUnsettle(slot);
    inStep(*head);
    return node;
}

void boardRemove(Node** head, Slot slot) {
    Node* node = info(slot).node;
    if (node == board.tail) board.tail = node->prev;
    info(slot) = {nullptr, 0, false};
    board.freeSlots.push_back(slot);
    removeNode(head, node);
    inStep(*head);
}

void boardDetach(Slot slot) {
    Slot partners[2];
    int count = mergePartners(slot, partners);
    for (int i = 0; i < count; ++i)
        erasePair(slot, partners[i]);
    paint(slot, false);
    // Whatever rested on the top row may now fall.
    const Rectangle& r = rectOf(slot);
    int above = r.y + r.h;
    if (above < TABLE_HEIGHT) {
        Slot last = NO_SLOT;
        for (int column = r.x; column < r.x + r.l; ++column) {
            Slot resting = board.cells[above][column];
            if (resting != NO_SLOT && resting != last) boardUnsettle(resting);
            last = resting;
        }
    }
}

void boardAttach(Slot slot) {
    paint(slot, true);
    Slot partners[2];
    int count = mergePartners(slot, partners);
    for (int i = 0; i < count; ++i)
        insertPair(slot, partners[i]);
}

void boardUnsettle(Slot slot) {
    SlotInfo& entry = info(slot);
    if (entry.queued) return;
    entry.queued = true;
    int row = std::clamp(entry.node->rect.y, 0, TABLE_HEIGHT - 1);
    board.unsettled[row].push_back(slot);
    board.lowestUnsettled = std::min(board.lowestUnsettled, row);
}

Slot boardTakeUnsettled() {
    // The bucket is only a hint of the order; a rectangle is judged by where it is when taken.
    while (board.lowestUnsettled < TABLE_HEIGHT) {
        std::vector<Slot>& bucket = board.unsettled[board.lowestUnsettled];
        if (bucket.empty()) {
            ++board.lowestUnsettled;
            continue;
        }
        Slot slot = bucket.back();
        bucket.pop_back();
        SlotInfo& entry = info(slot);
        if (entry.node != nullptr && entry.queued) {
            entry.queued = false;
            return slot;
        }
    }
    return NO_SLOT;
}

std::string_view boardDrawing() {
    return {board.drawing, DRAWING_SIZE};
}

std::string_view boardAlerts() {
    return board.alerts;
}
