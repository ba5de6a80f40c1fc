// rectangles: the interactive table. Reads commands from the script files named, in turn, or
// from standard input, until "done" or the end of the input.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "editor.h"
#include "menu.h"
#include "options.h"
#include "output.h"
#include "reader.h"

namespace {

constexpr char PROGRAM[] = "rectangles";

constexpr char HELP[] =
    "Usage: rectangles [OPTION]... [FILE]...\n"
    "Rectangles fall on a table of 80 x 25 text cells, as commands place, move and merge them.\n"
    "Reads the commands from each FILE in turn, as one stream, or from standard input when no\n"
    "FILE is given or FILE is -. At a terminal, lines are edited and kept in a history.\n"
    "\n"
    "Commands:\n"
    "  create x,y+l,h      place a rectangle of width l and height h with its lower-left\n"
    "                      cell at column x, row y\n"
    "  moveleft x,y+p      move the rectangle covering cell (x, y) p columns left\n"
    "  moveright x,y+p     move it p columns right\n"
    "  merge x1,y1+x2,y2   merge two rectangles of the same column and width, one on the other\n"
    "  done                end the run\n";

}  // namespace

int main(int argc, char** argv) {
    int first = 0;
    int status = readOptions(argc, argv, PROGRAM, HELP, 1, first);
    // A status of zero or more is the final exit status; a negative one means carry on, and stays
    // negative until an open fails below.
    if (status >= 0) return status;

    // Every script is opened before anything runs, so a wrong name costs nothing.
    // No operand reads standard input, as "-" does.
    std::vector<std::string> names(argv + first, argv + argc);
    if (names.empty()) names.emplace_back("-");
    std::vector<int> fds;
    for (std::string& name : names) {
        // Only the exact name "-" selects standard input; a file of that name can still be given
        // as "./-".
        int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            complain(PROGRAM, name, errno);
            // The loop goes on after a failure, so one run reports every name that cannot be
            // opened.
            status = USAGE_ERROR;
        }
        // Pushed even when the open failed, to keep fds and names parallel: in.source indexes
        // names below.
        fds.push_back(fd);
        // Renamed only after the comparison above, for the read error message.
        if (name == "-") name = "standard input";
    }
    if (status >= 0) return status;

    // Looks for the descriptor, since "-" has been replaced in names by now.
    bool readsStandardInput = std::find(fds.begin(), fds.end(), STDIN_FILENO) != fds.end();
    // Short-circuits: the editor is opened only if standard input is among the sources and
    // onTerminal() holds.
    int edit = readsStandardInput && onTerminal() && openEditor(PROGRAM, userHistoryPath());

    static Reader in;
    openReaders(in, fds.data(), static_cast<int>(fds.size()), edit);
    menu(in);
    closeEditor();

    status = 0;
    if (in.error != 0) {
        complain(PROGRAM, "cannot read " + names[static_cast<size_t>(in.source)], in.error);
        status = 1;
    }
    // Tested apart from the read error, so one run can report both.
    if (outFailed()) {
        complain(PROGRAM, "cannot write to standard output");
        status = 1;
    }
    return status;
}
