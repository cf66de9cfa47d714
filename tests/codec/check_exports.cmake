# Checks that libtresmol.so exports exactly its interface: the members of CTresmol (with the two
# class-wide flags and the private GetItemData, which the class's interface names) and CreateVQ,
# LinkVQ, CreateVan. The copy constructor is exported too: the class's copies are independent
# (they map the file again), so copying is made safe rather than left to the compiler.
# Run with -DLIB=<path of the library>, or -DNM_TEXT=<file> holding what `nm -D -C --defined-only`
# printed (the tests give it a wrong list to see it refused).
if(DEFINED NM_TEXT)
  file(READ ${NM_TEXT} out)
else()
  execute_process(COMMAND nm -D -C --defined-only ${LIB}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIB}")
  endif()
endif()
string(REPLACE "\n" ";" lines "${out}")
set(required
  "CTresmol::CTresmol()" "CTresmol::CTresmol(char const*)" "CTresmol::CTresmol(CTresmol const&)"
  "CTresmol::~CTresmol()" "CTresmol::operator=(CTresmol const&)" "CTresmol::OpenFile(char const*)"
  "CTresmol::CloseFile()" "CTresmol::GetNextFrame(int)" "CTresmol::GetNoFrame(long)"
  "CTresmol::PutImage(long, long, unsigned short*, long, long)"
  "CTresmol::EnlargeImage(unsigned short*, long, long)" "CTresmol::SetProcessor(int, int)"
  "CTresmol::GetItemData()" "CTresmol::b555" "CTresmol::bMMX"
  "CreateVQ(char const*)" "LinkVQ(long, long)" "CreateVan(char const*)")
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
  list(FIND required "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libtresmol.so exports more than its interface: ${name}")
  endif()
  list(APPEND found "${name}")
endforeach()
foreach(name ${required})
  list(FIND found "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libtresmol.so does not export ${name}")
  endif()
endforeach()
message(STATUS "libtresmol.so exports its interface and nothing else")
