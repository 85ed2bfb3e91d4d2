# Brings the web page's single file up to date for the packages: the web
# build (emscripten) in its own folder, configured the first time, then
# only what changed.
#   cmake -DSORGENTI=<source dir> -P pagina.cmake
set(cartella ${SORGENTI}/build/web)
if(NOT EXISTS ${cartella}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset web WORKING_DIRECTORY ${SORGENTI} RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "la pagina web non si configura (serve emscripten: vedi il README)")
  endif()
endif()
# Through the preset: its environment is the one emscripten's tools need.
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web --target sito
                WORKING_DIRECTORY ${SORGENTI} RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "la pagina web non si costruisce")
endif()
