// rectangles_reference: the command loop over the obviously correct rules, reading standard
// input and writing standard output like `rectangles`. For comparisons and benchmarks only.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "reference.h"

int main() {
    static Reader in;
    openReader(in, STDIN_FILENO);
    RefTable table;
    std::string out;
    for (;;) {
        int goes = refRunCommand(table, in, out);
        if (out.size() >= (1 << 16) || in.next == in.end || goes == 0) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            out.clear();
        }
        if (goes == 0) break;
    }
    std::fputs("\n******* Thanks! *******\n\n\n", stdout);
    return 0;
}
