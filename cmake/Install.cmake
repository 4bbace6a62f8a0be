# Where an installed game lives (GNU layout): the executable in bin/, its data, assets and the
# desktop's files under share/. The installed game finds share/ragdoll-yard/data and assets
# from its own place (Application::dataPath), so RY_DATA_DIR is only for other data.
include(GNUInstallDirs)
set(RY_SHARE ${CMAKE_INSTALL_DATADIR}/ragdoll-yard)

install(TARGETS ragdoll-yard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The generators that made the data and assets stay in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${RY_SHARE}/data
        PATTERN "*.py" EXCLUDE PATTERN "showcase" EXCLUDE)
# Only assets/tools itself: a pattern would also drop sprites/items/tools, the tools' looks.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${RY_SHARE}/assets REGEX "/assets/tools$" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/ragdoll-yard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/com.ragdollyard.sandbox.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/linux/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# cpack -G DEB: the runtime libraries are found by dpkg-shlibdeps and named by the packages
# that provide them (libcurl among them: a windowed game downloads through it); the fonts are
# files the game opens, so they are named here.
set(CPACK_PACKAGE_NAME ragdoll-yard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ragdoll Yard developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ragdoll physics sandbox")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Fill a side-view map with jointed ragdoll figures and items from a catalogue (blades, guns,\n"
       "a bow, explosives, ropes and springs), drag and throw bodies, and paint wind, gravity,\n"
       "lightning, fire and ice onto the map.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ragdoll-yard)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ragdoll Yard developers <dev@ragdollyard.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ragdollyard.invalid")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback")
set(CPACK_GENERATOR DEB)
include(CPack)
