// rectangles: the interactive table. Reads commands on standard input until "done".
#include <unistd.h>

#include "menu.h"
#include "output.h"
#include "reader.h"

int main() {
    static Reader in;
    openReader(in, STDIN_FILENO);
    menu(in);
    int status = 0;
    if (in.error != 0) {
        complain("rectangles", "cannot read standard input", in.error);
        status = 1;
    }
    if (outFailed()) {
        complain("rectangles", "cannot write to standard output");
        status = 1;
    }
    return status;
}
