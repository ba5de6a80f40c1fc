/*
 * Scans the command line with getopt_long and either answers at once, for help, version or a
 * mistake, or returns -1 with the place where the operands start. Answers go to standard output
 * and complaints to standard error, and the exit status comes back to the caller, who need only
 * stop on anything but -1.
 */
#include "options.h"

#include <getopt.h>

#include <string>

#include "output.h"

namespace {

// The letters are only return values: the short option string passed is empty, so -h is refused.
// The zero entry ends the table for getopt_long.
constexpr option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// GNU's "`program`: `problem`" and "Try '`program` --help' for more information." on standard
// error.
void usageError(std::string_view program, std::string_view problem) {
    complain(program, problem);
    std::string hint = "Try '";
    hint.append(program).append(" --help' for more information.\n");
    writeError(hint);
}

// Prints the answer to --help or --version; returns the exit status.
int answer(const std::string& text) {
    writeOut(text);
    flushOut();
    // Asked after the flush, so that a write failing only there still gives status 1.
    return outFailed() != 0 ? 1 : 0;
}

}  // namespace

int readOptions(int argc, char** argv, std::string_view program, std::string_view help,
                int operands, int& firstOperand) {
    opterr = 0;  // the messages name the program as it is called by name, whatever argv[0] says
    optind = 1;
    for (int option = 0; (option = getopt_long(argc, argv, "", LONG_OPTIONS, nullptr)) != -1;) {
        if (option == 'h') {
            std::string text(help);
            text.append(
                    "\n"
                    "Options:\n"
                    "      --help     display this help and exit\n"
                    "      --version  output version information and exit\n"
                    "\n"
                    "Full documentation: man ")
                .append(program)
                .append("\n");
            return answer(text);
        }
        if (option == 'V') {
            std::string version(program);
            version.append(" " RECTANGLES_VERSION "\n")
                .append("Copyright (C) 2026 The rectangles authors.\n")
                .append("License: MIT <https://opensource.org/licenses/MIT>.\n");
            return answer(version);
        }
        std::string problem;
        // An unknown -x leaves its letter in optopt; an unknown long option leaves 0, and is
        // quoted from the argv entry just passed.
        if (optopt != 0) {
            problem = "invalid option -- '";
            problem.append(1, static_cast<char>(optopt)).append("'");
        } else {
            problem = "unrecognized option '";
            problem.append(argv[optind - 1]).append("'");
        }
        usageError(program, problem);
        return USAGE_ERROR;
    }
    if (operands == 0 && optind < argc) {
        usageError(program, std::string("extra operand '") + argv[optind] + "'");
        return USAGE_ERROR;
    }
    firstOperand = optind;
    return -1;
}
