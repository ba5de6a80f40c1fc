// The command loop of `rectangles`: prints the prompt, reads a command word and its numbers,
// runs the command against the table and shows the table after every command that reached a
// table operation.
#pragma once

#include "list.h"
#include "reader.h"

/// Runs the command loop on `in` with an empty table until "done" or the end of input (a failed
/// read ends it too, and stays in `in.error`), prints the farewell text, flushes the output and
/// frees the table. Returns 0.
int menu(Reader& in);

/// One pass of the loop on the table at `*head`: prints the prompt, reads one command word from
/// `in` and runs the command, with its error line or its operation followed by gravity, the
/// drawing and the alerts. Returns 0 when the loop must end ("done" or the end of input), else 1.
int runCommand(Node** head, Reader& in);

/// The text printed when the loop ends.
inline constexpr const char FAREWELL[] = "\n******* Thanks! *******\n\n\n";
