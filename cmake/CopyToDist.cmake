# Run by CPack after it has made its packages: copies them to dist/.
file(MAKE_DIRECTORY ${CPACK_TERMWISE_DIST})
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(COPY ${package} DESTINATION ${CPACK_TERMWISE_DIST})
endforeach()
