// The command-line conventions both programs follow: --help and --version, GNU's messages for a
// mistaken option, and `--` to end the options.
#pragma once

#include <string_view>

/// Exit status of a command line that cannot be run as given.
inline constexpr int USAGE_ERROR = 2;

/// Reads the options of `program` from `argv`. With --help, prints `help` on standard output,
/// then the options and where the manual is;
/// with --version, the name, version and licence; with an option it does not know, GNU's two
/// lines on standard error. Returns the exit status when the program is to stop there (0, or
/// USAGE_ERROR), else -1 with `firstOperand` the index in `argv` of the first operand (operands
/// that follow options are moved before it, as GNU programs do). `operands` is 0 when the
/// program takes none: any operand is then a usage error too.
int readOptions(int argc, char** argv, std::string_view program, std::string_view help,
                int operands, int& firstOperand);
