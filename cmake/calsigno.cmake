# What several of the project's lists do alike: the tools found or the configure stopped, the
# drawings rasterised, the Python test scripts registered with ctest, the case tables made C++.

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

# calsigno_case_rows(<target> <table>...)
# The rows of JSON case tables as C++ for a target that has no JSON reader of its own: for each
# array <member> at the top of <name>.json, "<name>/<member>.inc" in the target's include path
# holds one maker per row, for harness::rows, its texts std::string literals (std::
# string_literals' s in scope where it is included). A row that is an object has its members
# set by their JSON names, not in order, since CMake's JSON reader keeps no order of members:
# the struct that reads it names its fields as the table does, and may leave some out of a row
# (an object within it sets its members likewise); a row that is an array is set whole, in
# order. Texts keep every byte: CMake's strings end at a NUL, so a NUL
# escaped in a table stands as U+FFFF while CMake reads it, and a table may hold no U+FFFF of
# its own.
function(calsigno_case_rows target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/cases)
    foreach(table IN LISTS ARGN)
        get_filename_component(table ${table} ABSOLUTE)
        get_filename_component(name ${table} NAME_WE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
        file(READ ${table} json)
        string(ASCII 239 191 191 noncharacter)
        string(FIND "${json}" "${noncharacter}" found)
        if(json MATCHES "\\\\u[fF][fF][fF][fF]" OR found GREATER -1)
            message(FATAL_ERROR "${table} holds U+FFFF, which stands for NUL as CMake reads it")
        endif()
        # Each escaped backslash made \u005c first, so that every \u0000 left is a NUL.
        string(REPLACE "\\\\" "\\u005c" json "${json}")
        string(REPLACE "\\u0000" "\\uffff" json "${json}")
        string(JSON members LENGTH "${json}")
        math(EXPR last "${members} - 1")
        foreach(m RANGE ${last})
            string(JSON member MEMBER "${json}" ${m})
            string(JSON type TYPE "${json}" ${member})
            if(NOT type STREQUAL "ARRAY")
                continue()
            endif()
            string(JSON count LENGTH "${json}" ${member})
            # A table without rows would pass every test it feeds.
            if(count EQUAL 0)
                message(FATAL_ERROR "${table}: ${member} holds no rows")
            endif()
            set(rows "")
            math(EXPR last_row "${count} - 1")
            foreach(i RANGE ${last_row})
                string(JSON row GET "${json}" ${member} ${i})
                string(JSON type TYPE "${json}" ${member} ${i})
                if(type STREQUAL "OBJECT")
                    _calsigno_case_members(body "${row}" "row.")
                else()
                    _calsigno_case_value(value "${json}" ${member} ${i})
                    set(body " row = ${value};")
                endif()
                string(APPEND rows "[](auto& row) {${body} },\n")
            endforeach()
            file(CONFIGURE OUTPUT ${folder}/${name}/${member}.inc CONTENT "${rows}" @ONLY)
        endforeach()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${target} INTERFACE ${folder})
    else()
        target_include_directories(${target} PRIVATE ${folder})
    endif()
endfunction()

# The members of the object at <path> in <json> as C++ statements that set them on <prefix>.
function(_calsigno_case_members out json prefix)
    string(JSON count LENGTH "${json}" ${ARGN})
    set(body "")
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON member MEMBER "${json}" ${ARGN} ${i})
            string(JSON type TYPE "${json}" ${ARGN} ${member})
            if(type STREQUAL "OBJECT")
                _calsigno_case_members(inner "${json}" "${prefix}${member}." ${ARGN} ${member})
                string(APPEND body "${inner}")
            else()
                _calsigno_case_value(value "${json}" ${ARGN} ${member})
                string(APPEND body " ${prefix}${member} = ${value};")
            endif()
        endforeach()
    endif()
    set(${out} "${body}" PARENT_SCOPE)
endfunction()

# The value at <path> in <json> as a C++ expression: a text as a std::string literal of its
# bytes, each escaped, a number as it is, a boolean, null as {} and an array as a braced list.
function(_calsigno_case_value out json)
    string(JSON type TYPE "${json}" ${ARGN})
    if(type STREQUAL "STRING")
        string(JSON text GET "${json}" ${ARGN})
        string(HEX "${text}" hex)
        string(REGEX REPLACE "(..)" "\\\\x\\1" text "${hex}")
        string(REPLACE "\\xef\\xbf\\xbf" "\\x00" text "${text}")
        set(value "\"${text}\"s")
    elseif(type STREQUAL "NUMBER")
        string(JSON value GET "${json}" ${ARGN})
    elseif(type STREQUAL "BOOLEAN")
        string(JSON value GET "${json}" ${ARGN})
        if(value)
            set(value true)
        else()
            set(value false)
        endif()
    elseif(type STREQUAL "NULL")
        set(value "{}")
    elseif(type STREQUAL "ARRAY")
        string(JSON count LENGTH "${json}" ${ARGN})
        set(items)
        if(count GREATER 0)
            math(EXPR last "${count} - 1")
            foreach(i RANGE ${last})
                _calsigno_case_value(item "${json}" ${ARGN} ${i})
                list(APPEND items "${item}")
            endforeach()
        endif()
        list(JOIN items ", " value)
        set(value "{${value}}")
    else()
        message(FATAL_ERROR "An object within an array of a case table: ${ARGN}")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
