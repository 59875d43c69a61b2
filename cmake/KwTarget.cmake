# Every target of ours: program texts are CP1250 bytes, so narrow literals are
# compiled to CP1250 (a character outside CP1250 is a compile error). A
# compiler that cannot do that stops the configure, before anything is built.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fexec-charset=CP1250 -finput-charset=UTF-8")
check_cxx_source_compiles([=[
static_assert(sizeof("ł") == 2 && static_cast<unsigned char>("ł"[0]) == 0xB3);
int main() {}
]=] KW_COMPILES_CP1250)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT KW_COMPILES_CP1250)
  message(FATAL_ERROR
    "${CMAKE_CXX_COMPILER} (${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}) cannot compile UTF-8 "
    "sources to CP1250 texts (-fexec-charset=CP1250 -finput-charset=UTF-8). Kwitownik's texts are CP1250 "
    "bytes: use GCC (g++), e.g. cmake -DCMAKE_CXX_COMPILER=g++.")
endif()

function(kw_target target)
  target_compile_options(${target} PRIVATE
    -fexec-charset=CP1250 -finput-charset=UTF-8
    -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  # Qt must never see a CP1250 literal as UTF-8: every text goes through toQ().
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# A subsystem library: kw_library(name SOURCES... LINKS...), one per folder.
# Its headers are included as "folder/file.h" through an include root of its
# own that holds one link, to its folder; the roots go with the links, so a
# library finds its own folder and those of the libraries it links, and a
# "folder/file.h" of any other folder does not compile. Paths through "..",
# absolute paths, added include folders, a file put into a root and a header
# that finds more through the roots of whoever includes it are the layers
# test's to catch.
function(kw_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  kw_target(${name})
endfunction()

# Adds the bytes of a file to a target as `const unsigned char name[]` and `name_size`.
function(kw_embed target file name)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${name} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
