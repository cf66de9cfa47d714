# The checks shared by the export tests of the project's shared libraries: what `nm -D -C
# --defined-only` printed for a library must name exactly the `required` list (besides _init and
# _fini; gorsin_check_exported_names), or only names of the interface's namespaces
# (gorsin_check_exported_pattern). Each test's script includes this file and calls one of them.

# The text nm prints for `lib`, or the file NM_TEXT when the caller gives one instead.
function(gorsin_exported_names_text lib out)
  if(DEFINED NM_TEXT)
    file(READ ${NM_TEXT} text)
  else()
    execute_process(COMMAND nm -D -C --defined-only ${lib} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "nm failed on ${lib}")
    endif()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Stops with the first name that `text` (nm's output) has and `required` lacks, or the reverse.
# `what` says what the list is, for the messages ("CBrevant", "its interface").
function(gorsin_check_exported_names library what text)
  gorsin_check_exports(${library} "${what}" "${text}" "" ${ARGN})
endfunction()

# Stops with the first name that `text` (nm's output) has outside the interface, where the
# interface is every name matching the regular expression `pattern`, or with a name of `required`
# that it lacks (so that a library that exports nothing is not taken for one that exports its
# interface only).
function(gorsin_check_exported_pattern library what text pattern)
  gorsin_check_exports(${library} "${what}" "${text}" "${pattern}" ${ARGN})
endfunction()

# Both checks: each name of `text` (besides _init and _fini) must be one of `required` when
# `pattern` is empty, else match `pattern`; each name of `required` must be there.
function(gorsin_check_exports library what text pattern)
  set(required ${ARGN})
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  foreach(line ${lines})
    # "<address> <type> <name>"
    if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (.*)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^_init$|^_fini$")
      continue()
    endif()
    if(pattern STREQUAL "")
      list(FIND required "${name}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${library} exports more than ${what}: ${name}")
      endif()
    elseif(NOT name MATCHES "${pattern}")
      message(FATAL_ERROR "${library} exports more than ${what}: ${name}")
    endif()
    list(APPEND found "${name}")
  endforeach()
  foreach(name ${required})
    list(FIND found "${name}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${library} does not export ${name}")
    endif()
  endforeach()
  message(STATUS "${library} exports ${what} and nothing else")
endfunction()
