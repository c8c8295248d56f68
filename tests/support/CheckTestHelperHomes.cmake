# Fails when a test writes its own copy of a shared test helper instead of taking it from
# support/: a figure read from text, a golden file read, a figure text read and dereferenced
# on the spot, or a printer of a Qt or program type for failure output. The shared helpers fail
# the test with the text at fault; a copy reads an empty figure or a missing file as if all
# were well.
#
#   cmake -DTESTS_DIR=<tests> -P CheckTestHelperHomes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${TESTS_DIR}")
  message(FATAL_ERROR "TESTS_DIR is not a directory: '${TESTS_DIR}'")
endif()
file(REAL_PATH "${TESTS_DIR}" TESTS_DIR)

# Each copy: its name, and the pattern of a line that writes it.
set(copy_names figure_from_text golden_file figure_text_dereferenced printer)
set(figure_from_text "^(Fixed|auto) +(fx|figure) *[(] *const char")
set(golden_file "^QString +golden *[(]")
set(figure_text_dereferenced "[*] *Fixed::fromDecimalText")
set(printer "^(inline +)?void +PrintTo *[(] *const +(QString|QByteArray|QDate|Fixed|tv::Fixed) *&")

file(GLOB_RECURSE sources RELATIVE "${TESTS_DIR}" "${TESTS_DIR}/*.h" "${TESTS_DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^data/")
list(FILTER sources EXCLUDE REGEX "^(support/test_helpers[.]h|support/test_print[.]h)$")
list(SORT sources)
set(copies 0)
foreach(source IN LISTS sources)
  foreach(copy IN LISTS copy_names)
    file(STRINGS "${TESTS_DIR}/${source}" found REGEX "${${copy}}")
    list(LENGTH found count)
    if(count GREATER 0)
      string(REPLACE "_" " " name "${copy}")
      message(STATUS "${source}: the shared ${name} written again (${count} line(s))")
      math(EXPR copies "${copies} + ${count}")
    endif()
  endforeach()
endforeach()

if(copies GREATER 0)
  message(FATAL_ERROR " ${copies} copies of a shared test helper; take them from "
    "support/test_helpers.h and support/test_print.h")
endif()
message(STATUS "No copies of a shared test helper")
