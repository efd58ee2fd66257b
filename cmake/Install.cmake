# Installing the program system-wide: cmake --install build --prefix P
#   P/bin/daktilon                   the executable; it finds its folder at P/share/daktilon
#   P/share/daktilon/                the program folder (Sys, Words, Morse, Dic, Txt, HELP, Tirogon)
#   P/share/daktilon/Tirogon/Tirogon the typing game, where the tutor's game button starts it
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/   the desktop entry, AppStream
#                                    metadata and the icon
#   P/share/man/man1/, P/share/doc/daktilon*/   the manual page, the copyright and the changelog
# An installed program folder is read-only; what the program writes goes to the user's own folder
# (see ProgramFolder).
#
# Two components, the two Debian packages (cpack -G DEB; scripts/check-package.sh builds and tries
# them): program (daktilon: the executable, the game, the desktop files) and data (daktilon-data,
# Architecture: all: the recordings, the dictionary, the exercises and the help).
include(GNUInstallDirs)

set(DAKTILON_APP_ID ru.daktilon.Daktilon)

# The icon in the PNG sizes of the hicolor theme, drawn like the keyboard pictures, and its small
# sizes as pixels for the window icon (src/app/Application.cpp).
add_executable(dk_draw_icon "${PROJECT_SOURCE_DIR}/tools/icons/draw_icon.cpp")
target_link_libraries(dk_draw_icon PRIVATE Qt6::Gui)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_outputs)
foreach(size ${icon_sizes})
    list(APPEND icon_outputs "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${DAKTILON_APP_ID}.png")
endforeach()
set(icon_pixels "${CMAKE_BINARY_DIR}/generated/app/ProgramIconPixels.h")
add_custom_command(OUTPUT ${icon_outputs} "${icon_pixels}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated/app"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:dk_draw_icon> "${CMAKE_BINARY_DIR}/icons" "${icon_pixels}"
    DEPENDS dk_draw_icon
    COMMENT "Program icon"
    VERBATIM)
add_custom_target(program_icon ALL DEPENDS ${icon_outputs})
target_sources(dk_app PRIVATE "${icon_pixels}")

install(TARGETS daktilon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# The program folder file by file: only what the build made (see InstallProgramFolder.cmake).
foreach(part data game)
    if(part STREQUAL "data")
        set(component data)
    else()
        set(component program)
    endif()
    install(CODE "include(\"${PROJECT_SOURCE_DIR}/cmake/InstallProgramFolder.cmake\")
dk_install_program_folder(\"${DAKTILON_PROGRAM_DIR}\" \"${PROJECT_SOURCE_DIR}/data/program\"
    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/daktilon\" ${part})"
        COMPONENT ${component})
endforeach()

set(desktop "${PROJECT_SOURCE_DIR}/data/desktop")
install(FILES "${desktop}/${DAKTILON_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT program)
install(FILES "${desktop}/${DAKTILON_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT program)
install(FILES "${desktop}/${DAKTILON_APP_ID}.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT program)
foreach(size ${icon_sizes})
    install(FILES "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${DAKTILON_APP_ID}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT program)
endforeach()

# The manual pages and the Debian changelog, compressed as Debian wants them (gzip -9, no name or
# time stamp in the header, so that two builds give the same bytes).
set(DAKTILON_PACKAGE_RELEASE 1)
set(debian "${PROJECT_SOURCE_DIR}/data/debian")
file(STRINGS "${debian}/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^daktilon \\(${PROJECT_VERSION}-${DAKTILON_PACKAGE_RELEASE}\\) ")
    message(FATAL_ERROR "data/debian/changelog: the first entry must be for ${PROJECT_VERSION}-${DAKTILON_PACKAGE_RELEASE}, "
        "the version in CMakeLists.txt; it is \"${changelog_top}\"")
endif()
# The manual pages name the version of CMakeLists.txt.
configure_file("${PROJECT_SOURCE_DIR}/data/man/daktilon.1" "${CMAKE_BINARY_DIR}/man/daktilon.1" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/data/man/ru/daktilon.1" "${CMAKE_BINARY_DIR}/man/ru/daktilon.1" @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(pair "${CMAKE_BINARY_DIR}/man/daktilon.1|man/man1/daktilon.1.gz"
             "${CMAKE_BINARY_DIR}/man/ru/daktilon.1|man/ru/man1/daktilon.1.gz"
             "${debian}/changelog|debian/changelog.Debian.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set(to "${CMAKE_BINARY_DIR}/${to}")
    get_filename_component(to_dir "${to}" DIRECTORY)
    add_custom_command(OUTPUT "${to}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${to_dir}"
        COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP_PROGRAM} "${from}" "${to}"
        DEPENDS "${from}"
        VERBATIM)
    list(APPEND compressed "${to}")
endforeach()
add_custom_target(package_docs ALL DEPENDS ${compressed})
install(FILES "${CMAKE_BINARY_DIR}/man/man1/daktilon.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
install(FILES "${CMAKE_BINARY_DIR}/man/ru/man1/daktilon.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1
    COMPONENT program)
# lintian wants executables out of /usr/share; the game's is in the program folder, where the tutor
# starts it. The override goes only with the game, or lintian notes it as unused.
install(CODE "if(EXISTS \"${DAKTILON_PROGRAM_DIR}/Tirogon/Tirogon\")
    file(INSTALL \"${debian}/daktilon.lintian-overrides\"
        DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lintian/overrides\" RENAME daktilon)
endif()" COMPONENT program)
foreach(component program data)
    if(component STREQUAL "program")
        set(package daktilon)
    else()
        set(package daktilon-data)
    endif()
    install(FILES "${debian}/copyright" "${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The Debian packages. The program's Depends: the libraries it links (dpkg-shlibdeps), the ones it
# opens at their first use (src/platform/LateLibraries.txt), the voices and fonts it reads, and its
# data at the same version.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_PACKAGE_NAME daktilon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Daktilon maintainers <maintainers@users.noreply.c-seed-ebf8074f.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DAKTILON_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# xz on every core: the recordings are most of the packing time.
set(CPACK_THREADS 0)
set(package_version "${PROJECT_VERSION}-${DAKTILON_PACKAGE_RELEASE}")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME daktilon)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The debug information goes into daktilon-dbgsym, the installed executable is stripped.
set(CPACK_DEBIAN_PROGRAM_DEBUGINFO_PACKAGE ON)
list(JOIN DAKTILON_LATE_PACKAGES ", " late_packages)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "daktilon-data (= ${package_version}), ${late_packages}, espeak-ng-data, fonts-liberation, fonts-dejavu-core")
# Qt's own dialogs in Russian; Qt SQL's PostgreSQL driver for a class server.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "touch-typing tutor for Russian and English
Daktilon (Дактилон) teaches typing by touch with a Russian interface. Exercises
in Russian and English are judged word by word as they are typed; the program
shows speed, rhythm and errors live, and keeps statistics of every exercise and
of the words that are typed slowly or wrongly, with charts of the progress.

It speaks the words it shows (espeak-ng), looks words up in an English-Russian
dictionary and drills their translations. Several pupils, each with a password
and statistics of their own, may share one installation; each account keeps its
data in ~/.local/share/daktilon.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME daktilon-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_DESCRIPTION "touch-typing tutor for Russian and English - data
The data of Daktilon, the touch-typing tutor: its exercises, the spoken word
recordings, signal and Morse sounds, keyboard pictures, the English-Russian
dictionary converted from the Mueller dictionary, and the help pages.")
include(CPack)
