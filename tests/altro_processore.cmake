# Configures the project for Linux on a processor that has no packages
# (riscv64), with the host's compiler, and checks that the configure
# succeeds, says once that there are no packages, and makes no package
# configuration. Run with cmake -P and SORGENTI, CARTELLA, COMPILATORE,
# GENERATORE.
file(REMOVE_RECURSE ${CARTELLA})
file(MAKE_DIRECTORY ${CARTELLA})
file(WRITE ${CARTELLA}/riscv64.cmake
"set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_CXX_COMPILER ${COMPILATORE})
")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SORGENTI} -B ${CARTELLA}/build -G ${GENERATORE}
          -DCMAKE_TOOLCHAIN_FILE=${CARTELLA}/riscv64.cmake -DSARRUS_BENCH=OFF
  RESULT_VARIABLE stato
  OUTPUT_VARIABLE uscita
  ERROR_VARIABLE errori)
if(NOT stato EQUAL 0)
  message(FATAL_ERROR "la configurazione per riscv64 non riesce (${stato}):\n${uscita}\n${errori}")
endif()
string(REGEX MATCHALL "Nessun pacchetto per il processore riscv64" avvisi "${uscita}${errori}")
list(LENGTH avvisi quanti)
if(NOT quanti EQUAL 1)
  message(FATAL_ERROR "l'avviso dei pacchetti compare ${quanti} volte, non una:\n${uscita}\n${errori}")
endif()
if(EXISTS ${CARTELLA}/build/CPackConfig.cmake)
  message(FATAL_ERROR "c'e' una configurazione dei pacchetti per riscv64")
endif()
file(REMOVE_RECURSE ${CARTELLA})
