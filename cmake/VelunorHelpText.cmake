# A program's --help text, taken at build time from the marked parts of its scdoc manual
# page (see cmake/help-from-manual.awk): velunor_help_text(TARGET PAGE HEADER NAME) compiles
# into TARGET the definition of NAME, a std::string_view that HEADER declares.
find_program(VELUNOR_AWK awk REQUIRED)

function(velunor_help_text target page header name)
  get_filename_component(stem ${page} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_help.cpp)
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${page})
  add_custom_command(OUTPUT ${output}
    COMMAND ${VELUNOR_AWK} -v page=${shown} -v header=${header} -v name=${name}
            -f ${PROJECT_SOURCE_DIR}/cmake/help-from-manual.awk ${page} > ${output}
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/help-from-manual.awk
    COMMENT "Help text from ${shown}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
