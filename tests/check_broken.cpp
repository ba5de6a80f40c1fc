// Links into a copy of rectangles_check whose createRectangle lets the new rectangle fall at
// once (the linker sends the program's calls here), so that one of its checks must fail.
#include "list.h"
#include "rectangle.h"

// NOLINTBEGIN(bugprone-reserved-identifier): names the linker's --wrap option requires
extern "C" void __real__Z15createRectanglePP4Nodeiiii(Node** head, int x, int y, int l, int h);

extern "C" void __wrap__Z15createRectanglePP4Nodeiiii(Node** head, int x, int y, int l, int h) {
    __real__Z15createRectanglePP4Nodeiiii(head, x, y, l, h);
    applyGravity(*head);
}
// NOLINTEND(bugprone-reserved-identifier)
