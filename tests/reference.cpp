/*
 * A plain model of the rectangle table that runs the same commands and appends the resulting text
 * to a string. It keeps only a vector of rectangles, in creation order, and answers each question
 * by scanning it. refRunCommand reads one command from a Reader, applies it, then lets everything
 * fall, draws the table and lists the alerts. The order of the vector decides which rectangle
 * falls first in a pass and how alert pairs are named.
 */
#include "reference.h"

#include <cstdio>
#include <cstring>

namespace {

// Upper bounds are exclusive: x=10, l=5 covers columns 10 to 14. Sums are widened to 64 bits so
// that they cannot overflow for large sizes.
bool containsCell(const Rectangle& r, int64_t px, int64_t py) {
    return px >= r.x && px < int64_t{r.x} + r.l && py >= r.y && py < int64_t{r.y} + r.h;
}

// Tests `a` as if it stood at (ax, ay); its own x and y are ignored, which lets callers try a
// destination before moving. Sharing an edge is no overlap: a left side at 5 against columns 1 to
// 4 fails the test 5 < 1+4.
bool overlapAt(int64_t ax, int64_t ay, const Rectangle& a, const Rectangle& b) {
    return ax < int64_t{b.x} + b.l && ax + a.l > b.x && ay < int64_t{b.y} + b.h && ay + a.h > b.y;
}

// Same left column, same width, and one starts on the row just above the other: (10,1,5,2) and
// (10,3,5,2) match because 3 = 1+2.
bool mergeable(const Rectangle& a, const Rectangle& b) {
    return a.x == b.x && a.l == b.l &&
           (int64_t{a.y} == int64_t{b.y} + b.h || int64_t{b.y} == int64_t{a.y} + a.h);
}

// Returns an index, or -1 when the cell is empty. The operations keep rectangles from overlapping,
// so at most one can match.
int firstContaining(const RefTable& t, int64_t x, int64_t y) {
    for (size_t i = 0; i < t.rects.size(); ++i) {
        if (containsCell(t.rects[i], x, y)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Expects l and h to be positive already, which refRunCommand checks before calling.
void refCreate(RefTable& t, int x, int y, int l, int h, std::string& out) {
    bool occupied =
        static_cast<int64_t>(x) + l > 80 || static_cast<int64_t>(y) + h > 25 || x <= 0 || y <= 0;
    Rectangle fresh{x, y, l, h};
    for (const Rectangle& r : t.rects) {
        if (!occupied && overlapAt(x, y, fresh, r)) occupied = true;
    }
    if (occupied) {
        out += "Error: The specified area is already occupied or exceeds table boundaries.\n";
        return;
    }
    t.rects.push_back(fresh);
    out += "Success: Rectangle created successfully.\n";
}

void refMove(RefTable& t, int x, int y, int64_t p, std::string& out) {
    int found = firstContaining(t, x, y);
    if (found < 0) {
        out += "Error: No rectangle found with the specified coordinates or cannot be moved.\n";
        return;
    }
    Rectangle& r = t.rects[static_cast<size_t>(found)];
    // The sum is 64-bit because p can lie outside the 32-bit range. Once the edge test has passed,
    // the column is below 80 and fits an int again.
    int64_t column = r.x + p;
    if (column <= 0 || column + r.l > 80) {
        out += "Error: Rectangle cannot be moved due to table boundaries.\n";
        return;
    }
    for (size_t i = 0; i < t.rects.size(); ++i) {
        // Without skipping itself, a rectangle moved by less than its width would collide with its
        // old position.
        if (static_cast<int>(i) != found && overlapAt(column, r.y, r, t.rects[i])) {
            out += "Error: Rectangle cannot be moved due to overlap with another rectangle.\n";
            return;
        }
    }
    r.x = static_cast<int>(column);
    out += "Success: Rectangle moved successfully.\n";
}

void refGravity(RefTable& t) {
    bool changed = true;
    // A pass goes in vector order, so a rectangle may stop on one that falls later in the same
    // pass; passes repeat until nothing moves. Heights of 2 at rows 20, 15, 10 become 17, 12, 1,
    // then 14, 3, 1, then 5, 3, 1. The loop ends because each change lowers a row and none goes
    // below 1.
    while (changed) {
        changed = false;
        for (size_t c = 0; c < t.rects.size(); ++c) {
            Rectangle& r = t.rects[c];
            int target = r.y;
            for (int i = r.y - 1; i > 0; --i) {
                bool blocked = false;
                for (size_t o = 0; o < t.rects.size(); ++o) {
                    if (o != c && overlapAt(r.x, i, r, t.rects[o])) blocked = true;
                }
                // Stopping at the first blocked row keeps a rectangle from dropping through
                // another into a gap below.
                if (blocked) break;
                target = i;
            }
            if (target != r.y) {
                r.y = target;
                changed = true;
            }
        }
    }
}

void refMerge(RefTable& t, int x1, int y1, int x2, int y2, std::string& out) {
    int first = firstContaining(t, x1, y1);
    int second = firstContaining(t, x2, y2);
    // Naming the same rectangle twice is refused here too, since its y never equals its own y+h,
    // so the erase below cannot remove the survivor.
    if (first < 0 || second < 0 ||
        !mergeable(t.rects[static_cast<size_t>(first)], t.rects[static_cast<size_t>(second)])) {
        out += "Error: Cannot merge the specified rectangles.\n";
        return;
    }
    Rectangle& a = t.rects[static_cast<size_t>(first)];
    const Rectangle& b = t.rects[static_cast<size_t>(second)];
    if (b.y < a.y) a.y = b.y;
    a.h += b.h;
    // Erasing comes last because it shifts the later elements, after which `a` and `b` may no
    // longer refer to the same rectangles.
    t.rects.erase(t.rects.begin() + second);
    out += "Success: Rectangles merged successfully.\n";
}

void refAlerts(const RefTable& t, std::string& out) {
    for (size_t a = 0; a < t.rects.size(); ++a) {
        // Starting at a+1 reports each pair once, with the earlier rectangle first.
        for (size_t b = a + 1; b < t.rects.size(); ++b) {
            if (mergeable(t.rects[a], t.rects[b])) {
                char line[200];
                std::snprintf(line, sizeof line,
                              "Alerta: Os retângulos em (%d, %d) e (%d, %d) podem ser "
                              "unidos.\n",
                              t.rects[a].x, t.rects[a].y, t.rects[b].x, t.rects[b].y);
                out += line;
            }
        }
    }
}

void refDraw(const RefTable& t, std::string& out) {
    for (int row = 25; row >= 0; --row) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d |", row);
        out += label;
        for (int column = 0; column < 80; ++column) {
            char cell = ' ';
            // Borders are looked for first, and 'o' is tried only where no border was found. For
            // (10,1,5,3) that leaves columns 11 to 13 of row 2 as 'o'.
            for (const Rectangle& r : t.rects) {
                bool inColumns = column >= r.x && column < r.x + r.l;
                bool inRows = row >= r.y && row < r.y + r.h;
                if ((inColumns && (row == r.y || row == r.y + r.h - 1)) ||
                    (inRows && (column == r.x || column == r.x + r.l - 1))) {
                    cell = 'x';
                    break;
                }
            }
            if (cell == ' ') {
                for (const Rectangle& r : t.rects) {
                    if (containsCell(r, column, row)) cell = 'o';
                }
            }
            out += cell;
        }
        out += '\n';
    }
    out += "   *";
    // The ruler is 81 wide, one more than the 80 columns drawn.
    out += std::string(81, '-');
    out += "\n    0";
    for (int i = 1; i <= 8; ++i)
        out += "         " + std::to_string(i);
    out += "\n    0123456789";
    for (int i = 0; i < 7; ++i)
        out += "0123456789";
    out += "0\n";
}

int refRunCommand(RefTable& t, Reader& in, std::string& out) {
    out +=
        "\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | merge "
        "x1,y1+x2,y2 | done): ";
    Word word;
    // End of input stops the loop just as "done" does.
    if (!readWord(in, word)) return 0;
    const char* names[] = {"create", "moveleft", "moveright", "merge", "done"};
    bool known = false;
    // A prefix is enough to be known, but the branches below need the exact word, so "created"
    // prints nothing and returns 1.
    for (const char* name : names)
        known = known || wordBeginsWith(word, name);
    if (!known) {
        out += "Error: Invalid command format. Please use one of the specified formats.\n";
        return 1;
    }
    // Reads up to four numbers parted by ',', '+' and ','. It stops at the first mismatch, leaving
    // the rest as the next command word and the remaining entries of `v` unset.
    auto readAll = [&in](int count, int32_t* v) {
        const char separators[] = ",+,";
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !readLiteral(in, separators[i - 1])) return false;
            if (!readNumber(in, v[i])) return false;
        }
        return true;
    };
    // Falling comes first so that the drawing and the alerts show the settled table. It runs after
    // refused operations too, but not after a format error.
    auto refresh = [&t, &out] {
        refGravity(t);
        refDraw(t, out);
        refAlerts(t, out);
    };
    int32_t v[4];
    if (wordIs(word, "create")) {
        // readAll has to come first: the entries of `v` are meaningful only once it has succeeded.
        if (readAll(4, v) && v[2] > 0 && v[3] > 0 && v[0] > 0 && v[1] > 0) {
            refCreate(t, v[0], v[1], v[2], v[3], out);
            refresh();
        } else {
            out +=
                "Error: Invalid dimensions or coordinates. Width, height, x, and y must be "
                "greater than zero.\n";
        }
    } else if (wordIs(word, "moveleft") || wordIs(word, "moveright")) {
        bool left = wordIs(word, "moveleft");
        if (readAll(3, v)) {
            // Widened before negating, because -2147483648 has no positive counterpart in 32 bits.
            refMove(t, v[0], v[1], left ? -int64_t{v[2]} : int64_t{v[2]}, out);
            refresh();
        } else {
            out += left ? "Error: Invalid moveleft command format.\n"
                        : "Error: Invalid moveright command format.\n";
        }
    } else if (wordIs(word, "merge")) {
        if (readAll(4, v)) {
            refMerge(t, v[0], v[1], v[2], v[3], out);
            refresh();
        } else {
            out += "Error: Invalid merge command format.\n";
        }
    }
    return wordIs(word, "done") ? 0 : 1;
}
