#include "support.h"

#include <cstdio>
#include <new>

std::string describe(const Rectangle& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r.x, r.y, r.l, r.h);
    return text;
}

std::string describe(const Node* head) {
    std::string text;
    const Node* previous = nullptr;
    for (const Node* n = head; n != nullptr; n = n->next) {
        EXPECT_EQ(n->prev, previous) << "prev link broken after " << text;
        if (!text.empty()) text += ' ';
        text += describe(n->rect);
        previous = n;
    }
    return text;
}

namespace {
bool failNext = false;
}

void failNextAllocation() {
    failNext = true;
}

// Replaces the nothrow allocation for the whole test program, so a test can make one fail.
// It allocates through the ordinary operator new, so that operator delete matches it.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    if (failNext) {
        failNext = false;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
