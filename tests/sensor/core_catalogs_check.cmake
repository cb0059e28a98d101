# The core's catalogs are as gettext's own tools would leave them: msgfmt --check
# finds nothing wrong (syntax, header, place markers of every qt-format entry), and
# merging the core's template into each (what update_core_catalogs does) changes
# nothing: no text missing, none left over, every note and flag current.
#
#   cmake -DTEMPLATE_TOOL=ombrix_core_template -DMSGMERGE=msgmerge -DMSGFMT=msgfmt
#         -DCATALOGS="a.po;b.po" -DWORK=dir -P core_catalogs_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TEMPLATE_TOOL} ${WORK}/ombrix-core.pot RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ombrix_core_template failed")
endif()
set(problems "")
foreach(catalog IN LISTS CATALOGS)
    get_filename_component(name ${catalog} NAME)
    execute_process(COMMAND ${MSGFMT} --check --output-file=/dev/null ${catalog}
        RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed OR NOT errors STREQUAL "")
        string(APPEND problems "${name}: msgfmt --check:\n${errors}")
    endif()
    configure_file(${catalog} ${WORK}/${name} COPYONLY)
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-location
        ${WORK}/${name} ${WORK}/ombrix-core.pot RESULT_VARIABLE failed)
    file(READ ${catalog} before)
    file(READ ${WORK}/${name} after)
    if(failed OR NOT before STREQUAL after)
        string(APPEND problems "${name}: not current with the core's texts; run "
            "cmake --build build --target update_core_catalogs and translate what it marks\n")
    endif()
endforeach()
if(NOT problems STREQUAL "")
    message(FATAL_ERROR "${problems}")
endif()
list(LENGTH CATALOGS count)
message(STATUS "${count} core catalogs, each checked and current")
