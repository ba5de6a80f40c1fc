// rectangles_workload: writes a deterministic benchmark script to standard output.
//
//   rectangles_workload full [SCALE]   fill the table with 1x1 rectangles dropped from row 24,
//                                      then refused moves, merges of stacked cells, and moves
//   rectangles_workload mixed [SCALE]  creates, moves and merges aimed at the rectangles of a
//                                      busy table
//
// SCALE (default 1) divides the number of commands after the fill, and of the mixed script, for
// quick runs. The mixed script is aimed by playing it through the command loop as it is written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "list.h"
#include "menu.h"
#include "output.h"
#include "reader.h"

namespace {

// A small fixed generator, so the scripts are the same on every machine.
struct Random {
    uint64_t state;
    int below(int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    }
};

void full(int scale) {
    for (int row = 1; row < TABLE_HEIGHT; ++row) {
        for (int column = 1; column < TABLE_WIDTH; ++column) {
            std::printf("create %d,%d+1,1\n", column, TABLE_HEIGHT - 1);
        }
    }
    Random random{1};
    for (int i = 0; i < 300 / scale; ++i) {
        std::printf("moveright %d,%d+1\n", 1 + random.below(TABLE_WIDTH - 1),
                    1 + random.below(TABLE_HEIGHT - 1));
    }
    // Stacked 1x1 pairs (column, 2k-1) and (column, 2k), each merged once.
    for (int i = 0; i < 600 / scale; ++i) {
        int column = 1 + i % (TABLE_WIDTH - 1);
        int pair = i / (TABLE_WIDTH - 1);
        std::printf("merge %d,%d+%d,%d\n", column, 2 * pair + 1, column, 2 * pair + 2);
    }
    for (int i = 0; i < 600 / scale; ++i) {
        std::printf("moveleft %d,%d+%d\n", 1 + random.below(TABLE_WIDTH - 1),
                    1 + random.below(TABLE_HEIGHT - 1), 1 + random.below(3));
    }
}

void mixed(int scale) {
    std::string sink;
    redirectOut(&sink);
    Node* head = nullptr;
    Random random{2};
    std::vector<const Node*> nodes;
    static Reader in;
    for (int i = 0; i < 20000 / scale; ++i) {
        nodes.clear();
        for (const Node* n = head; n != nullptr; n = n->next)
            nodes.push_back(n);
        int kind = random.below(100);
        char command[64];
        const Rectangle* target =
            nodes.empty()
                ? nullptr
                : &nodes[static_cast<size_t>(random.below(static_cast<int>(nodes.size())))]->rect;
        // Keep the table busy: create while it is sparse, merge and move when it is crowded.
        if (target == nullptr || kind < (nodes.size() < 120 ? 55 : 25)) {
            int l = 1 + random.below(6);
            int h = 1 + random.below(4);
            // One draw after the other: the order of arguments is not fixed by the language.
            int y = 10 + random.below(TABLE_HEIGHT - 10 - h + 1);
            int x = 1 + random.below(TABLE_WIDTH - l);
            std::snprintf(command, sizeof command, "create %d,%d+%d,%d\n", x, y, l, h);
        } else if (kind < 75) {
            int x = target->x + random.below(target->l);
            int y = target->y + random.below(target->h);
            int p = 1 + random.below(8);
            std::snprintf(command, sizeof command, "%s %d,%d+%d\n",
                          random.below(2) != 0 ? "moveleft" : "moveright", x, y, p);
        } else {
            // The cell above the target's top-left: often a rectangle it can merge with.
            std::snprintf(command, sizeof command, "merge %d,%d+%d,%d\n", target->x, target->y,
                          target->x, target->y + target->h);
        }
        std::fputs(command, stdout);
        // Play it as the program would, to aim the next command at the table as it then is.
        openMemoryReader(in, command, std::strlen(command));
        runCommand(&head, in);
        flushOut();
        sink.clear();
    }
    clearList(&head);
    redirectOut(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "full") != 0 && std::strcmp(argv[1], "mixed") != 0)) {
        std::fputs("usage: rectangles_workload full|mixed [SCALE]\n", stderr);
        return 2;
    }
    int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    if (scale < 1) scale = 1;
    if (std::strcmp(argv[1], "full") == 0) {
        full(scale);
    } else {
        mixed(scale);
    }
    std::puts("done");
    return 0;
}
