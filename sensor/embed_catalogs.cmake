# Writes OUTPUT, a C++ source that holds every catalog in DIR (sensor/translations,
# one CODE.po per language but French) byte for byte, for sensor/catalog.cpp to
# read: the core's translations are built into each program, so none reads a file
# at run time. The native and cross builds (sensor/CMakeLists.txt) and the
# WebAssembly one (web/wasm.mk) run it the same way:
#
#   cmake -DDIR=sensor/translations -DOUTPUT=embedded_catalogs.cpp -P sensor/embed_catalogs.cmake
if(NOT DEFINED DIR OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DDIR=CATALOGS -DOUTPUT=FILE.cpp -P embed_catalogs.cmake")
endif()
file(GLOB catalogs ${DIR}/*.po)  # sorted by name
set(arrays "")
set(rows "")
foreach(catalog IN LISTS catalogs)
    get_filename_component(code ${catalog} NAME_WE)
    file(READ ${catalog} hex HEX)
    # 16 bytes to a line, each as a character literal: '\xe2', ...
    string(LENGTH "${hex}" length)
    set(lines "")
    foreach(start RANGE 0 ${length} 32)
        string(SUBSTRING "${hex}" ${start} 32 line)
        if(NOT line STREQUAL "")
            string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " line "${line}")
            string(STRIP "${line}" line)
            string(APPEND lines "    ${line}\n")
        endif()
    endforeach()
    string(APPEND arrays "constexpr char k_${code}[] = {\n${lines}};\n")
    string(APPEND rows "        {\"${code}\", std::string_view(k_${code}, sizeof k_${code})},\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made at build time by sensor/embed_catalogs.cmake from sensor/translations/*.po:
// edit those, never this.
#include \"sensor/catalog.h\"

namespace sensor {

namespace {

${arrays}
}  // namespace

std::span<const EmbeddedCatalog> embeddedCatalogs() {
    static constexpr EmbeddedCatalog kCatalogs[] = {
${rows}    };
    return kCatalogs;
}

}  // namespace sensor
")
# Unchanged catalogs leave the source as it was, and nothing to compile again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
