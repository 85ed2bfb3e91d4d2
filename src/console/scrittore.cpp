#include "console/scrittore.h"

#include <charconv>

#include "console/console.h"

namespace console {

Scrittore::Scrittore(Destinazione& destinazione)
    : destinazione_(destinazione), buf_(new char[capacita]) {}

void Scrittore::svuota() {
    if (usati_ == 0) return;
    const std::size_t n = usati_;
    usati_ = 0;
    if (const int e = destinazione_.scrivi(buf_.get(), n); e != 0) throw fine_sessione{2, e};
}

void Scrittore::scrivi_lungo(std::string_view testo) {
    svuota();
    if (testo.size() <= capacita) {
        std::memcpy(buf_.get(), testo.data(), testo.size());
        usati_ = testo.size();
    } else if (const int e = destinazione_.scrivi(testo.data(), testo.size()); e != 0) {
        throw fine_sessione{2, e};
    }
}

void Scrittore::scrivi_intero(int n) {
    constexpr std::size_t max = 12;
    char* p = spazio(max);
    usati_ += static_cast<std::size_t>(std::to_chars(p, p + max, n).ptr - p);
}

void Scrittore::scrivi_reale(float x) {
    // "-1.23457e-308" at the longest, well inside this.
    constexpr std::size_t max = 32;
    char* p = spazio(max);
    const auto r = std::to_chars(p, p + max, static_cast<double>(x), std::chars_format::general, 6);
    usati_ += static_cast<std::size_t>(r.ptr - p);
}

}  // namespace console
