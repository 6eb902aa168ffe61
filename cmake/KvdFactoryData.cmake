# The factory data set that seeds a fresh machine root and mends damaged factory files: the text
# files of data/ and what tools/ generates from text (the start-up script archive, the colour
# charts, the sample design files, the UI's font files, pictures and help pages), assembled in the build folder. The
# program and the tests read it there (KVD_FACTORY_DATA_DIR, kvdtest::factoryDataDir()); the
# repository holds no generated archive and no design file.
set(KVD_FACTORY_DATA_DIR ${PROJECT_BINARY_DIR}/factory-data)
set(kvd_factory_data_stamp ${PROJECT_BINARY_DIR}/factory-data.stamp)
file(GLOB_RECURSE kvd_factory_data_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
file(GLOB kvd_startup_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/startupscripts/*
     ${PROJECT_SOURCE_DIR}/tools/qmscripts/* ${PROJECT_SOURCE_DIR}/tools/servicescripts/*
     ${PROJECT_SOURCE_DIR}/tools/freeservicescripts/* ${PROJECT_SOURCE_DIR}/tools/testscripts/*)
# The embroidery UI's colour charts, packed into the working folder's "EmbroideryThreadCharts.zip".
file(GLOB kvd_thread_charts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/threadcharts/*)
# The UI's font files, which tools/ui_resources renders from DejaVu (Debian fonts-dejavu-core) by
# the table beside it, into the working folder with the fonts' licence.
find_file(KVD_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
          DOC "DejaVu Sans (Debian fonts-dejavu-core), the source of the UI's fonts")
find_file(KVD_DEJAVU_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH
          DOC "The licence of the DejaVu fonts (Debian fonts-dejavu-core)")
if(NOT KVD_DEJAVU_SANS OR NOT KVD_DEJAVU_LICENCE)
    message(FATAL_ERROR "The DejaVu fonts or their licence are missing: the UI's fonts are rendered from the "
                        "Debian package fonts-dejavu-core (scripts/install-deps.sh installs it)")
endif()
get_filename_component(KVD_DEJAVU_FOLDER ${KVD_DEJAVU_SANS} DIRECTORY)
set(KVD_UI_FONT_TABLE ${PROJECT_SOURCE_DIR}/tools/ui_resources/fonts.txt)
# The UI's pictures and help pages, which tools/ui_resources draws and packs into the archives
# ui_*.zip of the working folder. They are program resources: the machine root never gets a copy
# (the path mapper serves them from here unless the root holds a newer one of its own).
set(KVD_UI_PICTURES ${PROJECT_SOURCE_DIR}/tools/ui_resources/pictures.txt)
set(KVD_UI_HELP_PAGES ${PROJECT_SOURCE_DIR}/tools/ui_resources/help.txt)
# The files that the help pages include (a language's pages and its text table).
file(GLOB kvd_ui_help_includes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/ui_resources/help_*.txt)
add_custom_command(
    OUTPUT ${kvd_factory_data_stamp}
    # Made anew, so that a file removed from data/ leaves the set too.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KVD_FACTORY_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${KVD_FACTORY_DATA_DIR}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            ${KVD_FACTORY_DATA_DIR}/V/startupscripts.zip
    # The sample script archive of the external application "qm" on the packet link uartPS2.
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            --sources ${PROJECT_SOURCE_DIR}/tools/qmscripts ${KVD_FACTORY_DATA_DIR}/V/qmscripts.zip
    # The service tests' scripts, one per service sub-mode, run by the service UI by member name.
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            --sources ${PROJECT_SOURCE_DIR}/tools/servicescripts ${KVD_FACTORY_DATA_DIR}/V/servicescriptsstandard.zip
    # The free service scripts that the service window's script pages list.
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            --sources ${PROJECT_SOURCE_DIR}/tools/freeservicescripts ${KVD_FACTORY_DATA_DIR}/V/servicescripts.zip
    # The test scripts that the setup window's script page lists and runs.
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            --sources ${PROJECT_SOURCE_DIR}/tools/testscripts ${KVD_FACTORY_DATA_DIR}/V/testscripts.zip
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_designs.py --files ${KVD_FACTORY_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KVD_FACTORY_DATA_DIR}/work
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_thread_charts.py
            ${KVD_FACTORY_DATA_DIR}/work/EmbroideryThreadCharts.zip
    COMMAND ui_resources files ${KVD_UI_FONT_TABLE} ${KVD_DEJAVU_FOLDER} ${KVD_FACTORY_DATA_DIR}/work
    COMMAND ui_resources pictures ${KVD_UI_PICTURES} ${KVD_UI_HELP_PAGES} ${KVD_DEJAVU_FOLDER}
            ${KVD_FACTORY_DATA_DIR}/work
    COMMAND ${CMAKE_COMMAND} -E copy ${KVD_DEJAVU_LICENCE} ${KVD_FACTORY_DATA_DIR}/work/ui_font_dejavu_licence.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${kvd_factory_data_stamp}
    DEPENDS ${kvd_factory_data_sources} ${kvd_startup_scripts} ${PROJECT_SOURCE_DIR}/tools/make_startup_scripts.py
            ${kvd_thread_charts} ${PROJECT_SOURCE_DIR}/tools/make_thread_charts.py
            ${PROJECT_SOURCE_DIR}/tools/make_designs.py ui_resources ${KVD_UI_FONT_TABLE}
            ${KVD_UI_PICTURES} ${KVD_UI_HELP_PAGES} ${kvd_ui_help_includes}
    COMMENT "Assembling the factory data set"
    VERBATIM)
add_custom_target(kvd_factory_data DEPENDS ${kvd_factory_data_stamp})
