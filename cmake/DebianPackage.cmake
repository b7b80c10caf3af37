# The Debian package, built by CPack's DEB generator from what the install
# rules put in place, plus the documents Debian wants of every package.
# Debian's own helpers for these (dh_installchangelogs, dh_compress,
# dh_strip) work only inside the build of a Debian source package, under
# dpkg-buildpackage with a debian/rules, which a CPack package is not; so
# the three small steps are taken here, each the way those helpers take
# it: the copyright file in Debian's machine-readable form, the changelog
# compressed with gzip -9n, and the program stripped of what dh_strip
# removes beyond what CPack's strip does.
# Depends comes from the program's shared libraries (dpkg-shlibdeps, run
# as the program is built, cmake/ShlibDepends.cmake); every time stamp in the package is SOURCE_DATE_EPOCH, which make package takes
# from the last commit, so the same commit gives the same bytes.
include(GNUInstallDirs)
set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
set(doc ${CMAKE_INSTALL_DATADIR}/doc/termwise)

# The copyright file in Debian's machine-readable form, its licence text
# taken from LICENSE from the permission notice on.
file(READ ${debian}/copyright.in copyright)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" notice_start)
string(SUBSTRING "${licence}" ${notice_start} -1 notice)
string(STRIP "${notice}" notice)
string(REPLACE "\n\n" "\n.\n" notice "${notice}")
string(REPLACE "\n" "\n " notice "${notice}")
file(WRITE ${CMAKE_BINARY_DIR}/debian/copyright "${copyright} ${notice}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${debian}/copyright.in ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright DESTINATION ${doc})

# gzip -9 with no name or time inside, as Debian wants it.
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${debian}/changelog > ${changelog}
  DEPENDS ${debian}/changelog
  VERBATIM)
add_custom_target(termwise_debian_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${doc})
install(FILES ${debian}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME termwise)

# What stripping leaves but nothing reads, removed as dh_strip does.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/termwise\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME termwise)
set(CPACK_PACKAGE_VERSION ${TERMWISE_VERSION_TEXT})
set(CPACK_PACKAGE_CONTACT "The Termwise developers <developers@termwise.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for arithmetic sequences")
# The description lists the window's commands, made from its table at
# build time; CPack reads it as it packages (its project settings, which it
# reads then, set it).
set(description ${CMAKE_BINARY_DIR}/debian/description.txt)
termwise_document(${debian}/description.txt.in ${description} debian)
# Depends likewise: dpkg-shlibdeps takes seconds, so it runs when the
# program changes, not each time the package is made.
set(depends ${CMAKE_BINARY_DIR}/debian/depends.txt)
add_custom_command(OUTPUT ${depends}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:termwise> -DOUTPUT=${depends}
          -P ${PROJECT_SOURCE_DIR}/cmake/ShlibDepends.cmake
  DEPENDS termwise ${PROJECT_SOURCE_DIR}/cmake/ShlibDepends.cmake
  VERBATIM)
add_custom_target(termwise_debian_depends ALL DEPENDS ${depends})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/debian/cpack-settings.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "file(READ \"${description}\" CPACK_PACKAGE_DESCRIPTION)\n"
     "file(READ \"${depends}\" CPACK_DEBIAN_PACKAGE_DEPENDS)\n")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The finished package goes to the tree's artifacts folder, from where
# make package puts it into dist/ (scripts/make-dist); CPack's own work
# stays in the build. A package of an earlier version left there goes
# first, so that the folder holds this one alone.
set(CPACK_OUTPUT_FILE_PREFIX ${TERMWISE_ARTIFACTS_DIR})
set(termwise_remove_old_packages ${CMAKE_BINARY_DIR}/remove-old-packages.cmake)
file(WRITE ${termwise_remove_old_packages}
     "file(GLOB old \"\${CPACK_OUTPUT_FILE_PREFIX}/*.deb\")\nif(old)\n  file(REMOVE \${old})\nendif()\n")
set(CPACK_PRE_BUILD_SCRIPTS ${termwise_remove_old_packages})
# CPack's install step builds the tree again first unless told not to; the
# package preset's build step has just built it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
