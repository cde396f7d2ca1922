# Physics on Bullet. Bullet stays private to bk_engine: its headers are included only by the
# sources here, never by the public headers, so kit and game code build without them.
# FindBullet rather than Bullet's own config file, whose relative paths are broken on Debian.
# BK_BULLET_SOURCE=DIR builds the three parts we use from Debian's unpacked bullet source instead,
# with our floating-point flags (the packaged arm64 build fuses multiply-adds).
set(BK_BULLET_SOURCE "" CACHE PATH "Build Bullet from this source tree (Debian's bullet source)")
if(BK_BULLET_SOURCE)
  set(BK_BULLET_UNITS btLinearMathAll.cpp btBulletCollisionAll.cpp btBulletDynamicsAll.cpp)
  list(TRANSFORM BK_BULLET_UNITS PREPEND ${BK_BULLET_SOURCE}/src/)
  add_library(bk_bullet STATIC ${BK_BULLET_UNITS})
  target_include_directories(bk_bullet SYSTEM PUBLIC ${BK_BULLET_SOURCE}/src)
  set_target_properties(bk_bullet PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(bk_bullet PRIVATE -w)
  set(BULLET_INCLUDE_DIRS ${BK_BULLET_SOURCE}/src)
  set(BULLET_LIBRARIES bk_bullet)
else()
  find_package(Bullet MODULE REQUIRED)
endif()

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
