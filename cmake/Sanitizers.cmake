# One switch turns on AddressSanitizer and UndefinedBehaviorSanitizer for every target that asks;
# another turns on ThreadSanitizer instead (the two cannot share a build).
if(TARROWIND_SANITIZE AND TARROWIND_SANITIZE_THREAD)
    message(FATAL_ERROR "TARROWIND_SANITIZE and TARROWIND_SANITIZE_THREAD need separate builds")
endif()

function(tarrowind_apply_sanitizers target)
    if(TARROWIND_SANITIZE)
        # GCC's "undefined" leaves out float-to-integer conversions out of range (a NaN or a huge
        # number made an int); they are asked for by name.
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined,float-cast-overflow)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
    elseif(TARROWIND_SANITIZE_THREAD)
        target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=thread)
        # ThreadSanitizer does not model fences, which GCC warns of. Every access the hand-over's
        # fences order is atomic, so it reports no race there either way.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PUBLIC -Wno-tsan)
        endif()
    endif()
endfunction()
