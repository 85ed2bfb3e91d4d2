# Read by cpack for a cross-built .deb: Depends from the program's own
# dynamic section. The C++ runtime is linked in, so the C library (with its
# libm and loader) is all the program may need; anything else is an error.
execute_process(COMMAND ${SARRUS_OBJDUMP} -p ${SARRUS_PROGRAMMA}
                OUTPUT_VARIABLE testo RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "${SARRUS_OBJDUMP} non legge ${SARRUS_PROGRAMMA}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" richieste "${testo}")
foreach(r IN LISTS richieste)
  string(REGEX REPLACE "NEEDED +" "" libreria "${r}")
  if(NOT libreria MATCHES "^(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-a-z0-9]*\\.so\\.[0-9]+)$")
    message(FATAL_ERROR "${SARRUS_PROGRAMMA} richiede ${libreria}, che il pacchetto non dichiara")
  endif()
endforeach()
# The newest GLIBC_x.y symbol version the program refers to.
string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" versioni "${testo}")
set(minima 0)
foreach(v IN LISTS versioni)
  string(REPLACE "GLIBC_" "" v "${v}")
  if(v VERSION_GREATER minima)
    set(minima ${v})
  endif()
endforeach()
if(minima STREQUAL "0")
  message(FATAL_ERROR "nessuna versione di GLIBC in ${SARRUS_PROGRAMMA}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${minima})")
