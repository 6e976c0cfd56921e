# Run by cpack before it packs the Debian package: without these tools CPack would leave the
# libraries out of the package's dependencies, and report success.
foreach(tool dpkg-shlibdeps file)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(FATAL_ERROR "Packing needs ${tool} (Debian packages dpkg-dev and file): run "
                            "tools/install-deps --package, or tools/package.")
    endif()
endforeach()
