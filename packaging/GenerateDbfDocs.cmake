# Makes dbf's manual page and bash completion from the tool itself, so that
# their synopsis and option lists are the tool's own table of commands.
# Run with -DDBF=<the tool> -DTEMPLATE=<dbf.1.in> -DMAN=<out> -DCOMPLETION=<out>.
execute_process(COMMAND ${DBF} --man-synopsis OUTPUT_VARIABLE synopsis RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dbf --man-synopsis failed (${rc})")
endif()
execute_process(COMMAND ${DBF} --bash-completion OUTPUT_VARIABLE completion RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dbf --bash-completion failed (${rc})")
endif()
string(STRIP "${synopsis}" synopsis)
set(DBF_SYNOPSIS "${synopsis}")
configure_file(${TEMPLATE} ${MAN} @ONLY)
file(WRITE ${COMPLETION} "${completion}")
