#include "output.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Large enough that a script read from a file costs few writes, small enough to stay in cache.
constexpr size_t BUFFER_SIZE = size_t{1} << 18;

char storage[BUFFER_SIZE];
std::string* memorySink = nullptr;
int failed = 0;

// Writes the buffered bytes and then `extra` to the destination, in one call where it can.
void writeAll(std::string_view extra) {
    if (memorySink != nullptr) {
        memorySink->append(outBuffer.data, outBuffer.used);
        memorySink->append(extra);
        outBuffer.used = 0;
        return;
    }
    iovec parts[2] = {{outBuffer.data, outBuffer.used},
                      {const_cast<char*>(extra.data()), extra.size()}};
    iovec* part = parts;
    int count = 2;
    outBuffer.used = 0;
    while (count > 0 && failed == 0) {
        if (part->iov_len == 0) {
            ++part;
            --count;
            continue;
        }
        ssize_t written = ::writev(STDOUT_FILENO, part, count);
        if (written < 0) {
            if (errno == EINTR) continue;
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

}  // namespace

OutBuffer outBuffer{storage, 0, BUFFER_SIZE};

void flushOut() {
    writeAll({});
}

void writeOutSlow(std::string_view text) {
    if (text.size() >= OUT_DIRECT_SIZE || text.size() >= outBuffer.capacity) {
        writeAll(text);
        return;
    }
    flushOut();
    std::memcpy(outBuffer.data, text.data(), text.size());
    outBuffer.used = text.size();
}

void redirectOut(std::string* sink) {
    flushOut();
    memorySink = sink;
}

void unbufferOut() {
    flushOut();
    outBuffer.capacity = 0;
}

int outFailed() {
    return failed;
}
