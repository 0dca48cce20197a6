# Read by ctest before it runs the tests: how many window tests may run at once, as many as the
# machine has cores free for now. Each window test runs an X server of its own, the program and
# its browser's processes, and spends most of its time waiting on them (half a core each, on
# average); a machine busy with other work gets fewer of them at once, so that their waits hold.
# At least two, at most one a core. PANLARK_WINDOW_TEST_SLOTS names the resource file ctest reads
# (each window test takes one of its "xservers").

# The idle and the whole CPU time of the machine so far, in clock ticks.
function(panlark_cpu_time idle_var total_var)
    file(STRINGS /proc/stat line LIMIT_COUNT 1 REGEX "^cpu ")
    string(REGEX REPLACE "^cpu +" "" line "${line}")
    string(REPLACE " " ";" times "${line}")
    # user nice system idle iowait irq softirq steal; the guest times are in user and nice already.
    list(SUBLIST times 0 8 times)
    list(GET times 3 idle)
    list(GET times 4 iowait)
    set(total 0)
    foreach(time IN LISTS times)
        math(EXPR total "${total} + ${time}")
    endforeach()
    math(EXPR idle "${idle} + ${iowait}")
    set(${idle_var} ${idle} PARENT_SCOPE)
    set(${total_var} ${total} PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT panlark_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(panlark_slots ${panlark_cores})
if(EXISTS /proc/stat)
    # The cores idle over a second, now: the load average would still count the build just done.
    panlark_cpu_time(panlark_idle_before panlark_total_before)
    execute_process(COMMAND sleep 1)
    panlark_cpu_time(panlark_idle_after panlark_total_after)
    math(EXPR panlark_ticks "${panlark_total_after} - ${panlark_total_before}")
    if(panlark_ticks GREATER 0)
        math(EXPR panlark_slots
             "2 * ${panlark_cores} * (${panlark_idle_after} - ${panlark_idle_before}) / ${panlark_ticks}")
    endif()
endif()
if(panlark_slots LESS 2)
    set(panlark_slots 2)
endif()
if(panlark_slots GREATER panlark_cores)
    set(panlark_slots ${panlark_cores})
endif()

file(WRITE "${PANLARK_WINDOW_TEST_SLOTS}"
     "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"xservers\": [{\"id\": \"0\", \"slots\": ${panlark_slots}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE "${PANLARK_WINDOW_TEST_SLOTS}")
