// The program's screens as a piped session shows them, written out by hand:
// what the transcript tests expect. The fixed texts are the fixture's
// (schermate.json); here they are put together.
#pragma once

#include <string>
#include <utility>

#include "schermate.h"

namespace testi {

inline const std::string menu = schermate::menu;
inline const std::string errore = schermate::scelta_non_consentita;
inline const std::string fine = schermate::congedo;
inline const std::string non_valido = schermate::non_valido;
inline const std::string troppo_grande = schermate::troppo_grande;
inline const std::string troppo_piccolo = schermate::troppo_piccolo;

// The message for a comma right after a number: the item as quoted, and the
// coordinate that number went to, its point and its value as written.
inline std::string virgola(const std::string& voce, const std::string& asse, const std::string& punto,
                           const std::string& valore) {
    std::string t = schermate::virgola;
    const std::pair<const char*, const std::string&> pezzi[] = {
        {"{voce}", voce}, {"{asse}", asse}, {"{punto}", punto}, {"{valore}", valore}};
    for (const auto& [segnaposto, testo] : pezzi) t.replace(t.find(segnaposto), std::string(segnaposto).size(), testo);
    return t;
}
inline const std::string chiedi_x = schermate::chiedi_x;
inline const std::string chiedi_y = schermate::chiedi_y;
inline const std::string retta_intestazione = schermate::retta_intestazione;

inline std::string retta_domande() {
    return retta_intestazione +
           "\tCoordinate del punto P1 :\n\n" + chiedi_x + chiedi_y + "\n" +
           "\tCoordinate del punto P2 :\n\n" + chiedi_x + chiedi_y + "\n";
}

// The line screen for points written as x1, y1, x2, y2 and the equation
// (or " 0 ") the screen ends with.
inline std::string retta(const std::string& x1, const std::string& y1, const std::string& x2,
                         const std::string& y2, const std::string& equazione) {
    return retta_domande() +
           "\n\t\t\tProcedimento :"
           "\n\n\t\t P1 (" + x1 + " , " + y1 + ")" + " \tP2 (" + x2 + " , " + y2 + ")\n\n" +
           "\n\tCaricamento della matrice : \n\n" +
           "\t\tx\ty\t1\t\n\n" +
           "\t\t" + x1 + "\t" + y1 + "\t1\t\n\n" +
           "\t\t" + x2 + "\t" + y2 + "\t1\t\n\n" +
           "\n\n\tL'equazione della retta e' : " + equazione +
           (equazione == " 0 " ? "\n\n\t" : "\n\n\n\n\t");
}

inline const std::string area_intestazione = schermate::area_intestazione;

inline std::string area_domande() {
    std::string t = area_intestazione;
    for (const char* i : {"1", "2", "3"}) {
        t += std::string("\tCoordinate del vertice V") + i + " :\n\n" + chiedi_x + chiedi_y + "\n";
    }
    return t + "\n\n";
}

// The triangle screen for vertices written as v[0] to v[5] (x1, y1, …) and
// the area as written.
inline std::string area(const std::string (&v)[6], const std::string& superficie) {
    return area_domande() +
           "\n\t\t\t\tProcedimento :"
           "\n\n\t\t V1 (" + v[0] + " , " + v[1] + ")" +
           " \tV2 (" + v[2] + " , " + v[3] + ")" +
           " \tV3 (" + v[4] + " , " + v[5] + ")\n\n" +
           "\n\tCaricamento della matrice : \n\n\n" +
           "\t\t1 \t|  " + v[0] + "  " + v[1] + "  1  |\n\n" +
           "\t\t- \t|  " + v[2] + "  " + v[3] + "  1  |\n\n" +
           "\t\t2 \t|  " + v[4] + "  " + v[5] + "  1  |\n\n" +
           "\n\n\tIl valore dell'area del triangolo e' = " + superficie + "\n\n";
}

inline const std::string input_terminato = schermate::input_terminato;

}  // namespace testi
