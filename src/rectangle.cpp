#include "rectangle.h"

#include "board.h"
#include "output.h"

void createRectangle(Node** head, int x, int y, int l, int h) {
    boardSync(*head);
    if (l <= 0 || h <= 0 || !insideTable(x, y, l, h) || !boardAreaFree(x, y, l, h, NO_SLOT)) {
        writeOut("Error: The specified area is already occupied or exceeds table boundaries.\n");
        return;
    }
    if (boardAppend(head, x, y, l, h) == nullptr) {
        writeOut("Error: Not enough memory to create the rectangle.\n");
        return;
    }
    writeOut("Success: Rectangle created successfully.\n");
}

void moveSide(Node* head, int x, int y, int64_t p) {
    boardSync(head);
    Slot slot = boardSlotAt(x, y);
    if (slot == NO_SLOT) {
        writeOut("Error: No rectangle found with the specified coordinates or cannot be moved.\n");
        return;
    }
    Rectangle& r = boardNode(slot)->rect;
    int64_t column = r.x + p;
    if (!insideTable(column, r.y, r.l, r.h)) {
        writeOut("Error: Rectangle cannot be moved due to table boundaries.\n");
        return;
    }
    if (!boardAreaFree(column, r.y, r.l, r.h, slot)) {
        writeOut("Error: Rectangle cannot be moved due to overlap with another rectangle.\n");
        return;
    }
    boardDetach(slot);
    r.x = static_cast<int32_t>(column);
    boardAttach(slot);
    boardUnsettle(slot);
    writeOut("Success: Rectangle moved successfully.\n");
}

void applyGravity(Node* head) {
    boardSync(head);
    // Rectangles fall straight down and never pass one another, so every order of falls ends in
    // the same resting state as passes in list order; lowest first, each falls only once.
    for (Slot slot = boardTakeUnsettled(); slot != NO_SLOT; slot = boardTakeUnsettled()) {
        int row = boardLowestRow(slot);
        Rectangle& r = boardNode(slot)->rect;
        if (row == r.y) continue;
        boardDetach(slot);
        r.y = row;
        boardAttach(slot);
    }
}

int mergePossivel(const Node* a, const Node* b) {
    return stacked(a->rect, b->rect);
}

void mergeRetangulos(Node* a, Node* b) {
    if (b->rect.y < a->rect.y) a->rect.y = b->rect.y;
    a->rect.h += b->rect.h;
}

void mergeCommand(Node** head, int x1, int y1, int x2, int y2) {
    boardSync(*head);
    Slot first = boardSlotAt(x1, y1);
    Slot second = boardSlotAt(x2, y2);
    if (first == NO_SLOT || second == NO_SLOT ||
        !mergePossivel(boardNode(first), boardNode(second))) {
        writeOut("Error: Cannot merge the specified rectangles.\n");
        return;
    }
    // The merged rectangle covers exactly the cells of the two, so nothing above it loses its
    // support; it is checked itself in case one of the two had not settled yet.
    boardDetach(first);
    boardDetach(second);
    mergeRetangulos(boardNode(first), boardNode(second));
    boardRemove(head, second);
    boardAttach(first);
    boardUnsettle(first);
    writeOut("Success: Rectangles merged successfully.\n");
}

void alertaSobreposicao(Node* head) {
    boardSync(head);
    writeOut(boardAlerts());
}

void printRectangle(Node* head) {
    boardSync(head);
    writeOut(boardDrawing());
}
