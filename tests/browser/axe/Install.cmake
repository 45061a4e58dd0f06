# Installs the pinned accessibility checker from its lock file into the build
# folder, unless that very lock file is what is installed there already.
#   cmake -DSOURCE=<folder with package.json> -DDEST=<build folder> -DNPM=<npm> -P Install.cmake
if(NOT NPM)
  message(FATAL_ERROR "npm was not found; the set-up installs it with the test packages")
endif()
set(installed "${DEST}/node_modules/axe-core/axe.min.js")
if(EXISTS "${installed}" AND EXISTS "${DEST}/installed-lock.json")
  file(SHA256 "${SOURCE}/package-lock.json" wanted)
  file(SHA256 "${DEST}/installed-lock.json" have)
  if(wanted STREQUAL have)
    return()
  endif()
endif()
file(MAKE_DIRECTORY "${DEST}")
file(REMOVE "${DEST}/installed-lock.json")
file(COPY "${SOURCE}/package.json" "${SOURCE}/package-lock.json" DESTINATION "${DEST}")
execute_process(
  COMMAND "${NPM}" ci --prefix "${DEST}" --no-audit --no-fund --ignore-scripts
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${installed}")
  message(FATAL_ERROR "npm ci did not install axe-core into ${DEST}")
endif()
file(COPY_FILE "${SOURCE}/package-lock.json" "${DEST}/installed-lock.json")
