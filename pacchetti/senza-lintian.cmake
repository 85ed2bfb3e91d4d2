# Run by cpack on what is about to be packed: removes the lintian overrides,
# which only a .deb has a use for.
file(GLOB_RECURSE cartelle LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(c IN LISTS cartelle)
  if(IS_DIRECTORY "${c}" AND c MATCHES "/share/lintian$")
    file(REMOVE_RECURSE "${c}")
  endif()
endforeach()
