#include "output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Large enough that a script read from a file costs few writes, small enough to stay in cache.
constexpr size_t BUFFER_SIZE = size_t{1} << 18;
// A text at least this large is written from where it lies rather than copied first (the merge
// alerts of a busy table): the copy would cost more than the extra part of a writev.
constexpr size_t DIRECT_SIZE = size_t{1} << 14;

char storage[BUFFER_SIZE];
size_t used = 0;
size_t capacity = BUFFER_SIZE;  // 0 when unbuffered
std::string* memorySink = nullptr;
int failed = 0;

// A pipe of the default size (64 KiB) makes the two programs on its ends take turns far more
// often than the output needs; a larger one, where the system allows it, lets a long script
// run at the speed of its reader.
void widenPipe() {
#ifdef F_SETPIPE_SZ
    constexpr int WIDE_PIPE = 1 << 20;
    int size = ::fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
    if (size >= 0 && size < WIDE_PIPE) ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, WIDE_PIPE);
#endif
}

// Writes both parts to standard output, resuming after partial writes and waiting while the
// descriptor is not ready. Sets `failed` on any other error.
void writeParts(std::string_view first, std::string_view second) {
    static bool widened = false;
    if (!widened) {
        widened = true;
        widenPipe();
    }
    iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                      {const_cast<char*>(second.data()), second.size()}};
    iovec* part = parts;
    int count = 2;
    while (failed == 0) {
        while (count > 0 && part->iov_len == 0) {
            ++part;
            --count;
        }
        if (count == 0) break;
        ssize_t written = ::writev(STDOUT_FILENO, part, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) &&
                awaitDescriptor(STDOUT_FILENO, POLLOUT) != 0) {
                continue;
            }
            failed = 1;
            break;
        }
        auto done = static_cast<size_t>(written);
        while (count > 0 && done >= part->iov_len) {
            done -= part->iov_len;
            ++part;
            --count;
        }
        if (count > 0) {
            part->iov_base = static_cast<char*>(part->iov_base) + done;
            part->iov_len -= done;
        }
    }
}

// Sends everything buffered, then `extra`, to the destination, and empties the buffer.
void flushWith(std::string_view extra) {
    if (memorySink != nullptr) {
        memorySink->append(storage, used);
        memorySink->append(extra);
    } else {
        writeParts({storage, used}, extra);
    }
    used = 0;
}

}  // namespace

void writeOut(std::string_view text) {
    if (text.size() <= capacity - used && text.size() < DIRECT_SIZE) {
        std::memcpy(storage + used, text.data(), text.size());
        used += text.size();
    } else if (text.size() >= DIRECT_SIZE || text.size() > capacity) {
        flushWith(text);
    } else {
        flushWith({});
        std::memcpy(storage, text.data(), text.size());
        used = text.size();
    }
}

void flushOut() {
    flushWith({});
}

std::string takeOpenLine() {
    std::string_view buffered(storage, used);
    size_t lineStart = buffered.rfind('\n') + 1;  // 0 when there is no newline
    std::string open(buffered.substr(lineStart));
    used = lineStart;
    flushOut();
    return open;
}

void redirectOut(std::string* sink) {
    flushOut();
    memorySink = sink;
}

void unbufferOut() {
    flushOut();
    capacity = 0;
}

int outFailed() {
    return failed;
}

void writeError(std::string_view text) {
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(STDERR_FILENO, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;  // nowhere else to say it
        next += written;
        left -= static_cast<size_t>(written);
    }
}

void complain(std::string_view program, std::string_view what, int error) {
    std::string line;
    line.append(program).append(": ").append(what);
    if (error != 0) line.append(": ").append(std::strerror(error));
    line += '\n';
    writeError(line);
}

int awaitDescriptor(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        if (::poll(&watched, 1, -1) >= 0) return 1;
        if (errno != EINTR) return 0;
    }
}
