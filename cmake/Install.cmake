# Installing: `cmake --install` lays out a standard prefix, and CPack makes a Debian package of it.
#
#   bin/tessaly, bin/tessaly-zh                  launchers (links into the program folders)
#   share/tessaly/latin/, share/tessaly/chinese/ the two program folders, read only: the game, its
#                                                desktop module, its companion programs and content;
#                                                main.ini says Installed=1, so the player's data goes
#                                                to $XDG_DATA_HOME/tessaly/<edition>/
#   share/applications/<id>.desktop, <id>.chinese.desktop
#   share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/<id>.png, scalable/apps/<id>.svg
#   share/man/man6/tessaly.6.gz, tessaly-zh.6.gz
include(GNUInstallDirs)

set(TESSALY_RELEASE_DATE 2027-01-03)
set(TESSALY_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/tessaly)
set(stage ${TESSALY_INSTALL_STAGE})

# Launcher files, metainfo and the man page, with the id, version and date filled in.
configure_file(packaging/desktop-latin.in ${stage}/${TESSALY_APP_ID}.desktop @ONLY)
configure_file(packaging/desktop-chinese.in ${stage}/${TESSALY_APP_ID}.chinese.desktop @ONLY)
configure_file(packaging/metainfo.xml.in ${stage}/${TESSALY_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/tessaly.6.in ${stage}/tessaly.6 @ONLY)
add_custom_command(OUTPUT ${stage}/tessaly.6.gz
                   COMMAND gzip -9nc ${stage}/tessaly.6 > ${stage}/tessaly.6.gz
                   DEPENDS ${stage}/tessaly.6 VERBATIM)
add_custom_target(man_page ALL DEPENDS ${stage}/tessaly.6.gz)

# Links made once in the build tree and installed as links.
file(MAKE_DIRECTORY ${stage}/bin ${stage}/companions ${stage}/man)
file(RELATIVE_PATH bin_to_share ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
file(CREATE_LINK ${bin_to_share}/tessaly/latin/tessaly ${stage}/bin/tessaly SYMBOLIC)
file(CREATE_LINK ${bin_to_share}/tessaly/chinese/tessaly ${stage}/bin/tessaly-zh SYMBOLIC)
foreach(name scores timer notes)
    file(CREATE_LINK companion ${stage}/companions/${name} SYMBOLIC)
endforeach()
file(CREATE_LINK tessaly.6.gz ${stage}/man/tessaly-zh.6.gz SYMBOLIC)

install(FILES ${stage}/bin/tessaly ${stage}/bin/tessaly-zh DESTINATION ${CMAKE_INSTALL_BINDIR})
set(program_folder_latin ${TESSALY_GAME_DIR})
set(program_folder_chinese ${TESSALY_GAME_ZH_DIR})
foreach(edition latin chinese)
    set(dir ${program_folder_${edition}})
    set(dest ${TESSALY_SHARE_DIR}/${edition})
    # The content as the generator laid it out; what a play in the build tree wrote stays behind, and
    # the programs come from their targets (stripped when asked).
    install(DIRECTORY ${dir}/ DESTINATION ${dest}
            PATTERN savedata EXCLUDE
            PATTERN Game_Settings.ini EXCLUDE
            PATTERN main.ini EXCLUDE
            PATTERN companions EXCLUDE
            PATTERN tessaly EXCLUDE
            PATTERN libtessaly-desktop.so EXCLUDE
            PATTERN "*.part" EXCLUDE
            REGEX "/pic/game[0-9]+$" EXCLUDE)
    install(FILES ${stage}/${edition}/main.ini DESTINATION ${dest})
    install(TARGETS tessaly RUNTIME DESTINATION ${dest})
    install(TARGETS tessaly_desktop LIBRARY DESTINATION ${dest})
    install(TARGETS tessaly_companion RUNTIME DESTINATION ${dest}/companions)
    install(FILES ${stage}/companions/scores ${stage}/companions/timer ${stage}/companions/notes
            DESTINATION ${dest}/companions)
endforeach()

install(FILES ${stage}/${TESSALY_APP_ID}.desktop ${stage}/${TESSALY_APP_ID}.chinese.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${stage}/${TESSALY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256 512)
    install(FILES ${stage}/icons/tessaly-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TESSALY_APP_ID}.png)
endforeach()
install(FILES ${stage}/icons/tessaly.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TESSALY_APP_ID}.svg)
install(FILES ${stage}/tessaly.6.gz ${stage}/man/tessaly-zh.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaly)

# The Debian package: everything above below /usr, its dependencies computed from the binaries,
# plus the fonts the game draws its texts with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR "The Tessaly developers")
set(CPACK_PACKAGE_CONTACT "The Tessaly developers <maintainers@tessaly.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brain training with twenty-one short games")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tessaly trains sums, memory, sight, logic and speed with twenty-one short games and an age "
       "test, in a Latin-text and a Chinese-text edition. Up to three players keep a profile each; the "
       "title screen charts their best results over five categories.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tessaly.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
