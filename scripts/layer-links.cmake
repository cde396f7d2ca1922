# Writes, for the layer check (scripts/check-layers.sh), what each layer's library and each
# layer's test binary links: one line per target, "NAME|FOLDER|LIBRARIES", FOLDER relative to
# the source root and LIBRARIES as CMake resolves them at generate time (";"-separated).
function(bk_write_layer_links output)
  set(lines "")
  foreach(target IN ITEMS bk_engine bk_engine_sdl bk_kit bk_services bk_game bk_content bk_app brakkenfall
                          engine_tests kit_tests services_tests game_tests content_tests app_tests)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(libs "$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>")
    else()
      set(libs "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
    endif()
    string(APPEND lines "${target}|${folder}|${libs}\n")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${lines}")
endfunction()
