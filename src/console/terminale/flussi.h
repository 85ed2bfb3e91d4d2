// The byte streams the program reads and writes. Everything that touches the
// outside world goes through these, so a whole session can run in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

class Sorgente {
public:
    virtual ~Sorgente() = default;
    // Up to n bytes into p: how many were read, 0 at the end of the input,
    // or minus the errno value of a read error.
    virtual std::ptrdiff_t leggi(char* p, std::size_t n) = 0;
};

class Destinazione {
public:
    virtual ~Destinazione() = default;
    // Writes all n bytes: 0 on success, otherwise the errno value of the failure.
    virtual int scrivi(const char* p, std::size_t n) = 0;
};

// A file descriptor of the process (standard input, output or error).
class SorgenteFd final : public Sorgente {
public:
    // Bytes are read as they are (on Windows too, where input would otherwise
    // have its line ends changed and end at a Ctrl-Z).
    explicit SorgenteFd(int fd);
    std::ptrdiff_t leggi(char* p, std::size_t n) override;
private:
    int fd_;
};

class DestinazioneFd final : public Destinazione {
public:
    explicit DestinazioneFd(int fd) : fd_(fd) {}
    int scrivi(const char* p, std::size_t n) override;
private:
    int fd_;
};

// In memory, for tests and fuzzing: a text handed out in blocks of at most
// `blocco` bytes, so that reads crossing a block edge get exercised.
class SorgenteTesto final : public Sorgente {
public:
    explicit SorgenteTesto(std::string_view testo, std::size_t blocco = 65536)
        : testo_(testo), blocco_(blocco) {}
    std::ptrdiff_t leggi(char* p, std::size_t n) override;
private:
    std::string_view testo_;
    std::size_t blocco_;
};

class DestinazioneTesto final : public Destinazione {
public:
    int scrivi(const char* p, std::size_t n) override;
    std::string testo;
    int errore = 0;  // when not 0, every write fails with this errno value
};

}  // namespace console
