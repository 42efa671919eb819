# Makes a command-line tool's manual page and bash completion from the tool
# itself, so that their synopsis and option lists are the tool's own table
# of commands or options. Run with -DTOOL=<the tool> -DTEMPLATE=<NAME.1.in>
# -DMAN=<out> -DCOMPLETION=<out>; the template holds @SYNOPSIS@.
execute_process(COMMAND ${TOOL} --man-synopsis OUTPUT_VARIABLE synopsis RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} --man-synopsis failed (${rc})")
endif()
execute_process(COMMAND ${TOOL} --bash-completion OUTPUT_VARIABLE completion RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} --bash-completion failed (${rc})")
endif()
string(STRIP "${synopsis}" synopsis)
set(SYNOPSIS "${synopsis}")
configure_file(${TEMPLATE} ${MAN} @ONLY)
file(WRITE ${COMPLETION} "${completion}")
