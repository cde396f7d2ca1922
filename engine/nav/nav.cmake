# Navigation on Recast (navmesh baking) and Detour (path queries). Like Bullet, the libraries
# stay private to bk_engine; the public headers here never include them.
# Debian ships neither a pkg-config file nor a CMake config for them. Agents follow Detour's
# straight paths themselves (their controllers already keep them apart), so DetourCrowd is not used.
#
# BK_RECAST_SOURCE=DIR builds the two from Debian's unpacked source package instead, with our own
# floating-point flags: the packaged arm64 build fuses multiply-adds, which moves navmesh edges
# enough that a phone bakes a different mesh from a desktop (scripts/test-arm64.sh does this).
set(BK_RECAST_SOURCE "" CACHE PATH "Build Recast and Detour from this source tree (Debian's recastnavigation source)")
if(BK_RECAST_SOURCE)
  file(GLOB BK_RECAST_SOURCES ${BK_RECAST_SOURCE}/Recast/Source/*.cpp)
  file(GLOB BK_DETOUR_SOURCES ${BK_RECAST_SOURCE}/Detour/Source/*.cpp)
  if(NOT BK_RECAST_SOURCES OR NOT BK_DETOUR_SOURCES)
    message(FATAL_ERROR "BK_RECAST_SOURCE=${BK_RECAST_SOURCE} holds no Recast/Source or Detour/Source")
  endif()
  add_library(bk_recast STATIC ${BK_RECAST_SOURCES})
  add_library(bk_detour STATIC ${BK_DETOUR_SOURCES})
  target_include_directories(bk_recast SYSTEM PUBLIC ${BK_RECAST_SOURCE}/Recast/Include)
  target_include_directories(bk_detour SYSTEM PUBLIC ${BK_RECAST_SOURCE}/Detour/Include)
  set_target_properties(bk_recast bk_detour PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set(RECAST_INCLUDE_DIR ${BK_RECAST_SOURCE}/Recast/Include ${BK_RECAST_SOURCE}/Detour/Include)
  set(RECAST_LIBRARY bk_recast)
  set(DETOUR_LIBRARY bk_detour)
else()
  find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
  find_library(RECAST_LIBRARY Recast REQUIRED)
  find_library(DETOUR_LIBRARY Detour REQUIRED)
endif()

target_sources(bk_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NavBuildInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAgent.cpp)
target_include_directories(bk_engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(bk_engine PRIVATE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
