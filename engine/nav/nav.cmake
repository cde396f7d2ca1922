# Navigation on Recast (navmesh baking) and Detour (path queries). Like Bullet, the libraries
# stay private to bk_engine; the public headers here never include them.
# Debian ships neither a pkg-config file nor a CMake config for them. Agents follow Detour's
# straight paths themselves (their controllers already keep them apart), so DetourCrowd is not used.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)

target_sources(bk_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NavBuildInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAgent.cpp)
target_include_directories(bk_engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(bk_engine PRIVATE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
