// Microbenchmarks of single commands on a full table of 1x1 rectangles: each iteration is one
// table operation and the refresh that follows it (gravity, drawing, alerts), printed to memory.
#include <benchmark/benchmark.h>

#include <string>

#include "list.h"
#include "output.h"
#include "rectangle.h"

namespace {

struct FullTable {
    Node* head = nullptr;
    std::string printed;

    FullTable() {
        redirectOut(&printed);
        fill();
    }
    ~FullTable() {
        clearList(&head);
        redirectOut(nullptr);
    }
    FullTable(const FullTable&) = delete;
    FullTable& operator=(const FullTable&) = delete;

    void fill() {
        clearList(&head);
        for (int row = 1; row < TABLE_HEIGHT; ++row) {
            for (int column = 1; column < TABLE_WIDTH; ++column) {
                createRectangle(&head, column, TABLE_HEIGHT - 1, 1, 1);
                applyGravity(head);
            }
        }
        discard();
    }
    void refresh() {
        applyGravity(head);
        printRectangle(head);
        alertaSobreposicao(head);
        discard();
    }
    void discard() {
        flushOut();
        printed.clear();
    }
};

void BM_CreateRefused(benchmark::State& state) {
    FullTable table;
    for (auto _ : state) {
        createRectangle(&table.head, 40, 12, 1, 1);
        table.refresh();
    }
}
BENCHMARK(BM_CreateRefused);

void BM_MoveRefused(benchmark::State& state) {
    FullTable table;
    for (auto _ : state) {
        moveSide(table.head, 40, 12, 1);
        table.refresh();
    }
}
BENCHMARK(BM_MoveRefused);

// One cell of the top row removed; the cell beside it moves into the hole and back.
void BM_MoveIntoHole(benchmark::State& state) {
    FullTable table;
    Node* last = table.head;
    while (last->next != nullptr)
        last = last->next;
    removeNode(&table.head, last);  // the cell (79, 24)
    table.refresh();
    int64_t step = 1;
    for (auto _ : state) {
        moveSide(table.head, step > 0 ? 78 : 79, 24, step);
        table.refresh();
        step = -step;
    }
}
BENCHMARK(BM_MoveIntoHole);

void BM_Merge(benchmark::State& state) {
    FullTable table;
    int next = 0;
    for (auto _ : state) {
        if (next == (TABLE_WIDTH - 1) * (TABLE_HEIGHT - 1) / 2) {
            state.PauseTiming();
            table.fill();
            next = 0;
            state.ResumeTiming();
        }
        int column = 1 + next % (TABLE_WIDTH - 1);
        int row = 1 + 2 * (next / (TABLE_WIDTH - 1));
        ++next;
        mergeCommand(&table.head, column, row, column, row + 1);
        table.refresh();
    }
}
BENCHMARK(BM_Merge);

}  // namespace
