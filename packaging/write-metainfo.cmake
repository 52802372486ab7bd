# Writes the AppStream metadata: cmake -DINPUT=... -DOUTPUT=... -DVERSION=...
#   [-DHOMEPAGE=https://...] [-DSCREENSHOT=https://...] -P write-metainfo.cmake
# The homepage and the screenshot are named only when a packager gives
# them (the screenshot defaults to screenshot.png under the homepage): a
# validator that follows the links fails on one that leads nowhere.
set(links "")
if(HOMEPAGE)
  if(NOT SCREENSHOT)
    string(REGEX REPLACE "/$" "" base "${HOMEPAGE}")
    set(SCREENSHOT "${base}/screenshot.png")
  endif()
  string(APPEND links "  <url type=\"homepage\">${HOMEPAGE}</url>\n")
endif()
if(SCREENSHOT)
  string(APPEND links "  <screenshots>\n"
                      "    <screenshot type=\"default\">\n"
                      "      <caption>A bar chart of the example data file</caption>\n"
                      "      <image>${SCREENSHOT}</image>\n"
                      "    </screenshot>\n"
                      "  </screenshots>\n")
endif()
set(VANTREL_METAINFO_LINKS "${links}")
set(PROJECT_VERSION "${VERSION}")
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
