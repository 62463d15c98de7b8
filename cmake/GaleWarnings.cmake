# Warnings on our own code; third-party headers come in as system includes. The presets (and
# so every developer and CI build) make them errors; a plain build only reports them, as a new
# compiler's new warning must not stop someone from building the game.
option(GALE_WARNINGS_AS_ERRORS "Treat warnings on our own code as errors" OFF)
function(gale_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
  # GCC 12 raises -Wrestrict inside libstdc++'s std::string code at -O3 where nothing can
  # overlap (assigning "B", "a" + std::to_string(i); GCC bug 105329). We use no restrict
  # pointers, so the check only ever reports the compiler's own fault there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GALE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
