/*
 * Feeds whole command scripts to the command loop and checks the text it prints and, in most
 * tests, the table it leaves. run() captures the output in a string, calls runCommand until it
 * returns 0, then folds each prompt to "> " and each drawing to "[table]\n" so that expected texts
 * stay short. A "> " therefore marks each round of the loop, including the last, which ends on
 * "done" or at the end of the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu.h"
#include "support.h"

namespace {

const std::string PROMPT =
    "\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | merge x1,y1+x2,y2 "
    "| done): ";
// The 81 ruler digits, for columns 0 to 80, are the last line of a drawing, so finding them tells
// run() where the drawing ends.
const std::string RULER_END =
    "012345678901234567890123456789012345678901234567890123456789"
    "012345678901234567890\n";

struct Outcome {
    std::string text;  // the output, each prompt shown as "> " and each drawing as "[table]\n"
    std::string list;  // the table when the loop ended
};

// Runs the command loop over `script` and returns what it printed, in short form.
Outcome run(const std::string& script) {
    std::string printed;
    redirectOut(&printed);
    Reader in;
    openMemoryReader(in, script.data(), script.size());
    Node* head = nullptr;
    while (runCommand(&head, in) != 0) {
    }
    // Flushing comes before the redirection is undone, so that text still buffered lands in
    // `printed`.
    flushOut();
    redirectOut(nullptr);
    // The list is described before clearList takes it apart.
    Outcome result{"", describe(head)};
    clearList(&head);
    for (size_t at = 0; at < printed.size();) {
        // Prompts and drawings are matched whole and everything else is copied byte by byte, so an
        // unexpected message shows up unchanged in the comparison.
        if (printed.compare(at, PROMPT.size(), PROMPT) == 0) {
            result.text += "> ";
            at += PROMPT.size();
        } else if (printed.compare(at, 4, "25 |") == 0) {
            // The search starts at this drawing's top row and takes the first ruler after it, so
            // two drawings in one output are folded separately.
            size_t end = printed.find(RULER_END, at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "a drawing without its ruler: " << printed.substr(at, 200);
                break;
            }
            result.text += "[table]\n";
            at = end + RULER_END.size();
        } else {
            result.text += printed[at++];
        }
    }
    return result;
}

const std::string INVALID =
    "Error: Invalid command format. Please use one of the specified formats.\n";
const std::string DIMENSIONS =
    "Error: Invalid dimensions or coordinates. Width, height, x, and y must be greater than "
    "zero.\n";
const std::string CREATED = "Success: Rectangle created successfully.\n";
const std::string OCCUPIED =
    "Error: The specified area is already occupied or exceeds table boundaries.\n";

TEST(CommandLoop, WordsAndTheirRecognition) {
    struct Case {
        const char* name;
        std::string script;
        std::string text;
    };
    // A word that only begins with a command name is passed over in silence, while one that begins
    // with none gets INVALID: "hello created donex done" gives one error and four prompts. The
    // script holding a NUL is built with its length, 22, because a plain C string would end at the
    // NUL.
    const Case cases[] = {
        {"unknown, prefixed and done", "hello created donex done", "> " + INVALID + "> > > "},
        {"no blank after the word", "create1,1+5,5 done", "> > "},
        {"case matters; the arguments are the next word", "Create 1,1+5,5 done",
         "> " + INVALID + "> " + INVALID + "> "},
        {"too short to begin with a name", "crea mer done", "> " + INVALID + "> " + INVALID + "> "},
        {"NUL and high bytes are word characters", std::string("done\0 done\xe9 do\xe9ne done", 22),
         "> > > " + INVALID + "> "},
        {"a very long word is one word", "merge" + std::string(100000, 'x') + " done", "> > "},
        {"end of input instead of done", "hello", "> " + INVALID + "> "},
        {"nothing at all", "", "> "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.script).text, c.text) << c.name;
}

TEST(CommandLoop, ArgumentsAreReadLikeFormattedInput) {
    struct Case {
        const char* name;
        std::string script;
        std::string text;
        std::string list;
    };
    // After a failed read the loop goes on from the first byte not consumed. In "create 1 ,1+5,5"
    // the blank stops the read after the 1, so ",1+5,5" becomes the next word and earns a second
    // error. In "5,-done" the sign is consumed with the failed number, which leaves a plain
    // "done". Format and dimension errors draw no table, whereas a refused operation does.
    const Case cases[] = {
        {"zero x", "create 0,1+5,5", "> " + DIMENSIONS + "> ", ""},
        {"zero y", "create 1,0+5,5", "> " + DIMENSIONS + "> ", ""},
        {"zero width", "create 1,1+0,5", "> " + DIMENSIONS + "> ", ""},
        {"negative height", "create 1,1+5,-5", "> " + DIMENSIONS + "> ", ""},
        {"blank before a comma", "create 1 ,1+5,5", "> " + DIMENSIONS + "> " + INVALID + "> ", ""},
        {"three numbers then done", "create 1,1+5\ndone", "> " + DIMENSIONS + "> ", ""},
        {"a sign swallowed with its number", "create 1,1+5,-done", "> " + DIMENSIONS + "> ", ""},
        {"a lone sign", "create 1,1+5,- 5", "> " + DIMENSIONS + "> " + INVALID + "> ", ""},
        {"two commands on one line", "create 1,1+5,5 create 10,10+5,5 done",
         "> " + CREATED + "[table]\n> " + CREATED + "[table]\n> ", "(1,1,5,5) (10,1,5,5)"},
        {"spread over lines, blanks before numbers", "create\n 1,\n+1+\t5,  5",
         "> " + CREATED + "[table]\n> ", "(1,1,5,5)"},
        {"width beyond 32 bits", "create 1,1+2147483648,5", "> " + OCCUPIED + "[table]\n> ", ""},
        {"leading zeros", "create 0010,0010+05,05", "> " + CREATED + "[table]\n> ", "(10,1,5,5)"},
        {"end of input before the numbers", "create", "> " + DIMENSIONS + "> ", ""},
        {"moveleft with two numbers", "moveleft 1,1",
         "> Error: Invalid moveleft command format.\n> ", ""},
        {"moveright with a bad separator", "moveright 1,1,1",
         "> Error: Invalid moveright command format.\n> " + INVALID + "> ", ""},
        {"merge with three numbers", "merge 1,1+2 done",
         "> Error: Invalid merge command format.\n> ", ""},
        {"merge on an empty table", "merge 1,1+20,20",
         "> Error: Cannot merge the specified rectangles.\n[table]\n> ", ""},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.script);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.list, c.list) << c.name;
    }
}

TEST(CommandLoop, MovesNegateTheirDistance) {
    const std::string table = "create 5,1+5,5 ";
    const std::string moved =
        "> " + CREATED + "[table]\n> Success: Rectangle moved successfully.\n[table]\n> ";
    struct Case {
        const char* script;
        std::string text;
        const char* list;
    };
    // The rectangle covers columns 5 to 9, so 5,3 is a cell inside it and 3,3 is not. Moving left
    // by -2 is moving right by 2, giving column 7. Negating -2147483648 gives 2147483648, which
    // needs more than 32 bits and must end as a boundary error.
    const Case cases[] = {
        {"moveleft 5,3+2", moved, "(3,1,5,5)"},
        {"moveleft 5,3+-2", moved, "(7,1,5,5)"},
        {"moveright 5,3+-2", moved, "(3,1,5,5)"},
        {"moveleft 3,3+2",
         "> " + CREATED +
             "[table]\n> Error: No rectangle found with the specified coordinates or cannot be "
             "moved.\n[table]\n> ",
         "(5,1,5,5)"},
        {"moveleft 5,3+-2147483648",
         "> " + CREATED +
             "[table]\n> Error: Rectangle cannot be moved due to table boundaries.\n[table]\n> ",
         "(5,1,5,5)"},
    };
    for (const Case& c : cases) {
        Outcome r = run(table + c.script);
        EXPECT_EQ(r.text, c.text) << c.script;
        EXPECT_EQ(r.list, c.list) << c.script;
    }
}

TEST(CommandLoop, GoesOnAfterAFailedAllocation) {
    // Only the first create fails; the same command then succeeds, which shows that the failure
    // left the area free.
    failNextAllocation();
    Outcome r = run("create 1,1+5,5 create 1,1+5,5 done");
    EXPECT_EQ(r.text, "> Error: Not enough memory to create the rectangle.\n[table]\n> " + CREATED +
                          "[table]\n> ");
    EXPECT_EQ(r.list, "(1,1,5,5)");
}

TEST(CommandLoop, GravityAfterEveryCommandStacksInCreationOrder) {
    // Each rectangle has already fallen when the next is created: the first lands on row 1, the
    // second on 1+2=3, the third on 3+2=5.
    Outcome r = run("create 10,20+5,2 create 10,15+5,2 create 10,10+5,2 done");
    EXPECT_EQ(r.list, "(10,1,5,2) (10,3,5,2) (10,5,5,2)");
}

}  // namespace
