# Runs the font generator twice into WORK and fails unless both outputs are the same bytes, and
# unless it refuses a malformed code range.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
    execute_process(COMMAND ${TOOL} font ${FONT} 13 32-255,0x20AC SameBytes ${WORK}/run${run}.cpp
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run} of the font generator failed: ${result}")
    endif()
endforeach()
file(SHA256 ${WORK}/run1.cpp first)
file(SHA256 ${WORK}/run2.cpp second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of the font generator wrote different bytes")
endif()
foreach(codes "255-32" "32-0x10000" "32,,40" "x")
    execute_process(COMMAND ${TOOL} font ${FONT} 13 ${codes} Refused ${WORK}/refused.cpp
                    RESULT_VARIABLE result ERROR_VARIABLE message)
    if(result EQUAL 0 OR EXISTS ${WORK}/refused.cpp)
        message(FATAL_ERROR "the font generator took the code range '${codes}'")
    endif()
endforeach()
# The font files of the UI's font table: two runs, the same bytes.
if(DEFINED TABLE)
    foreach(run 1 2)
        file(MAKE_DIRECTORY ${WORK}/files${run})
        execute_process(COMMAND ${TOOL} files ${TABLE} ${FONTS} ${WORK}/files${run} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "run ${run} of the font file generator failed: ${result}")
        endif()
    endforeach()
    file(GLOB written RELATIVE ${WORK}/files1 ${WORK}/files1/*.bin)
    if(NOT written)
        message(FATAL_ERROR "the font file generator wrote no font file")
    endif()
    foreach(name ${written})
        file(SHA256 ${WORK}/files1/${name} first)
        file(SHA256 ${WORK}/files2/${name} second)
        if(NOT first STREQUAL second)
            message(FATAL_ERROR "two runs of the font file generator wrote different bytes into ${name}")
        endif()
    endforeach()
endif()
# The pictures and help pages: two runs, the same archives.
if(DEFINED PICTURES)
    foreach(run 1 2)
        file(MAKE_DIRECTORY ${WORK}/pictures${run})
        execute_process(COMMAND ${TOOL} pictures ${PICTURES} ${HELP} ${FONTS} ${WORK}/pictures${run}
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "run ${run} of the picture generator failed: ${result}")
        endif()
    endforeach()
    file(GLOB written RELATIVE ${WORK}/pictures1 ${WORK}/pictures1/*.zip)
    list(LENGTH written count)
    if(count LESS 5)
        message(FATAL_ERROR "the picture generator wrote ${count} archives: ${written}")
    endif()
    foreach(name ${written})
        file(SHA256 ${WORK}/pictures1/${name} first)
        file(SHA256 ${WORK}/pictures2/${name} second)
        if(NOT first STREQUAL second)
            message(FATAL_ERROR "two runs of the picture generator wrote different bytes into ${name}")
        endif()
    endforeach()
    # --check finds a changed archive.
    execute_process(COMMAND ${TOOL} pictures --check ${PICTURES} ${HELP} ${FONTS} ${WORK}/pictures1
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the check refused the archives that the generator had just written")
    endif()
    list(GET written 0 changed)
    file(APPEND ${WORK}/pictures1/${changed} "x")
    execute_process(COMMAND ${TOOL} pictures --check ${PICTURES} ${HELP} ${FONTS} ${WORK}/pictures1
                    RESULT_VARIABLE result ERROR_QUIET)
    if(result EQUAL 0)
        message(FATAL_ERROR "the check took a changed ${changed}")
    endif()
    # Malformed recipes and pages are refused, and nothing is written; so is a label too pale or
    # too dark for what lies under it, and one whose box leaves the picture.
    set(head "archive a.zip\npicture p.png 8x8 #FFFFFF\n")
    foreach(recipe
            "${head}    blob #000000 1 1 2 2\n"
            "${head}    rect #000000 1 1 2\n"
            "${head}    rect black 1 1 2 2\n"
            "archive a.zip\npicture p.png 8x0 #FFFFFF\n"
            "archive a.zip\npicture p.bmp 8x8 #FFFFFF\n"
            "picture p.png 8x8 #FFFFFF\n"
            "${head}picture p.png 4x4 #000000\n"
            "${head}    label #000000 DejaVuSans.ttf 13 far too wide a label\n"
            "${head}    label #000000 DejaVuSans.ttf 13 €\n"
            "archive a.zip\npicture p.png 40x20 #FFFFFF\n    label #DDDDDD DejaVuSans.ttf 10 pale\n"
            "archive a.zip\npicture p.png 40x20 #303030\n    label #000000 DejaVuSans.ttf 10 dark\n"
            "archive a.zip\npicture p.png 40x20 #FFFFFF\n    label #000000 DejaVuSans.ttf 10 in 30 0 20 20 x\n")
        file(WRITE ${WORK}/bad.txt "${recipe}")
        file(MAKE_DIRECTORY ${WORK}/refused)
        execute_process(COMMAND ${TOOL} pictures ${WORK}/bad.txt ${HELP} ${FONTS} ${WORK}/refused
                        RESULT_VARIABLE result ERROR_VARIABLE message)
        file(GLOB left ${WORK}/refused/*)
        if(result EQUAL 0 OR left)
            message(FATAL_ERROR "the picture generator took the recipe:\n${recipe}")
        endif()
    endforeach()
    # Malformed help files are refused too: a text table's line without its arrow or with a
    # character outside ISO 8859-1, an include of a file that is not there, and one that includes
    # itself.
    file(WRITE ${WORK}/empty.txt "")
    foreach(pages
            "archive a.zip\ntexts t.txt\nOK OK\n"
            "archive a.zip\ntexts t.txt\nEuro => €\n"
            "archive a.zip\ninclude missing.txt\n"
            "archive a.zip\ninclude bad.txt\n")
        file(WRITE ${WORK}/bad.txt "${pages}")
        file(MAKE_DIRECTORY ${WORK}/refused)
        execute_process(COMMAND ${TOOL} pictures ${WORK}/empty.txt ${WORK}/bad.txt ${FONTS} ${WORK}/refused
                        RESULT_VARIABLE result ERROR_VARIABLE message)
        file(GLOB left ${WORK}/refused/*)
        if(result EQUAL 0 OR left)
            message(FATAL_ERROR "the help pages were taken:\n${pages}")
        endif()
    endforeach()
endif()
