// rectangles_check: runs two fixed scenarios against the list and table operations and asserts
// their outcome. The checks must hold in every build, so assertions stay on even where the
// build configuration defines NDEBUG.
#undef NDEBUG
#include <cassert>
#include <cstddef>

#include "list.h"
#include "options.h"
#include "output.h"
#include "rectangle.h"

namespace {

void test_createRectangle() {
    Node* head = NULL;
    createRectangle(&head, 1, 1, 5, 5);
    assert(head != NULL);
    assert(head->rect.x == 1);
    assert(head->rect.y == 1);
    assert(head->rect.l == 5);
    assert(head->rect.h == 5);
    writeOut("test_createRectangle passed.\n");
    removeNode(&head, head);
}

void test_integration() {
    Node* head = NULL;
    createRectangle(&head, 1, 1, 5, 5);
    createRectangle(&head, 10, 10, 5, 5);
    assert(head != NULL);
    assert(head->next != NULL);
    assert(head->rect.x == 1 && head->rect.y == 1 && head->rect.l == 5 && head->rect.h == 5);
    assert(head->next->rect.x == 10 && head->next->rect.y == 10 && head->next->rect.l == 5 &&
           head->next->rect.h == 5);
    moveSide(head, 1, 1, 2);
    assert(head->rect.x == 3 && head->rect.y == 1);
    applyGravity(head);
    assert(head->rect.y == 1);
    mergeCommand(&head, 3, 1, 10, 10);
    assert(head->next != NULL);
    writeOut("test_integration passed.\n");
    removeNode(&head, head->next);
    removeNode(&head, head);
}

constexpr char PROGRAM[] = "rectangles_check";

constexpr char HELP[] =
    "Usage: rectangles_check [OPTION]\n"
    "Runs two fixed scenarios against the rectangle list and the table operations, checking\n"
    "each outcome; prints \"All tests passed.\" at the end, or names the failed check on\n"
    "standard error and ends abnormally.\n";

}  // namespace

int main(int argc, char** argv) {
    int first = 0;
    int status = readOptions(argc, argv, PROGRAM, HELP, 0, first);
    if (status >= 0) return status;
    // A failed check aborts: what was printed before it must already be out.
    unbufferOut();
    test_createRectangle();
    test_integration();
    writeOut("All tests passed.\n");
    flushOut();
    if (outFailed()) {
        complain(PROGRAM, "cannot write to standard output");
        return 1;
    }
    return 0;
}
