// Small fixture verbs shared by the unit tests: the list as text, a table built through the
// operations, and the output captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "list.h"
#include "output.h"
#include "rectangle.h"

/// A rectangle as "(x,y,l,h)".
std::string describe(const Rectangle& r);

/// The list as "(x,y,l,h) (x,y,l,h)", in list order; checks that `prev` mirrors `next`.
std::string describe(const Node* head);

/// Makes the next nothrow allocation fail (see alloc_failure.cpp).
void failNextAllocation();

/// A test that owns one table and captures everything printed; frees the table at the end.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override { redirectOut(&printed); }
    void TearDown() override {
        clearList(&head);
        redirectOut(nullptr);
    }

    /// Creates each rectangle through createRectangle, running gravity after each when `fall`.
    void build(std::initializer_list<Rectangle> rects, bool fall = true) {
        for (const Rectangle& r : rects) {
            createRectangle(&head, r.x, r.y, r.l, r.h);
            if (fall) applyGravity(head);
        }
        take();
    }

    /// What was printed since the last call, then forgets it.
    std::string take() {
        flushOut();
        std::string text;
        text.swap(printed);
        return text;
    }

    Node* head = nullptr;
    std::string printed;
};
