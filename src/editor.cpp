#include "editor.h"

#include <histedit.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "output.h"

namespace {

constexpr std::string_view COMMAND_NAMES[] = {"create", "moveleft", "moveright", "merge", "done"};

struct Editor {
    EditLine* el = nullptr;
    History* history = nullptr;
    std::string program;
    std::string historyFile;    // "" when there is none, or it is not to be touched
    std::string prompt;         // what the prompt function shows
    bool lastLineBlank = true;  // so an empty line prompts again as before
    bool complained = false;    // about the history file, once
    struct sigaction oldInterrupt {};
};

Editor editor;
volatile sig_atomic_t interrupted = 0;

void onInterrupt(int /*signal*/) {
    interrupted = 1;
}

char* showPrompt(EditLine* /*el*/) {
    return editor.prompt.data();
}

// Says once what went wrong with the history file; the run goes on without it.
void historyTrouble(std::string_view what, int error) {
    if (editor.complained) return;
    editor.complained = true;
    std::string text(what);
    text.append(" the history file ").append(editor.historyFile);
    complain(editor.program, text, error);
}

// Makes the folders leading to `file`, as the owner's alone where they are new.
void makeFolders(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        ::mkdir(file.substr(0, slash).c_str(), 0700);  // a failure shows when the file is written
    }
}

// Adds the lines of the history file to `history`. Returns 1 when they were read or there is no
// file yet, 0 with `errno` set when it is there and cannot be read as a history file.
int loadHistory(History* history, const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return errno == ENOENT ? 1 : 0;
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return 0;
    }
    if (status.st_size == 0) return 1;
    HistEvent event;
    errno = 0;
    if (::history(history, &event, H_LOAD, file.c_str()) < 0) {
        if (errno == 0) errno = EINVAL;  // there, but not in the history format
        return 0;
    }
    return 1;
}

// A history that keeps the last HISTORY_LINES lines and no immediate repeat; null when none
// could be made.
History* newHistory() {
    History* history = ::history_init();
    if (history == nullptr) return nullptr;
    HistEvent event;
    ::history(history, &event, H_SETSIZE, HISTORY_LINES);
    ::history(history, &event, H_SETUNIQUE, 1);
    return history;
}

// Adds the history file's lines to `history`. When the file is there but cannot be read as a
// history, says so and leaves it alone for the rest of the run: it is not ours to overwrite.
// Returns 1 when the lines were read or there is no file yet.
int loadOrLeaveAlone(History* history) {
    if (loadHistory(history, editor.historyFile) != 0) return 1;
    historyTrouble("cannot read", errno);
    editor.historyFile.clear();
    return 0;
}

// Writes `history` to a new file beside the history file, then puts it in the old one's place,
// so that the file is always either the old one or the new one, whole.
int replaceHistoryFile(History* history) {
    std::string temporary = editor.historyFile + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return 0;
    std::FILE* out = ::fdopen(fd, "w");
    if (out == nullptr) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return 0;
    }
    HistEvent event;
    bool written = ::history(history, &event, H_SAVE_FP, out) >= 0 && std::fflush(out) == 0 &&
                   ::fsync(fd) == 0;
    int error = errno;
    written = std::fclose(out) == 0 && written;
    if (written && ::rename(temporary.c_str(), editor.historyFile.c_str()) == 0) return 1;
    error = written ? errno : error;
    ::unlink(temporary.c_str());
    errno = error;
    return 0;
}

// Records `line` in this run's history and in the file, merged with what other runs wrote to
// it since this one read it.
void remember(const std::string& line) {
    HistEvent event;
    ::history(editor.history, &event, H_ENTER, line.c_str());
    if (editor.historyFile.empty()) return;
    History* merged = newHistory();
    if (merged == nullptr) return;
    if (loadOrLeaveAlone(merged) != 0) {
        ::history(merged, &event, H_ENTER, line.c_str());
        if (replaceHistoryFile(merged) == 0) historyTrouble("cannot write", errno);
    }
    ::history_end(merged);
}

// Tab: completes the command word before the cursor, or lists the names it may begin.
unsigned char completeCommand(EditLine* el, int /*key*/) {
    const LineInfo* line = el_line(el);
    const char* start = line->cursor;
    while (start > line->buffer && std::isspace(static_cast<unsigned char>(start[-1])) == 0)
        --start;
    std::string_view word(start, static_cast<size_t>(line->cursor - start));
    std::string_view matches[std::size(COMMAND_NAMES)];
    size_t count = 0;
    for (std::string_view name : COMMAND_NAMES) {
        if (name.substr(0, word.size()) == word) matches[count++] = name;
    }
    if (count == 0) return CC_ERROR;
    size_t common = matches[0].size();
    for (size_t i = 1; i < count; ++i) {
        auto differ = std::mismatch(matches[0].begin(), matches[0].begin() + common,
                                    matches[i].begin(), matches[i].end());
        common = static_cast<size_t>(differ.first - matches[0].begin());
    }
    std::string insert(matches[0].substr(word.size(), common - word.size()));
    if (count == 1) insert += ' ';
    if (!insert.empty()) {
        el_insertstr(el, insert.c_str());
        return CC_REFRESH;
    }
    std::string list = "\n";
    for (size_t i = 0; i < count; ++i)
        list.append(matches[i]).append(i + 1 < count ? " " : "\n");
    std::FILE* out = nullptr;
    if (el_get(el, EL_GETFP, 1, &out) == 0 && out != nullptr) {
        std::fputs(list.c_str(), out);
        std::fflush(out);
    }
    return CC_REDISPLAY;
}

// White space is the C locale's, the six characters that also part the reader's words.
bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

int onTerminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

std::string historyPath(const char* rectanglesHistory, const char* stateHome, const char* home) {
    if (rectanglesHistory != nullptr) return rectanglesHistory;
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::string(stateHome) + "/rectangles/history";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/state/rectangles/history";
    }
    return "";
}

std::string userHistoryPath() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return historyPath(std::getenv("RECTANGLES_HISTORY"), std::getenv("XDG_STATE_HOME"), home);
}

int openEditor(const char* program, const std::string& historyFile) {
    if (editor.el != nullptr) return 1;
    editor.program = program;
    editor.historyFile = historyFile;
    editor.history = newHistory();
    if (editor.history == nullptr) return 0;
    if (!historyFile.empty()) {
        makeFolders(historyFile);
        loadOrLeaveAlone(editor.history);
    }
    // Without SA_RESTART, so that Ctrl-C ends the wait for a key and el_gets returns.
    struct sigaction interrupt {};
    interrupt.sa_handler = onInterrupt;
    sigemptyset(&interrupt.sa_mask);
    ::sigaction(SIGINT, &interrupt, &editor.oldInterrupt);
    editor.el = el_init(program, stdin, stdout, stderr);
    if (editor.el == nullptr) {
        closeEditor();
        return 0;
    }
    el_set(editor.el, EL_EDITOR, "emacs");
    el_set(editor.el, EL_SIGNAL, 1);  // the terminal is restored before any signal ends the run
    el_set(editor.el, EL_PROMPT, showPrompt);
    el_set(editor.el, EL_HIST, ::history, editor.history);
    // The wide form keeps the names as given; the narrow one copies them and never frees them.
    el_wset(editor.el, EL_ADDFN, L"rectangles-complete", L"Complete a command word",
            completeCommand);
    el_set(editor.el, EL_BIND, "^I", "rectangles-complete", nullptr);
    el_source(editor.el, nullptr);  // the user's ~/.editrc
    return 1;
}

int editorLine(const char*& line, size_t& length) {
    std::string open = takeOpenLine();
    if (!open.empty()) {
        editor.prompt = open;
    } else if (!editor.lastLineBlank) {
        editor.prompt = CONTINUATION_PROMPT;
    }
    for (;;) {
        interrupted = 0;
        int count = 0;
        const char* got = el_gets(editor.el, &count);
        if (got != nullptr && count > 0) {
            line = got;
            length = static_cast<size_t>(count);
            std::string text(got, length);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            editor.lastLineBlank = isBlankLine(text);
            if (!editor.lastLineBlank) remember(text);
            return 1;
        }
        if (interrupted == 0) return 0;
        // Ctrl-C: the line typed so far is dropped, and the same prompt comes on a new line.
        writeOut("\n");
        flushOut();
    }
}

void closeEditor() {
    if (editor.el != nullptr) el_end(editor.el);
    if (editor.history != nullptr) ::history_end(editor.history);
    if (editor.el != nullptr || editor.history != nullptr) {
        ::sigaction(SIGINT, &editor.oldInterrupt, nullptr);
    }
    editor.el = nullptr;
    editor.history = nullptr;
}
