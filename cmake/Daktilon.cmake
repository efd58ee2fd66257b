# Helpers shared by every feature folder.
#
# A feature folder src/<name>/ gives two libraries:
#   dk_<name>          the logic: every .cpp directly in the folder (QtCore/QtGui only)
#   dk_<name>_widgets  the widgets: every .cpp in src/<name>/widgets/ (only when that folder has sources)
# Sources are globbed so that a new class needs no edit of a shared CMake file.

function(dk_feature name)
    cmake_parse_arguments(ARG "" "" "DEPS;WIDGET_DEPS" ${ARGN})
    file(GLOB logic_sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    if(logic_sources)
        add_library(dk_${name} STATIC ${logic_sources})
        target_link_libraries(dk_${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPS})
        target_include_directories(dk_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    else()
        # A folder that has only widgets so far.
        add_library(dk_${name} INTERFACE)
        target_link_libraries(dk_${name} INTERFACE Qt6::Core Qt6::Gui ${ARG_DEPS})
        target_include_directories(dk_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    endif()
    file(GLOB widget_sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.h")
    if(widget_sources)
        add_library(dk_${name}_widgets STATIC ${widget_sources})
        target_link_libraries(dk_${name}_widgets PUBLIC dk_${name} Qt6::Widgets ${ARG_WIDGET_DEPS})
    else()
        add_library(dk_${name}_widgets INTERFACE)
        target_link_libraries(dk_${name}_widgets INTERFACE dk_${name} Qt6::Widgets ${ARG_WIDGET_DEPS})
    endif()
endfunction()

# dk_test(<name> SOURCES a.cpp ... LIBS dk_x ... [X11] [ACCESSIBILITY]): one Qt Test executable, run
# by ctest offscreen and with the silent SDL audio driver; with X11 it runs on the xcb platform under
# its own virtual X server (xvfb-run), for what only a real window system shows; with ACCESSIBILITY
# also in a D-Bus session of its own with the accessibility bus started, where Qt's accessibility
# is live as under a screen reader.
function(dk_test name)
    cmake_parse_arguments(ARG "X11;ACCESSIBILITY" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test dk_testsupport ${ARG_LIBS})
    set(platform offscreen)
    if(ARG_X11 OR ARG_ACCESSIBILITY)
        find_program(XVFB_RUN xvfb-run REQUIRED)
        set(session)
        if(ARG_ACCESSIBILITY)
            find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)
            set(session ${DBUS_RUN_SESSION} -- ${PROJECT_SOURCE_DIR}/tests/support/with-accessibility-bus.sh)
        endif()
        add_test(NAME ${name}
            COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${session} $<TARGET_FILE:${name}>)
        set(platform xcb)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    # LeakSanitizer is kept from tracking the dynamic TLS of libraries opened late (the JPEG plugin's):
    # it reads the size of such a block from a malloc header that under AddressSanitizer is not
    # glibc's, and whether its tracer then crashes at the exit depends on the heap's layout (one more
    # accessible name in a window was enough). Stacks and static TLS are scanned as before.
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};SDL_AUDIODRIVER=dummy;DAKTILON_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR};DAKTILON_PROGRAM_DIR=${DAKTILON_PROGRAM_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:intercept_tls_get_addr=0")
endfunction()
