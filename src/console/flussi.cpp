/*
 * Moves bytes between memory and either a descriptor or a string. A read returns its count, 0 at
 * the end or a negated errno value, and Lettore tells an end from a failure by that sign. A write
 * returns 0 once all bytes are out, otherwise a positive errno value.
 */
#include "console/flussi.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#elif !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <unistd.h>
#endif

namespace console {

#ifdef _WIN32

// Text mode would turn CR LF into LF and take Ctrl+Z as the end.
SorgenteFd::SorgenteFd(int fd) : fd_(fd) { _setmode(fd, _O_BINARY); }

std::ptrdiff_t SorgenteFd::leggi(char* p, std::size_t n) {
    const unsigned int k = static_cast<unsigned int>(std::min<std::size_t>(n, 1u << 30));
    const int r = _read(fd_, p, k);
    // A plain 0 here would pass for the end of the input, hence EIO when errno is unset.
    return r >= 0 ? r : -(errno != 0 ? errno : EIO);
}

int DestinazioneFd::scrivi(const char* p, std::size_t n) {
    while (n > 0) {
        const unsigned int k = static_cast<unsigned int>(std::min<std::size_t>(n, 1u << 30));
        const int r = _write(fd_, p, k);
        if (r < 0) return errno;
        // With no progress, n would never reach 0 and the loop would not end.
        if (r == 0) return EIO;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

#elif !defined(__EMSCRIPTEN__)  // the browser's descriptors are in web.cpp

SorgenteFd::SorgenteFd(int fd) : fd_(fd) {}

std::ptrdiff_t SorgenteFd::leggi(char* p, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd_, p, n);
        if (r >= 0) return r;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking by whoever started us: wait for
            // data instead of spinning.
            pollfd pf{fd_, POLLIN, 0};
            // When poll itself fails, errno below is poll's.
            if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return -errno;
    }
}

int DestinazioneFd::scrivi(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::write(fd_, p, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd pf{fd_, POLLOUT, 0};
                if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
            }
            return errno;
        }
        if (r == 0) return EIO;
        // Writes may be partial: if 4 of 10 bytes go out, the next turn offers the other 6.
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

#endif

std::ptrdiff_t SorgenteTesto::leggi(char* p, std::size_t n) {
    // With n = 8, blocco_ = 3 and 5 bytes left, successive reads give 3, 2, then 0.
    const std::size_t k = std::min({n, blocco_, testo_.size()});
    std::memcpy(p, testo_.data(), k);
    testo_.remove_prefix(k);
    return static_cast<std::ptrdiff_t>(k);
}

int DestinazioneTesto::scrivi(const char* p, std::size_t n) {
    // A non-zero errore leaves testo untouched.
    if (errore != 0) return errore;
    testo.append(p, n);
    return 0;
}

}  // namespace console
