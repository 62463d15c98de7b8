option(GALE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(GALE_SANITIZE)
  # Beyond "undefined", the checks GCC leaves out of it that apply here: float-to-integer
  # conversions out of range, and bounds checks that include trailing arrays. Float division
  # by zero stays unchecked: it is defined on IEEE floats and gives the infinities we rely on.
  set(GALE_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow,bounds-strict)
  add_compile_options(${GALE_SANITIZE_FLAGS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(${GALE_SANITIZE_FLAGS})
endif()
