# Warnings are errors in the project's own targets (not in third-party code).
function(velunor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
