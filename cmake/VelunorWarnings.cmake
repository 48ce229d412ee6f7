# Warnings in the project's own targets (not in third-party code). They are errors only where
# VELUNOR_WERROR is on, as in the project's CI (scripts/test.sh): a user's or a packager's
# build with another compiler or other flags must not fail on a warning it alone reports.
option(VELUNOR_WERROR "Treat warnings in the project's own targets as errors" OFF)

function(velunor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELUNOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
