# Builds the web page with the machine's Emscripten, through its own toolchain file wherever
# em-config says it is, as emcmake would; a preset cannot ask em-config itself:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Its flags hold from Emscripten 3.1.6 (Debian 12) to 3.1.69 (Debian 13).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR NOT EXISTS "${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
    message(FATAL_ERROR "The web page needs Emscripten (Debian package emscripten): run "
                        "tools/install-deps --web.")
endif()
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
