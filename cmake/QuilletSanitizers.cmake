# AddressSanitizer and UndefinedBehaviorSanitizer for every target; any finding stops the program.
if(QUILLET_SANITIZE)
  set(_quillet_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_quillet_san})
  add_link_options(${_quillet_san})
endif()
