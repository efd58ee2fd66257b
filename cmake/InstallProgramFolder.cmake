# Installs the assembled program folder file by file, so that only what the build made goes, never
# what running the program from the build folder wrote there, and no folder without a file in it.
#
#   dk_install_program_folder(<assembled folder> <data/program> <destination> data|game)
#
# data: everything but the game, into the architecture-independent package; game: the Tirogon
# folder (the game's executable and whatever it brings), into the program's package. What is
# shipped, by folder:
#   the folder itself   LICENSE (the executable goes to bin/)
#   Sys/                the files of data/program/Sys, the signal sounds (*.wav) and keyboard
#                       pictures (*.jpg); the rest is the settings, lists, statistics, pupils'
#                       folders and locks a run writes there
#   HELP/, Txt/         the files of data/program
#   Dic/                the converted dictionary, the files directly in it; RTF/ and Image/ below
#                       it keep the user's own cards and pictures
#   Words/, Morse/      the recordings (*.wav)
#   Tirogon/, others    every file
#
# Also a script: cmake -DPROGRAM_DIR=... -DSOURCE_DIR=... -DDESTINATION=... -DPART=data|game -P <this file>
# (the tests run it on a folder of their own).

function(dk_shipped_file rel source_dir result)
    set(shipped FALSE)
    if(rel MATCHES "^([^/]+)/(.+)$")
        set(top "${CMAKE_MATCH_1}")
        set(rest "${CMAKE_MATCH_2}")
        if(top STREQUAL "Sys")
            if(NOT rest MATCHES "/" AND (EXISTS "${source_dir}/${rel}" OR rest MATCHES "\\.(wav|jpg)$"))
                set(shipped TRUE)
            endif()
        elseif(top STREQUAL "HELP" OR top STREQUAL "Txt")
            if(EXISTS "${source_dir}/${rel}")
                set(shipped TRUE)
            endif()
        elseif(top STREQUAL "Dic")
            if(NOT rest MATCHES "/")
                set(shipped TRUE)
            endif()
        elseif(top STREQUAL "Words" OR top STREQUAL "Morse")
            if(rest MATCHES "\\.wav$")
                set(shipped TRUE)
            endif()
        else()
            set(shipped TRUE)
        endif()
    elseif(rel STREQUAL "LICENSE")
        set(shipped TRUE)
    endif()
    set(${result} ${shipped} PARENT_SCOPE)
endfunction()

function(dk_install_program_folder program_dir source_dir destination part)
    # The folders file(INSTALL) makes on the way; the umask of whoever builds must not decide.
    set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${program_dir}" "${program_dir}/*")
    list(SORT files)
    foreach(rel IN LISTS files)
        if(rel MATCHES "^Tirogon/")
            set(in_part game)
        else()
            set(in_part data)
        endif()
        if(NOT in_part STREQUAL part)
            continue()
        endif()
        dk_shipped_file("${rel}" "${source_dir}" shipped)
        if(NOT shipped)
            continue()
        endif()
        get_filename_component(sub "${rel}" DIRECTORY)
        # A file the build copies from data/program comes from there: a run may have changed the copy.
        set(from "${program_dir}/${rel}")
        if(EXISTS "${source_dir}/${rel}")
            set(from "${source_dir}/${rel}")
        endif()
        if(part STREQUAL "game")
            # The game's executable keeps its mode.
            file(INSTALL "${from}" DESTINATION "${destination}/${sub}" USE_SOURCE_PERMISSIONS)
        else()
            file(INSTALL "${from}" DESTINATION "${destination}/${sub}"
                FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(variable PROGRAM_DIR SOURCE_DIR DESTINATION PART)
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "InstallProgramFolder.cmake: -D${variable}=... is missing")
        endif()
    endforeach()
    dk_install_program_folder("${PROGRAM_DIR}" "${SOURCE_DIR}" "${DESTINATION}" "${PART}")
endif()
