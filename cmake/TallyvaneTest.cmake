# tv_add_test(NAME <name> SOURCES <files...> [GUI] [LIBS <libs...>] [TIMEOUT <seconds>]
#             [ENVIRONMENT <VAR=value...>])
# Domain tests link tv_core and run without a display; GUI tests link tv_gui, start a
# QApplication on the offscreen platform and pin locale and time zone (tests/support).
# Every test has a time limit, so a modal dialog nobody answers fails the test instead of
# hanging the run: 120 seconds unless TIMEOUT says more.
# ENVIRONMENT runs the binary as one ctest test with those variables (a screen of a given size
# and scale, say), since the tests found one by one would take only the first of them.
function(tv_add_test)
  cmake_parse_arguments(ARG "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${ARG_NAME} PRIVATE tv_gui tv_test_support_gui Qt6::Test)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE tv_core tv_test_support)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest GTest::gmock tv_warnings ${ARG_LIBS})
  target_compile_definitions(${ARG_NAME} PRIVATE
    TV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(ARG_ENVIRONMENT)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${ARG_ENVIRONMENT}")
    return()
  endif()
  gtest_discover_tests(${ARG_NAME}
    # The test mains pin locale and time zone themselves: a list here would reach the tests
    # only up to its first entry.
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
endfunction()
