/*
 * Runs the table one command at a time: prompt, command word, numbers, table operation, then
 * gravity, drawing and alerts. The loop owns the list, lends its head to each pass and frees the
 * nodes after the farewell. Numbers that cannot be read give an error line, and the table is
 * neither changed nor redrawn.
 */
#include "menu.h"

#include <cstdint>

#include "output.h"
#include "rectangle.h"

namespace {

constexpr const char PROMPT[] =
    "\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | merge x1,y1+x2,y2 "
    "| done): ";

// Reads `count` numbers (3 or 4) in the form "a,b+c" or "a,b+c,d": a separator must follow the
// previous number at once. Returns 1 when all were read; reading stops at the first misfit.
int readArguments(Reader& in, int count, int32_t* values) {
    static constexpr char SEPARATORS[] = ",+,";
    for (int i = 0; i < count; ++i) {
        // For four numbers, as in 5,1+3,2, the marks tried are a comma, a plus and a comma; for
        // three the last comma is not reached.
        if (i > 0 && !readLiteral(in, SEPARATORS[i - 1])) return 0;
        if (!readNumber(in, values[i])) return 0;
    }
    return 1;
}

void refresh(Node* head) {
    // Gravity comes first, so that the drawing and the alerts show where the rectangles come to
    // rest.
    applyGravity(head);
    printRectangle(head);
    alertaSobreposicao(head);
}

}  // namespace

int runCommand(Node** head, Reader& in) {
    writeOut(PROMPT);
    Word word;
    if (!readWord(in, word)) return 0;
    if (!wordBeginsWith(word, "create") && !wordBeginsWith(word, "moveleft") &&
        !wordBeginsWith(word, "moveright") && !wordBeginsWith(word, "merge") &&
        !wordBeginsWith(word, "done")) {
        writeOut("Error: Invalid command format. Please use one of the specified formats.\n");
        return 1;
    }
    int32_t v[4];
    if (wordIs(word, "create")) {
        // The read is tested first: after a misfit some of v may be unset, and && keeps it from
        // being looked at.
        if (readArguments(in, 4, v) && v[2] > 0 && v[3] > 0 && v[0] > 0 && v[1] > 0) {
            createRectangle(head, v[0], v[1], v[2], v[3]);
            refresh(*head);
        } else {
            writeOut(
                "Error: Invalid dimensions or coordinates. Width, height, x, and y must be "
                "greater than zero.\n");
        }
    } else if (wordIs(word, "moveleft")) {
        if (readArguments(in, 3, v)) {
            // Widened before the sign changes, because -(-2147483648) does not fit in 32 bits.
            moveSide(*head, v[0], v[1], -int64_t{v[2]});
            refresh(*head);
        } else {
            writeOut("Error: Invalid moveleft command format.\n");
        }
    } else if (wordIs(word, "moveright")) {
        if (readArguments(in, 3, v)) {
            moveSide(*head, v[0], v[1], v[2]);
            refresh(*head);
        } else {
            writeOut("Error: Invalid moveright command format.\n");
        }
    } else if (wordIs(word, "merge")) {
        if (readArguments(in, 4, v)) {
            mergeCommand(head, v[0], v[1], v[2], v[3]);
            refresh(*head);
        } else {
            writeOut("Error: Invalid merge command format.\n");
        }
    }
    return wordIs(word, "done") ? 0 : 1;
}

int menu(Reader& in) {
    Node* head = nullptr;
    while (runCommand(&head, in) != 0) {
        if (outFailed()) break;
    }
    writeOut(FAREWELL);
    clearList(&head);
    flushOut();
    return 0;
}
