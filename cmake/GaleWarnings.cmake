# Warnings on our own code; third-party headers come in as system includes. The presets (and
# so every developer and CI build) make them errors; a plain build only reports them, as a new
# compiler's new warning must not stop someone from building the game.
option(GALE_WARNINGS_AS_ERRORS "Treat warnings on our own code as errors" OFF)
function(gale_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
  if(GALE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
