# Part of `cmake --install` (and of cpack): writes the manual page with the
# installed example file's path, compresses it and installs it. The
# variables come from packaging/CMakeLists.txt.
if(IS_ABSOLUTE "${VANTREL_MANUAL_DOCDIR}")
  set(docdir "${VANTREL_MANUAL_DOCDIR}")
else()
  set(docdir "${CMAKE_INSTALL_PREFIX}/${VANTREL_MANUAL_DOCDIR}")
endif()
set(VANTREL_EXAMPLE_FILE "${docdir}/examples/sales.dat")
set(PROJECT_VERSION "${VANTREL_MANUAL_VERSION}")
configure_file("${VANTREL_MANUAL_SOURCE}" "${VANTREL_MANUAL_WORK}/vantrel.1" @ONLY)
execute_process(COMMAND gzip -9nf "${VANTREL_MANUAL_WORK}/vantrel.1" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of the manual page failed")
endif()
file(INSTALL "${VANTREL_MANUAL_WORK}/vantrel.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VANTREL_MANUAL_MANDIR}/man1")
