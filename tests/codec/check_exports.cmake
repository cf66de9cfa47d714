# Checks that libtresmol.so exports exactly its interface: the members of CTresmol (with the two
# class-wide flags and the private GetItemData, which the class's interface names) and CreateVQ,
# LinkVQ, CreateVan. The copy constructor is exported too: the class's copies are independent
# (they map the file again), so copying is made safe rather than left to the compiler.
# Run with -DLIB=<path of the library>, or -DNM_TEXT=<file> holding what `nm -D -C --defined-only`
# printed (the tests give it a wrong list to see it refused).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/exported_names.cmake)
set(required
  "CTresmol::CTresmol()" "CTresmol::CTresmol(char const*)" "CTresmol::CTresmol(CTresmol const&)"
  "CTresmol::~CTresmol()" "CTresmol::operator=(CTresmol const&)" "CTresmol::OpenFile(char const*)"
  "CTresmol::CloseFile()" "CTresmol::GetNextFrame(int)" "CTresmol::GetNoFrame(long)"
  "CTresmol::PutImage(long, long, unsigned short*, long, long)"
  "CTresmol::EnlargeImage(unsigned short*, long, long)" "CTresmol::SetProcessor(int, int)"
  "CTresmol::GetItemData()" "CTresmol::b555" "CTresmol::bMMX"
  "CreateVQ(char const*)" "LinkVQ(long, long)" "CreateVan(char const*)")
gorsin_exported_names_text("${LIB}" out)
gorsin_check_exported_names(libtresmol.so "its interface" "${out}" ${required})
