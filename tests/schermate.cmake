# The hand-written screens (schermate.json) as a C++ header, at configure
# time: the tests run under an emulator or Wine as well, where no path of
# this machine is at hand. Every member but "_" becomes a string literal
# in namespace schermate; a list is joined as it is.
#   schermate_in_cpp(JSON HEADER CREDITO)
function(schermate_in_cpp json header credito)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  file(READ ${json} testo)
  string(JSON quanti LENGTH "${testo}")
  math(EXPR ultimo "${quanti} - 1")
  set(corpo "")
  foreach(i RANGE ${ultimo})
    string(JSON nome MEMBER "${testo}" ${i})
    if(nome STREQUAL "_")
      continue()
    endif()
    string(JSON tipo TYPE "${testo}" ${nome})
    set(valore "")
    if(tipo STREQUAL "ARRAY")
      string(JSON pezzi LENGTH "${testo}" ${nome})
      math(EXPR ultimo_pezzo "${pezzi} - 1")
      foreach(j RANGE ${ultimo_pezzo})
        string(JSON pezzo GET "${testo}" ${nome} ${j})
        string(APPEND valore "${pezzo}")
      endforeach()
    elseif(tipo STREQUAL "STRING")
      string(JSON valore GET "${testo}" ${nome})
    else()
      message(FATAL_ERROR "${json}: ${nome} non è un testo né una lista di testi")
    endif()
    string(REPLACE "{credito}" "${credito}" valore "${valore}")
    string(REPLACE "\\" "\\\\" valore "${valore}")
    string(REPLACE "\"" "\\\"" valore "${valore}")
    string(REPLACE "\n" "\\n" valore "${valore}")
    string(REPLACE "\t" "\\t" valore "${valore}")
    string(REPLACE "\r" "\\r" valore "${valore}")
    string(APPEND corpo "inline constexpr char ${nome}[] = \"${valore}\";\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT
"// Made from tests/schermate.json when the build is configured: change that file, not this one.
#pragma once

namespace schermate {

@corpo@
}  // namespace schermate
" @ONLY)
endfunction()
