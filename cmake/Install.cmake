# Installing the program system-wide: cmake --install build --prefix P
#   P/bin/daktilon                   the executable; it finds its folder at P/share/daktilon
#   P/share/daktilon/                the program folder (Sys, Words, Morse, Dic, Txt, HELP, Tirogon)
#   P/share/daktilon/Tirogon/Tirogon the typing game, where the tutor's game button starts it
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/   the desktop entry, AppStream
#                                    metadata and the icon
# An installed program folder is read-only; what the program writes goes to the user's own folder
# (see ProgramFolder). Debian package: cpack -G DEB in the build folder.
include(GNUInstallDirs)

set(DAKTILON_APP_ID ru.daktilon.Daktilon)

# The icon in the PNG sizes of the hicolor theme, drawn like the keyboard pictures.
add_executable(dk_draw_icon "${PROJECT_SOURCE_DIR}/tools/icons/draw_icon.cpp")
target_link_libraries(dk_draw_icon PRIVATE Qt6::Gui)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_outputs)
foreach(size ${icon_sizes})
    list(APPEND icon_outputs "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${DAKTILON_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:dk_draw_icon> "${CMAKE_BINARY_DIR}/icons"
    DEPENDS dk_draw_icon
    COMMENT "Program icon"
    VERBATIM)
add_custom_target(program_icon ALL DEPENDS ${icon_outputs})

install(TARGETS daktilon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game keeps its place in the program folder, where the tutor starts it.
install(TARGETS tirogon RUNTIME DESTINATION ${CMAKE_INSTALL_DATADIR}/daktilon/Tirogon)
# The assembled program folder without what running it from the build folder wrote there: the
# settings, list and statistics files, the game's records, the pupils' folders and the user's own
# cards.
install(DIRECTORY "${DAKTILON_PROGRAM_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/daktilon
    USE_SOURCE_PERMISSIONS
    REGEX "^${DAKTILON_PROGRAM_DIR}/daktilon$" EXCLUDE
    REGEX "^${DAKTILON_PROGRAM_DIR}/Tirogon/Tirogon$" EXCLUDE
    REGEX "/Sys/[^/]+\\.rh$" EXCLUDE
    REGEX "/Sys/[^/]+\\.st$" EXCLUDE
    REGEX "/Sys/sys\\.ini$" EXCLUDE
    REGEX "/Sys/Usr\\.rhp$" EXCLUDE
    REGEX "/Sys/keystats\\.txt$" EXCLUDE
    REGEX "/Sys/tirogon\\.txt$" EXCLUDE
    REGEX "/Sys/[^/]+/" EXCLUDE
    REGEX "/Dic/RTF/" EXCLUDE)
# The list files the program ships (as opposed to those it writes).
file(GLOB shipped_lists "${PROJECT_SOURCE_DIR}/data/program/Sys/*.rh")
if(shipped_lists)
    install(FILES ${shipped_lists} DESTINATION ${CMAKE_INSTALL_DATADIR}/daktilon/Sys)
endif()

set(desktop "${PROJECT_SOURCE_DIR}/data/desktop")
install(FILES "${desktop}/${DAKTILON_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${desktop}/${DAKTILON_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${desktop}/${DAKTILON_APP_ID}.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${icon_sizes})
    install(FILES "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${DAKTILON_APP_ID}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package: the libraries' packages from dpkg-shlibdeps, the data packages by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daktilon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Touch-typing tutor for Russian and English")
set(CPACK_PACKAGE_CONTACT "Daktilon developers <daktilon@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, fonts-liberation, fonts-dejavu-core")
include(CPack)
