# Copies the built resources, breaks them in four ways and expects the asset check to fail naming
# every broken piece: a missing portrait, a missing sound clip, a sprite dropped from the atlas and
# an atlas line that points outside the picture.
file(REMOVE_RECURSE ${WORK})
file(COPY ${RESOURCES}/ DESTINATION ${WORK})
file(REMOVE ${WORK}/Textures/Cards/Keeper_03_2.png ${WORK}/Sounds/Sfx/Merge_Sparkle.wav)
file(STRINGS ${WORK}/Textures/Atlas/UI.atlas.txt lines)
set(kept "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^Icon_Cure ")
    string(APPEND kept "${line}\n")
  endif()
endforeach()
string(APPEND kept "Stray_Sprite 0 0 9999 16\n")
file(WRITE ${WORK}/Textures/Atlas/UI.atlas.txt "${kept}")

execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the asset check should fail on the broken copy (exit ${result})")
endif()
foreach(expected
    "resource 400032: missing file Textures/Cards/Keeper_03_2"
    "sound 2502: missing clip Sounds/Sfx/Merge_Sparkle"
    "atlas: missing sprite Icon_Cure"
    "Stray_Sprite 0 0 9999 16")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the asset check did not name: ${expected}")
  endif()
endforeach()
# Templates the UI layer registers count as present.
string(FIND "${output}" "Prefabs/UI/BlockLayer" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a registered template was reported missing")
endif()
file(REMOVE_RECURSE ${WORK})
