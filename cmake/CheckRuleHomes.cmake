# Fails when a rule that has one home in the code is written out again somewhere else, so the
# next window takes the rule from its home instead of copying it:
#   - whether the focus really left a box (another window or a popup taking it is no leaving);
#   - the typing flag of a box (the first key replaces the figure, leaving reads it);
#   - a help box that refuses typed keys with a beep;
#   - the double quote that no stored text may hold;
#   - a window's help state read back from its Help button's caption.
#
#   cmake -DSOURCE_DIR=<src> -P CheckRuleHomes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a directory: '${SOURCE_DIR}'")
endif()
file(REAL_PATH "${SOURCE_DIR}" SOURCE_DIR)

# Each rule: a name, the pattern that shows a copy, the files (below SOURCE_DIR) that are its
# home ("-" for none: the rule is written nowhere), and for a rule that takes two lines the
# pattern that must follow the first within a few lines ("-" for a one-line rule).
set(rules
  "focus leaving|ActiveWindowFocusReason|PopupFocusReason"
  "typing flag|(bool|int) +m_(edited|fresh|typing)( |$)"
  "help box keys|watched == m_[A-Za-z0-9_]*([Tt]ext|[Tt]xt|[Hh]elp)Box"
  "double quote|remove[(][^)]*'\"'|(code|key) *[!=]= *u?'\"'|'\"' *[!=]= *(code|key)"
  "help state in a caption|text[(][)] *[!=]= *k[A-Za-z]*Help")
set(home_focus_leaving "gui/ui/focus_leaving.h")
set(home_typing_flag "domain/common/figure_typing.h")
set(home_help_box_keys "gui/ui/help_box_keys.cpp")
set(home_double_quote "domain/common/stored_text.h")
set(home_help_state_in_a_caption "-")
set(then_help_box_keys "beep[(]")
set(window 15)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(copies 0)
foreach(source IN LISTS sources)
  file(READ "${SOURCE_DIR}/${source}" text)
  # One list entry a line: the characters a CMake list treats specially become harmless.
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(entry IN LISTS rules)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 pattern)
    string(REPLACE " " "_" key "${name}")
    if(source IN_LIST home_${key})
      continue()
    endif()
    set(then "${then_${key}}")
    set(number 0)
    set(open 0) # lines left in which the second pattern completes a copy
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(open GREATER 0)
        math(EXPR open "${open} - 1")
        if(line MATCHES "${then}")
          message("${source}:${number}: ${name} written outside its home")
          math(EXPR copies "${copies} + 1")
          set(open 0)
          continue()
        endif()
      endif()
      if(line MATCHES "${pattern}")
        if(then)
          set(open ${window})
        else()
          message("${source}:${number}: ${name} written outside its home")
          math(EXPR copies "${copies} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(copies GREATER 0)
  message(FATAL_ERROR "${copies} copies of a rule outside its home")
endif()
message("${checked} sources write each rule only in its home")
