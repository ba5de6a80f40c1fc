// rectangles: the interactive table. Reads commands on standard input until "done".
#include <unistd.h>

#include "menu.h"
#include "output.h"

int main() {
    menu();
    if (outFailed()) {
        static constexpr char MESSAGE[] = "rectangles: cannot write to standard output\n";
        [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, MESSAGE, sizeof MESSAGE - 1);
        return 1;
    }
    return 0;
}
