# One switch turns on AddressSanitizer and UndefinedBehaviorSanitizer for every target that asks.
function(tarrowind_apply_sanitizers target)
    if(TARROWIND_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()
