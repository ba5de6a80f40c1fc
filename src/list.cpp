/*
 * Keeps rectangles in a doubly linked list of heap nodes. Appending and unlinking both advance one
 * shared counter, so a holder of derived state can tell by comparing counts that some list
 * changed; clearing goes through the single removal and so counts each node.
 */
#include "list.h"

#include <new>

namespace {

uint64_t revision = 0;

}  // namespace

int insideTable(int64_t x, int64_t y, int64_t l, int64_t h) {
    // With x 70 a width of 10 still fits, since 80 is only the first column not covered.
    return x > 0 && y > 0 && x + l <= TABLE_WIDTH && y + h <= TABLE_HEIGHT;
}

Node* createNode(int x, int y, int l, int h) {
    return new (std::nothrow) Node{Rectangle{x, y, l, h}, nullptr, nullptr};
}

Node* appendNode(Node** head, Node* tail, int x, int y, int l, int h) {
    Node* node = createNode(x, y, l, h);
    if (node == nullptr) return nullptr;
    if (tail == nullptr) {
        *head = node;
    } else {
        tail->next = node;
        node->prev = tail;
    }
    ++revision;
    return node;
}

Node* addNode(Node** head, int x, int y, int l, int h) {
    Node* tail = *head;
    while (tail != nullptr && tail->next != nullptr)
        tail = tail->next;
    return appendNode(head, tail, x, y, l, h);
}

void removeNode(Node** head, Node* node) {
    if (*head == nullptr || node == nullptr) return;
    if (*head == node) *head = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    if (node->prev != nullptr) node->prev->next = node->next;
    // Both neighbours are relinked first, because the links are read from the node itself.
    delete node;
    ++revision;
}

void clearList(Node** head) {
    while (*head != nullptr)
        removeNode(head, *head);
}

int isAreaOccupied(Node* head, int x, int y, int l, int h) {
    if (!insideTable(x, y, l, h)) return 1;
    for (Node* n = head; n != nullptr; n = n->next) {
        if (overlaps(x, y, l, h, n->rect)) return 1;
    }
    return 0;
}

uint64_t listRevision() {
    return revision;
}
