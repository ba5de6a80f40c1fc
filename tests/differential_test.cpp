// The real command loop against the obviously correct reference, on random busy tables:
// after every command the same output, byte for byte, and the same list.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "menu.h"
#include "reference.h"
#include "support.h"

namespace {

std::string describeRef(const RefTable& t) {
    std::string text;
    for (const Rectangle& r : t.rects) {
        if (!text.empty()) text += ' ';
        text += describe(r);
    }
    return text;
}

// One random command, aimed at the rectangles of `t` most of the time.
std::string randomCommand(std::mt19937& rng, const RefTable& t, int maxSize) {
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    auto cellOf = [&](std::string& out) {
        if (t.rects.empty() || pick(0, 9) == 0) {
            out += std::to_string(pick(-1, 81)) + "," + std::to_string(pick(-1, 26));
            return;
        }
        const Rectangle& r =
            t.rects[static_cast<size_t>(pick(0, static_cast<int>(t.rects.size()) - 1))];
        out +=
            std::to_string(r.x + pick(0, r.l - 1)) + "," + std::to_string(r.y + pick(0, r.h - 1));
    };
    std::string c;
    int kind = pick(0, 99);
    if (kind < 40) {
        c = "create " + std::to_string(pick(1, 79)) + "," + std::to_string(pick(1, 24)) + "+" +
            std::to_string(pick(1, maxSize)) + "," + std::to_string(pick(1, maxSize));
    } else if (kind < 65) {
        c = pick(0, 1) ? "moveleft " : "moveright ";
        cellOf(c);
        int p = pick(0, 19) == 0 ? (pick(0, 1) ? INT32_MIN : INT32_MAX) : pick(-12, 12);
        c += "+" + std::to_string(p);
    } else if (kind < 90) {
        c = "merge ";
        if (!t.rects.empty() && pick(0, 2) != 0) {
            // A cell of some rectangle and one just above or below it: often a real pair.
            const Rectangle& r =
                t.rects[static_cast<size_t>(pick(0, static_cast<int>(t.rects.size()) - 1))];
            int above = pick(0, 1);
            std::string a = std::to_string(r.x) + "," + std::to_string(r.y);
            std::string b = std::to_string(r.x) + "," + std::to_string(above ? r.y + r.h : r.y - 1);
            c += pick(0, 1) ? a + "+" + b : b + "+" + a;
        } else {
            cellOf(c);
            c += "+";
            cellOf(c);
        }
    } else {
        const char* junk[] = {"hello",      "done?",          "create 1 ,1+2,2",
                              "merge 1,1+", "moveleft -",     "create 3,3+-",
                              "Create",     "moveright5,5+1", "create 1,1+0,1"};
        c = junk[pick(0, 8)];
    }
    return c + (pick(0, 3) == 0 ? "\n" : " ");
}

TEST(Differential, RandomScriptsMatchTheReference) {
    std::mt19937 rng(20261221);
    std::string real;
    std::string expected;
    redirectOut(&real);
    int commands = 0;
    for (int script = 0; script < 600; ++script) {
        RefTable t;
        Node* head = nullptr;
        int maxSize = script % 3 == 0 ? 2 : (script % 3 == 1 ? 6 : 14);
        int length = 20 + static_cast<int>(rng() % 150);
        for (int i = 0; i < length; ++i) {
            std::string command = randomCommand(rng, t, maxSize);
            Reader realIn;
            Reader refIn;
            openMemoryReader(realIn, command.data(), command.size());
            openMemoryReader(refIn, command.data(), command.size());
            int realGoes = 1;
            int refGoes = 1;
            while (realGoes != 0 && refGoes != 0) {
                real.clear();
                expected.clear();
                realGoes = runCommand(&head, realIn);
                refGoes = refRunCommand(t, refIn, expected);
                flushOut();
                ++commands;
                ASSERT_EQ(real, expected) << "script " << script << ", command " << command;
                ASSERT_EQ(realGoes, refGoes) << command;
                ASSERT_EQ(describe(head), describeRef(t)) << "script " << script << ", " << command;
            }
        }
        clearList(&head);
    }
    redirectOut(nullptr);
    EXPECT_GT(commands, 50000);
}

// Whole scripts with one flush at the end: the output buffer gathers many commands' texts, fills,
// and passes large ones straight through, and the whole must still equal the reference's.
TEST(Differential, WholeScriptsFlushedOnceMatchTheReference) {
    std::mt19937 rng(4242);
    std::string real;
    for (int script = 0; script < 60; ++script) {
        // A scratch reference plays each command as it is drawn, so later ones aim at its table;
        // then a fresh one reads the whole script as the program will.
        RefTable aim;
        std::string text;
        std::string scratch;
        int maxSize = script % 2 == 0 ? 2 : 6;
        for (int i = 0; i < 150; ++i) {
            std::string command = randomCommand(rng, aim, maxSize);
            text += command;
            Reader aimIn;
            openMemoryReader(aimIn, command.data(), command.size());
            while (refRunCommand(aim, aimIn, scratch) != 0) {
            }
            scratch.clear();
        }
        RefTable t;
        std::string expected;
        Reader refIn;
        openMemoryReader(refIn, text.data(), text.size());
        while (refRunCommand(t, refIn, expected) != 0) {
        }
        real.clear();
        redirectOut(&real);
        Reader in;
        openMemoryReader(in, text.data(), text.size());
        Node* head = nullptr;
        while (runCommand(&head, in) != 0) {
        }
        redirectOut(nullptr);  // the one flush
        ASSERT_EQ(real.size(), expected.size()) << "script " << script;
        ASSERT_TRUE(real == expected) << "script " << script;
        ASSERT_EQ(describe(head), describeRef(t)) << "script " << script;
        clearList(&head);
    }
}

// The operations called directly, with gravity only now and then, so that rectangles are
// created, moved and merged while others still hang in the air.
TEST(Differential, OperationsOnUnsettledTablesMatchTheReference) {
    std::mt19937 rng(777);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    std::string real;
    std::string expected;
    redirectOut(&real);
    for (int table = 0; table < 400; ++table) {
        RefTable t;
        Node* head = nullptr;
        for (int step = 0; step < 80; ++step) {
            real.clear();
            expected.clear();
            int kind = pick(0, 9);
            const Rectangle* target =
                t.rects.empty()
                    ? nullptr
                    : &t.rects[static_cast<size_t>(pick(0, static_cast<int>(t.rects.size()) - 1))];
            if (kind < 3 || target == nullptr) {
                int x = pick(1, 79), y = pick(1, 24), l = pick(1, 8), h = pick(1, 5);
                createRectangle(&head, x, y, l, h);
                refCreate(t, x, y, l, h, expected);
            } else if (kind < 4) {
                // Right on top of another, alike: a pair to merge, both perhaps in the air.
                int x = target->x, y = target->y + target->h, l = target->l, h = pick(1, 4);
                createRectangle(&head, x, y, l, h);
                refCreate(t, x, y, l, h, expected);
            } else if (kind < 6) {
                int x = target->x, y = target->y, p = pick(-6, 6);
                moveSide(head, x, y, p);
                refMove(t, x, y, p, expected);
            } else if (kind < 8) {
                int x = target->x, y = target->y, above = target->y + target->h;
                int lower = pick(0, 1);
                mergeCommand(&head, x, lower ? y : above, x, lower ? above : y);
                refMerge(t, x, lower ? y : above, x, lower ? above : y, expected);
            } else {
                applyGravity(head);
                refGravity(t);
            }
            printRectangle(head);
            alertaSobreposicao(head);
            refDraw(t, expected);
            refAlerts(t, expected);
            flushOut();
            ASSERT_EQ(real, expected) << "table " << table << ", step " << step;
            ASSERT_EQ(describe(head), describeRef(t)) << "table " << table << ", step " << step;
        }
        clearList(&head);
    }
    redirectOut(nullptr);
}

}  // namespace
