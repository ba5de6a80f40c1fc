// The line editor at a terminal: when standard input and standard output are both terminals,
// commands are typed through libedit, with emacs keys, history kept across runs, Tab completion
// of the command words and a Ctrl-C that drops only the line being typed. Elsewhere nothing of
// this is used, and input and output stay byte for byte what they are without a terminal.
//
// The prompt is what the program printed after its last newline: the editor shows and redraws
// it, so editing a long line on a narrow terminal stays correct. A line that continues an
// unfinished command is prompted with CONTINUATION_PROMPT, and an empty line prompts again as
// before.
//
// The history file holds the last HISTORY_LINES lines entered, in libedit's own format. It is
// rewritten after each line entered, merged with what other runs wrote since, into a new file
// that then replaces the old one, so a crash or a second run at the same time never leaves it
// truncated or mixed. A history file that cannot be read or written changes nothing else: one
// line on standard error says so, once.
#pragma once

#include <cstddef>
#include <string>

/// The prompt of a line that continues an unfinished command.
inline constexpr char CONTINUATION_PROMPT[] = "... ";
/// Lines kept in the history, in memory and in its file.
inline constexpr int HISTORY_LINES = 1000;

/// 1 when standard input and standard output are both terminals.
int onTerminal();

/// The history file named by the environment's values, which may be null: `rectanglesHistory`
/// when set (empty: no file, and "" comes back), else `stateHome`/rectangles/history when
/// `stateHome` is an absolute path, else `home`/.local/state/rectangles/history; "" when no
/// home is known either.
std::string historyPath(const char* rectanglesHistory, const char* stateHome, const char* home);

/// The history file for this user, from RECTANGLES_HISTORY, XDG_STATE_HOME and HOME (or the
/// password database), as `historyPath` says.
std::string userHistoryPath();

/// Starts the editor on standard input and output, named `program` (for ~/.editrc), with the
/// history file `historyFile` ("" for none, whose folder is made when missing). Catches SIGINT
/// from then on. Returns 1 when the editor runs, 0 when it could not be started.
int openEditor(const char* program, const std::string& historyFile);

/// Reads one line through the editor, after writing out everything printed up to its last
/// newline; the rest is the prompt. Sets `line` and `length` to the line with its newline
/// (valid until the next call) and returns 1, or returns 0 at the end of input (Ctrl-D on an
/// empty line). A Ctrl-C drops the line being typed and asks again.
int editorLine(const char*& line, size_t& length);

/// Ends the editor, leaving the terminal as it was found. Does nothing when it is not running.
void closeEditor();
