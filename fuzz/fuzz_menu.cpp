// Runs the whole command loop on the fuzzer's bytes as standard input, output captured and
// flushed once at the end, as the program does for a script. It checks after every command that
// the table keeps its invariants, and at the end that each pass printed one of the program's own
// texts, with a drawing of the table as it was after that pass. A breach aborts, so the fuzzer
// reports it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "list.h"
#include "menu.h"
#include "output.h"
#include "reader.h"

namespace {

[[noreturn]] void breach(const char* what, std::string_view context = {}) {
    std::fprintf(stderr, "invariant broken: %s\n%.*s\n", what, static_cast<int>(context.size()),
                 context.data());
    std::abort();
}

void checkTable(const Node* head) {
    const Node* previous = nullptr;
    for (const Node* a = head; a != nullptr; a = a->next) {
        if (a->prev != previous) breach("prev does not mirror next");
        previous = a;
        const Rectangle& r = a->rect;
        if (r.l <= 0 || r.h <= 0 || !insideTable(r.x, r.y, r.l, r.h)) breach("outside the table");
        bool rests = r.y == 1;
        for (const Node* b = head; b != nullptr; b = b->next) {
            if (b == a) continue;
            if (overlaps(r.x, r.y, r.l, r.h, b->rect)) breach("two rectangles overlap");
            bool sharesColumn = r.x < b->rect.x + b->rect.l && b->rect.x < r.x + r.l;
            if (sharesColumn && b->rect.y + b->rect.h == r.y) rests = true;
        }
        if (!rests) breach("a rectangle floats");
    }
}

// The drawing must show exactly the rectangles of the table.
void checkDrawing(const std::vector<Rectangle>& table, std::string_view drawing) {
    constexpr size_t LINE = 85;
    for (int row = TABLE_HEIGHT; row >= 0; --row) {
        std::string_view line =
            drawing.substr(static_cast<size_t>(TABLE_HEIGHT - row) * LINE, LINE);
        char label[8];
        std::snprintf(label, sizeof label, "%02d |", row);
        if (line.substr(0, 4) != label || line[LINE - 1] != '\n') breach("grid line", line);
        for (int column = 0; column < TABLE_WIDTH; ++column) {
            char want = ' ';
            for (const Rectangle& r : table) {
                if (!contains(r, column, row)) continue;
                bool border =
                    row == r.y || row == r.y + r.h - 1 || column == r.x || column == r.x + r.l - 1;
                want = border ? 'x' : 'o';
            }
            if (line[4 + static_cast<size_t>(column)] != want) breach("drawn cell", line);
        }
    }
    std::string_view ruler = drawing.substr(26 * LINE);
    if (ruler !=
        "   *---------------------------------------------------------------------------------\n"
        "    0         1         2         3         4         5         6         7         8\n"
        "    012345678901234567890123456789012345678901234567890123456789012345678901234567890\n") {
        breach("ruler", ruler);
    }
}

bool takeLine(std::string_view& text, std::string_view line) {
    if (text.substr(0, line.size()) != line) return false;
    text.remove_prefix(line.size());
    return true;
}

// One pass of the loop printed: the prompt, then a loop error, or an operation's line with the
// drawing and alert lines, or nothing.
constexpr std::string_view PROMPT =
    "\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | merge x1,y1+x2,y2 "
    "| done): ";

void checkOutput(const std::vector<Rectangle>& table, std::string_view text) {
    // One message is split over two lines, which the check for a missing comma mistakes.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    static constexpr std::string_view LOOP_ERRORS[] = {
        "Error: Invalid command format. Please use one of the specified formats.\n",
        "Error: Invalid dimensions or coordinates. Width, height, x, and y must be greater than "
        "zero.\n",
        "Error: Invalid moveleft command format.\n",
        "Error: Invalid moveright command format.\n",
        "Error: Invalid merge command format.\n",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    static constexpr std::string_view OUTCOMES[] = {
        "Success: Rectangle created successfully.\n",
        "Error: The specified area is already occupied or exceeds table boundaries.\n",
        "Error: Not enough memory to create the rectangle.\n",
        "Success: Rectangle moved successfully.\n",
        "Error: No rectangle found with the specified coordinates or cannot be moved.\n",
        "Error: Rectangle cannot be moved due to table boundaries.\n",
        "Error: Rectangle cannot be moved due to overlap with another rectangle.\n",
        "Success: Rectangles merged successfully.\n",
        "Error: Cannot merge the specified rectangles.\n",
    };
    std::string_view all = text;
    if (!takeLine(text, PROMPT)) breach("no prompt", all);
    if (text.empty()) return;
    if (std::any_of(std::begin(LOOP_ERRORS), std::end(LOOP_ERRORS),
                    [&text](std::string_view e) { return takeLine(text, e); })) {
        if (!text.empty()) breach("more after a loop error", all);
        return;
    }
    bool outcome = false;
    for (std::string_view o : OUTCOMES)
        outcome = outcome || takeLine(text, o);
    if (!outcome) breach("unknown text", all);
    constexpr size_t DRAWING = 26 * 85 + 3 * 86;
    if (text.size() < DRAWING) breach("no drawing", all);
    checkDrawing(table, text.substr(0, DRAWING));
    text.remove_prefix(DRAWING);
    while (!text.empty()) {
        int ax = 0, ay = 0, bx = 0, by = 0, used = 0;
        std::string line(text.substr(0, text.find('\n') + 1));
        if (std::sscanf(line.c_str(),
                        "Alerta: Os retângulos em (%d, %d) e (%d, %d) podem ser unidos.\n%n", &ax,
                        &ay, &bx, &by, &used) != 4 ||
            static_cast<size_t>(used) != line.size()) {
            breach("not an alert line", line);
        }
        text.remove_prefix(line.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string printed;
    static Reader in;
    static std::vector<std::vector<Rectangle>> tables;  // the table after each pass
    printed.clear();
    tables.clear();
    redirectOut(&printed);
    openMemoryReader(in, data, size);
    Node* head = nullptr;
    for (int goes = 1; goes != 0;) {
        goes = runCommand(&head, in);
        checkTable(head);
        std::vector<Rectangle> table;
        for (const Node* n = head; n != nullptr; n = n->next)
            table.push_back(n->rect);
        tables.push_back(std::move(table));
    }
    clearList(&head);
    redirectOut(nullptr);
    // Each pass begins with the prompt, which no other text contains.
    std::string_view rest = printed;
    for (const std::vector<Rectangle>& table : tables) {
        size_t end = rest.find(PROMPT, PROMPT.size());
        checkOutput(table, rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    if (!rest.empty()) breach("more passes printed than run", rest.substr(0, 200));
    return 0;
}
