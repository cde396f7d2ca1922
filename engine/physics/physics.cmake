# Physics on Bullet. Bullet stays private to bk_engine: its headers are included only by the
# sources here, never by the public headers, so kit and game code build without them.
# FindBullet rather than Bullet's own config file, whose relative paths are broken on Debian.
find_package(Bullet MODULE REQUIRED)

target_sources(bk_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail/WorldImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail/WorldSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail/TriggerPairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail/CharacterMotor.cpp)
target_include_directories(bk_engine SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bk_engine PRIVATE ${BULLET_LIBRARIES})
