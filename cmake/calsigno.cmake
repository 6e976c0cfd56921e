# What several of the project's lists do alike: the tools found or the configure stopped, the
# drawings rasterised, the Python test scripts registered with ctest, the tests' libraries and
# case tables.

# calsigno_find_program(<purpose> <variable> <program> <package> [<find_program options>...])
# calsigno_find_file(<purpose> <variable> <file> <package> [<find_file options>...])
# find_program() or find_file(), or the configure stops with the Debian package that has what
# is missing and the command that installs it. <purpose> is what needs it: program, web,
# windows, tests, web-tests or windows-tests.
function(calsigno_find_program purpose variable program package)
    find_program(${variable} NAMES ${program} ${ARGN})
    if(NOT ${variable})
        _calsigno_missing(${purpose} ${program} ${package})
    endif()
endfunction()

function(calsigno_find_file purpose variable file package)
    find_file(${variable} NAMES ${file} ${ARGN})
    if(NOT ${variable})
        _calsigno_missing(${purpose} ${file} ${package})
    endif()
endfunction()

function(_calsigno_missing purpose what package)
    set(tests_off ", or configure with -DBUILD_TESTING=OFF")
    if(purpose STREQUAL "program")
        set(needs "Calsigno needs")
        set(install "tools/install-deps")
    elseif(purpose STREQUAL "web")
        set(needs "The web page needs")
        set(install "tools/install-deps --web")
    elseif(purpose STREQUAL "windows")
        set(needs "The Windows build needs")
        set(install "tools/install-deps --windows")
    elseif(purpose STREQUAL "tests")
        set(needs "The tests need")
        set(install "tools/install-deps --test${tests_off}")
    elseif(purpose STREQUAL "web-tests")
        set(needs "The browser tests need")
        set(install "tools/install-deps --web${tests_off}")
    elseif(purpose STREQUAL "windows-tests")
        set(needs "The Windows tests need")
        set(install "tools/install-deps --test${tests_off}")
    else()
        message(FATAL_ERROR "calsigno_find_program: no purpose ${purpose}")
    endif()
    message(FATAL_ERROR "${needs} ${what} (Debian package ${package}): run ${install}.")
endfunction()

# calsigno_svg_pngs(<svg> <png> <result> <size>...)
# Draws <svg> as a square PNG of each size, with rsvg-convert (RSVG_CONVERT, found before), at
# the path <png> in which @size@ stands for the size, and sets <result> to their paths in the
# order of the sizes.
function(calsigno_svg_pngs svg png result)
    if(NOT RSVG_CONVERT)
        message(FATAL_ERROR "calsigno_svg_pngs needs RSVG_CONVERT: find rsvg-convert first")
    endif()
    set(pngs)
    foreach(size IN LISTS ARGN)
        string(REPLACE "@size@" ${size} file ${png})
        get_filename_component(folder ${file} DIRECTORY)
        add_custom_command(OUTPUT ${file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${file} ${svg}
            DEPENDS ${svg}
            VERBATIM)
        list(APPEND pngs ${file})
    endforeach()
    set(${result} ${pngs} PARENT_SCOPE)
endfunction()

# calsigno_python_tests(<script> PYTHON <python> PREFIX <prefix> LABELS <label>...
#                       TIMEOUT <seconds> ENVIRONMENT <NAME=value>...
#                       [PROPERTIES <test property> <value>...])
# Every test of a unittest script is a ctest test of its own, <prefix>.<class>.<method>, with
# the properties given: each starts its own displays and buses. Python's own loader lists them
# as the script runs them, the tests a class inherits included, and a test class imported from
# another script left to that one; it imports the script with the environment the tests have,
# but for the values only the build knows (generator expressions).
function(calsigno_python_tests script)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PYTHON;PREFIX;TIMEOUT"
                          "LABELS;ENVIRONMENT;PROPERTIES")
    get_filename_component(path ${script} ABSOLUTE)
    get_filename_component(folder ${path} DIRECTORY)
    get_filename_component(module ${path} NAME_WE)
    # Another script of the folder may hold the tests a class inherits.
    file(GLOB scripts ${folder}/*.py)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scripts})
    set(environment)
    foreach(variable IN LISTS arg_ENVIRONMENT)
        string(GENEX_STRIP "${variable}" known)
        if(known STREQUAL variable)
            list(APPEND environment ${variable})
        endif()
    endforeach()
    # Python writes no bytecode beside the scripts, into the source tree.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${environment}
                ${arg_PYTHON} -c [[
import importlib, sys, unittest
sys.path.insert(0, sys.argv[1])
module = importlib.import_module(sys.argv[2])
loader = unittest.TestLoader()
def names(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from names(test)
        elif type(test).__module__ == module.__name__:
            yield test.id().split(".", 1)[1]
tests = list(names(loader.loadTestsFromModule(module)))
if loader.errors:
    sys.exit("\n".join(loader.errors))
print("\n".join(tests))
]] ${folder} ${module}
        OUTPUT_VARIABLE names ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Python could not list the tests of ${script}:\n${error}The tests "
                            "need what it imports: run tools/install-deps --test, or configure "
                            "with -DBUILD_TESTING=OFF.")
    endif()
    string(REGEX REPLACE "\n$" "" names "${names}")
    string(REPLACE "\n" ";" names "${names}")
    if(NOT names)
        message(FATAL_ERROR "${script} has no test")
    endif()
    foreach(name IN LISTS names)
        add_test(NAME ${arg_PREFIX}.${name} COMMAND ${arg_PYTHON} -W ignore ${path} ${name})
        # 77: a test that cannot apply where it runs says so (tests/e2e/desktop.py).
        set_tests_properties(${arg_PREFIX}.${name} PROPERTIES
            ENVIRONMENT "${arg_ENVIRONMENT}" LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT}
            SKIP_RETURN_CODE 77 ${arg_PROPERTIES})
    endforeach()
endfunction()

# calsigno_test_libraries()
# The tests' libraries as the INTERFACE target calsigno_test_libraries: doctest, their framework,
# and nlohmann/json, which reads the case tables, both header-only from Debian (doctest-dev,
# nlohmann-json3-dev) and building with GCC, MinGW-w64 and Emscripten alike. Only their own
# folders are copied into the build's include path: /usr/include itself would bring the system's
# C library headers into a cross build.
function(calsigno_test_libraries)
    if(TARGET calsigno_test_libraries)
        return()
    endif()
    if(EMSCRIPTEN)
        set(purpose web-tests)
    elseif(WIN32)
        set(purpose windows-tests)
    else()
        set(purpose tests)
    endif()
    calsigno_find_file(${purpose} DOCTEST_HEADER doctest/doctest.h doctest-dev
                       PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    calsigno_find_file(${purpose} NLOHMANN_JSON_HEADER nlohmann/json.hpp nlohmann-json3-dev
                       PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    set(folder ${PROJECT_BINARY_DIR}/test-libraries)
    foreach(header IN ITEMS ${DOCTEST_HEADER} ${NLOHMANN_JSON_HEADER})
        get_filename_component(library ${header} DIRECTORY)
        file(COPY ${library} DESTINATION ${folder})
    endforeach()
    add_library(calsigno_test_libraries INTERFACE)
    target_include_directories(calsigno_test_libraries SYSTEM INTERFACE ${folder})
endfunction()

# calsigno_case_tables(<target> <table>...)
# Each case table's JSON text carried inside the target's program, for the reader of
# tests/runners/rows.h: "tables/<name>.h" in the target's include path holds it as the raw
# string calsigno::tables::<name>. The suites run under Wine, Node.js and browsers as well as on
# Linux, and so need no path to the source tree; the table stays the one text every language
# reads, NUL and all ("\u0000").
function(calsigno_case_tables target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/tables)
    foreach(table IN LISTS ARGN)
        get_filename_component(table ${table} ABSOLUTE)
        get_filename_component(name ${table} NAME_WE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
        file(READ ${table} json)
        string(FIND "${json}" ")json\"" found)
        if(found GREATER -1)
            message(FATAL_ERROR "${table} holds )json\", which ends the raw string that carries it")
        endif()
        file(CONFIGURE OUTPUT ${folder}/tables/${name}.h
             CONTENT "#pragma once\n// ${table}, as the build found it.\nnamespace calsigno::tables {\ninline constexpr char ${name}[] = R\"json(@json@)json\";\n}\n"
             @ONLY)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${target} INTERFACE ${folder})
    else()
        target_include_directories(${target} PRIVATE ${folder})
    endif()
endfunction()
