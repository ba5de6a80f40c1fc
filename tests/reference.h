// An obviously correct version of the table's rules, for the tests only: a vector in list
// order, walks pair by pair, literal gravity passes, the drawing computed cell by cell. The
// real operations are checked against it on random tables and scripts.
#pragma once

#include <string>
#include <vector>

#include "list.h"
#include "reader.h"

/// The table as the reference keeps it: the rectangles in list order.
struct RefTable {
    std::vector<Rectangle> rects;
};

void refCreate(RefTable& t, int x, int y, int l, int h, std::string& out);
void refMove(RefTable& t, int x, int y, int64_t p, std::string& out);
void refGravity(RefTable& t);
void refMerge(RefTable& t, int x1, int y1, int x2, int y2, std::string& out);
void refAlerts(const RefTable& t, std::string& out);
void refDraw(const RefTable& t, std::string& out);

/// One pass of the command loop, as `runCommand` does it, printing to `out`. Returns 0 at "done"
/// or the end of input.
int refRunCommand(RefTable& t, Reader& in, std::string& out);
