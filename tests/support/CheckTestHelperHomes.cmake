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

# Each copy: a name and the pattern of a line that writes it.
set(helpers
  "figure from text|^(Fixed|auto) +(fx|figure) *[(] *const char"
  "golden file|^QString +golden *[(]"
  "figure text dereferenced|[*] *Fixed::fromDecimalText"
  "printer|^(inline +)?void +PrintTo *[(] *const +(QString|QByteArray|QDate|Fixed|tv::Fixed) *&")
set(homes "support/test_helpers.h" "support/test_print.h")

file(GLOB_RECURSE sources RELATIVE "${TESTS_DIR}" "${TESTS_DIR}/*.h" "${TESTS_DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^data/")
list(SORT sources)
set(copies 0)
foreach(source IN LISTS sources)
  if(source IN_LIST homes)
    continue()
  endif()
  file(READ "${TESTS_DIR}/${source}" text)
  # One list entry a line: the characters a CMake list treats specially become harmless.
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(entry IN LISTS helpers)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 pattern)
    foreach(line IN LISTS lines)
      if(line MATCHES "${pattern}")
        message(STATUS "${source}: a copy of the shared ${name}: ${line}")
        math(EXPR copies "${copies} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(copies GREATER 0)
  message(FATAL_ERROR " ${copies} copies of a shared test helper; take them from "
    "support/test_helpers.h and support/test_print.h")
endif()
message(STATUS "No copies of a shared test helper")
