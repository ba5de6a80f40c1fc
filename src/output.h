// The program's output: everything either program prints goes through one buffer, in order.
// By default the buffer drains to standard output when it is full, when the input reader is
// about to wait for more input, and at exit; a text too large to be worth copying is written
// straight from where it lies, right after what is buffered. Tests point the output at memory
// instead. Writing waits while standard output is not ready (a full non-blocking pipe), so
// nothing is lost whatever the descriptor's flags.
#pragma once

#include <string>
#include <string_view>

/// Appends `text` to the output, in order after everything written before.
void writeOut(std::string_view text);

/// Sends everything buffered to its destination.
void flushOut();

/// Sends everything buffered up to and including its last newline to its destination, and
/// takes the rest out of the output: the line still open, which a line editor shows as its
/// prompt. Returns that rest, empty when everything buffered ended with a newline.
std::string takeOpenLine();

/// Sends all later output to the end of `*sink`, or to standard output again when `sink` is null.
/// Whatever was buffered for the previous destination is flushed there first.
void redirectOut(std::string* sink);

/// Writes every later text through at once, unbuffered: for a program that may end abnormally
/// and must not lose what it printed before.
void unbufferOut();

/// 1 once a write to standard output has failed; all later output is then dropped.
int outFailed();

/// Waits until `fd` is ready for `events` (as for poll), retrying when a signal interrupts.
/// Returns 1 when it is ready (or hung up, or in error, which the next call on it reports), 0 when
/// poll itself fails.
int awaitDescriptor(int fd, short events);

/// Writes `text` to standard error at once, unbuffered.
void writeError(std::string_view text);

/// Writes "`program`: `what`\n" to standard error at once, with ": " and the text of `error`
/// (an errno value) before the newline when `error` is not 0.
void complain(std::string_view program, std::string_view what, int error = 0);
