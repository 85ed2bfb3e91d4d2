// cronometro RUNS INPUT COMMAND [ARG…]: runs the command RUNS times, each
// with INPUT as standard input and /dev/null as standard output, and prints
// the mean wall time in seconds and the largest peak resident memory in KiB.
// No shell stands in between, so even a start-up of a millisecond is timed
// as it is; each child is forked from this small process.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("uso: cronometro GIRI INGRESSO COMANDO [ARGOMENTI]\n", stderr);
        return 2;
    }
    const long giri = std::strtol(argv[1], nullptr, 10);
    long picco = 0;
    const auto inizio = std::chrono::steady_clock::now();
    for (long i = 0; i < giri; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open(argv[2], O_RDONLY);
            const int out = open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0) _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int stato = 0;
        rusage uso{};
        if (pid < 0 || wait4(pid, &stato, 0, &uso) < 0 || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
            std::fprintf(stderr, "cronometro: %s non e' terminato con stato 0\n", argv[3]);
            return 1;
        }
        if (uso.ru_maxrss > picco) picco = uso.ru_maxrss;
    }
    const std::chrono::duration<double> t = std::chrono::steady_clock::now() - inizio;
    std::printf("%.9f %ld\n", t.count() / static_cast<double>(giri), picco);
    return 0;
}
