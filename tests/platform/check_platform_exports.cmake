# Checks that libgorsin-platform.so exports its interface and nothing else: the operations of
# namespace plat and the headless back end's controls in plat::headless, every one named with a
# capital (the classes' members after their class). The layer's own namespaces (detail, sound,
# movie, ffmpeg, the anonymous ones) and the code of templates it instantiates stay inside.
# Run with -DLIB=<path of the library>, or -DNM_TEXT=<file> holding what `nm -D -C --defined-only`
# printed (the tests give it a wrong list to see it refused).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/exported_names.cmake)
set(interface "^plat::(headless::)?[A-Z][A-Za-z0-9_]*(\\[abi:[a-z0-9]+\\])?(::|\\()")
set(required "plat::Startup()" "plat::TickCount()" "plat::headless::Reset()" "plat::MappedFile::Close()")
gorsin_exported_names_text("${LIB}" out)
gorsin_check_exported_pattern(libgorsin-platform.so "its interface" "${out}" "${interface}" ${required})
