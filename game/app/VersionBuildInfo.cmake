# Fills VersionBuildInfo.h for the build: the project version, git's branch and commit as
# the build is configured ("local" and "unknown" without git), and the CI's build number
# from GALE_BUILD_NUMBER when it is set.
set(GALE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(GALE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(GALE_VERSION_BUILD 0)
else()
  set(GALE_VERSION_BUILD ${PROJECT_VERSION_PATCH})
endif()

set(GALE_CLOUD_BUILD_NUMBER 0)
if(DEFINED ENV{GALE_BUILD_NUMBER})
  if("$ENV{GALE_BUILD_NUMBER}" MATCHES "^[0-9]+$" AND "$ENV{GALE_BUILD_NUMBER}" LESS 2147483648)
    set(GALE_CLOUD_BUILD_NUMBER $ENV{GALE_BUILD_NUMBER})
  else()
    message(WARNING "GALE_BUILD_NUMBER is not a whole number (\"$ENV{GALE_BUILD_NUMBER}\"); the build number stays 0")
  endif()
endif()

set(GALE_GIT_BRANCH local)
set(GALE_GIT_COMMIT unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE branch RESULT_VARIABLE branchResult
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE commit RESULT_VARIABLE commitResult
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A repository without commits answers nothing useful; keep the defaults then.
  if(branchResult EQUAL 0 AND NOT branch STREQUAL "")
    string(REGEX REPLACE "[^A-Za-z0-9._/+-]" "_" GALE_GIT_BRANCH "${branch}")
  endif()
  if(commitResult EQUAL 0 AND NOT commit STREQUAL "")
    string(REGEX REPLACE "[^0-9a-f]" "" GALE_GIT_COMMIT "${commit}")
  endif()
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionBuildInfo.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/game/app/VersionBuildInfo.h @ONLY)
