cmake_minimum_required(VERSION 3.25)

# Runs a benchmark at a small size, as a test: it fails when the benchmark ends non-zero or prints a
# figure of work that did not happen (no reads, no build, an empty list, a box not taken as whole).
#
#   cmake -DWORK=FOLDER -P BenchSmokeTest.cmake -- PROGRAM ARG... [THEN PROGRAM ARG...]
#
# The commands run in turn in a fresh FOLDER (@WORK@ in an argument stands for it), removed after a
# pass and kept after a failure, for a look at what the benchmark left.

# The commands after "--", split at THEN: command_0, command_1 ... each a list.
set(count 0)
set(command_0 "")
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
    else()
        string(REPLACE "@WORK@" "${WORK}" arg "${arg}")
        list(APPEND command_${count} "${arg}")
    endif()
endforeach()

# What a figure of nothing looks like in the benchmarks' output: a count of none of what was
# timed, a build of no time, a run the benchmark itself says measured nothing or was not as the
# program runs it.
set(nothing_patterns
    "(^|[^0-9.,])0 (reads|recipes|rows|edits|lines)([^a-z(]|$)"
    "build 0\\.0 s"
    "nothing measured"
    "no edits"
    "(^|[^A-Za-z])NOT([^A-Za-z]|$)")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(n RANGE ${count})
    set(argv ${command_${n}})
    string(REPLACE ";" " " shown "${argv}")
    execute_process(COMMAND ${argv} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    message("${shown}\n${out}${err}")
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${shown}: ended with ${code}")
    endif()
    foreach(pattern IN LISTS nothing_patterns)
        if("${out}${err}" MATCHES "${pattern}")
            message(FATAL_ERROR "${shown}: a figure of nothing (\"${CMAKE_MATCH_0}\")")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
