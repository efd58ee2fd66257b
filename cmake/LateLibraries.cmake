# Reads src/platform/LateLibraries.txt, the libraries the program opens at their first use:
#   DAKTILON_LATE_LIBRARIES          the constants, in the file's order
#   DAKTILON_LATE_<constant>_SHOWN, _RUNTIME, _DEVELOPMENT, _PACKAGE   the columns of its line
#   DAKTILON_LATE_PACKAGES           the Debian packages, for the package's Depends
set(DAKTILON_LATE_LIBRARIES_FILE "${PROJECT_SOURCE_DIR}/src/platform/LateLibraries.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${DAKTILON_LATE_LIBRARIES_FILE}")

set(DAKTILON_LATE_LIBRARIES)
set(DAKTILON_LATE_PACKAGES)
file(STRINGS "${DAKTILON_LATE_LIBRARIES_FILE}" late_lines)
foreach(line IN LISTS late_lines)
    if(line MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 5)
        message(FATAL_ERROR "${DAKTILON_LATE_LIBRARIES_FILE}: five columns expected in \"${line}\"")
    endif()
    list(GET fields 0 constant)
    if(NOT constant MATCHES "^[a-z][A-Za-z0-9]*$")
        message(FATAL_ERROR "${DAKTILON_LATE_LIBRARIES_FILE}: \"${constant}\" is not a C++ constant name")
    endif()
    list(GET fields 1 DAKTILON_LATE_${constant}_SHOWN)
    list(GET fields 2 DAKTILON_LATE_${constant}_RUNTIME)
    list(GET fields 3 DAKTILON_LATE_${constant}_DEVELOPMENT)
    list(GET fields 4 DAKTILON_LATE_${constant}_PACKAGE)
    list(APPEND DAKTILON_LATE_LIBRARIES ${constant})
    list(APPEND DAKTILON_LATE_PACKAGES ${DAKTILON_LATE_${constant}_PACKAGE})
endforeach()
list(REMOVE_DUPLICATES DAKTILON_LATE_PACKAGES)
unset(late_lines)
