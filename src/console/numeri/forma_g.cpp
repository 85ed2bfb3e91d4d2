#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/numeri/forma_g.h"
#include "console/numeri/libreria.h"
#include "console/numeri/numeri.h"

namespace console {

char* forma_g(char* p, char* fine, float x) {
    if (char* r = forma_g_con_interi(p, x)) return r;
    const std::uint32_t bit = bit_cast<std::uint32_t>(x);
    if ((bit & 0x7f800000u) == 0x7f800000u) {
        // Written from the float's own sign bit: widening a NaN to double
        // keeps its sign on most processors, but not by any rule.
        const bool negativo = (bit >> 31) != 0;
        const std::string_view t = (bit & 0x7fffffu) != 0 ? (negativo ? "-nan" : "nan") : (negativo ? "-inf" : "inf");
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    return forma_g_esatta(p, fine, static_cast<double>(x));
}

}  // namespace console
