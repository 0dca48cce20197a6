cmake_minimum_required(VERSION 3.25)

# Runs a benchmark at a small size, as a test: it fails when the benchmark ends non-zero or prints a
# figure of work that did not happen (no reads, no build, an empty list, a box not taken as whole).
#
#   cmake -DWORK=FOLDER -P BenchSmokeTest.cmake -- [FAILS] PROGRAM ARG... [THEN [FAILS] PROGRAM ARG...]
#
# A command after FAILS is a run that has nothing to measure: it must end by itself, non-zero, saying
# "nothing measured", and print no figure of nothing before it; a crash fails the test.
#
# The commands run in turn in a fresh FOLDER (@WORK@ in an argument stands for it), removed after a
# pass and kept after a failure, for a look at what the benchmark left.

# The commands after "--", split at THEN: command_0, command_1 ... each a list; fails_N is TRUE for a
# command that must fail.
set(count 0)
set(command_0 "")
set(fails_0 FALSE)
set(started FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
    set(arg "${CMAKE_ARGV${i}}")
    if(NOT started)
        if(arg STREQUAL "--")
            set(started TRUE)
        endif()
    elseif(arg STREQUAL "THEN")
        math(EXPR count "${count} + 1")
        set(command_${count} "")
        set(fails_${count} FALSE)
    elseif(arg STREQUAL "FAILS" AND "${command_${count}}" STREQUAL "")
        set(fails_${count} TRUE)
    else()
        string(REPLACE "@WORK@" "${WORK}" arg "${arg}")
        list(APPEND command_${count} "${arg}")
    endif()
endforeach()

# What a figure of nothing looks like in the benchmarks' output: a count of none of what was
# timed, a time of no length or too short for its unit (0.0 or 0.0x of it: bench/Figures.h prints
# every other time in a unit that shows it), a ratio of nothing, a run the benchmark itself says
# measured nothing or was not as the program runs it.
set(nothing_said "nothing measured")
set(nothing_patterns
    "(^|[^0-9.,])0 (reads|recipes|rows|edits|lines)([^a-z(]|$)"
    "(^|[^0-9.])0\\.0[0-9]* (s|ms|µs|ns)([^A-Za-z]|$)"
    "/ raw[a-z ,]*: 0\\.0+([^0-9]|$)"
    "(^|[^A-Za-z])-?(inf|nan)([^A-Za-z]|$)"
    "no edits"
    "(^|[^A-Za-z])NOT([^A-Za-z]|$)")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(n RANGE ${count})
    set(argv ${command_${n}})
    string(REPLACE ";" " " shown "${argv}")
    execute_process(COMMAND ${argv} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    if(fails_${n})
        set(shown "FAILS ${shown}")
    endif()
    message("${shown}\n${out}${err}")
    # A run killed by a signal gives a text, not a number.
    if(NOT code MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${shown}: did not end by itself (${code})")
    endif()
    if(fails_${n})
        if(code EQUAL 0)
            message(FATAL_ERROR "${shown}: ended with 0, but it has nothing to measure")
        endif()
        if(NOT "${out}${err}" MATCHES "${nothing_said}")
            message(FATAL_ERROR "${shown}: ended with ${code} without saying \"${nothing_said}\"")
        endif()
    else()
        if(NOT code EQUAL 0)
            message(FATAL_ERROR "${shown}: ended with ${code}")
        endif()
        if("${out}${err}" MATCHES "${nothing_said}")
            message(FATAL_ERROR "${shown}: a figure of nothing (\"${nothing_said}\")")
        endif()
    endif()
    foreach(pattern IN LISTS nothing_patterns)
        if("${out}${err}" MATCHES "${pattern}")
            message(FATAL_ERROR "${shown}: a figure of nothing (\"${CMAKE_MATCH_0}\")")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
