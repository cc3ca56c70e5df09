# Build-time resources: the game's font face and its generated pictures, written into
# ${CMAKE_BINARY_DIR}/resources (the folder the game's --resources flag points at).
# Include this after the tools are added (it runs mergefront-artgen).
set(MF_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)

# One face that covers Hangul, kana, kanji and Latin: the Korean-first face of the system's Noto
# Sans CJK collection, cut down to the code points in content/fonts/mergefront-unicodes.txt.
set(MF_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH
  "Font collection the game's font is cut from")
set(MF_FONT_FACE_INDEX 1 CACHE STRING "Face of MF_FONT_SOURCE to use (1: Korean-first)")
set(MF_FONT_UNICODES ${PROJECT_SOURCE_DIR}/content/fonts/mergefront-unicodes.txt)
set(MF_FONT_FILE ${MF_RESOURCE_DIR}/fonts/mergefront.otf)
add_custom_command(
  OUTPUT ${MF_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MF_RESOURCE_DIR}/fonts
  COMMAND /usr/bin/python3 -m fontTools.subset ${MF_FONT_SOURCE}
          --font-number=${MF_FONT_FACE_INDEX}
          --unicodes-file=${MF_FONT_UNICODES}
          --output-file=${MF_FONT_FILE}.part
  COMMAND ${CMAKE_COMMAND} -E rename ${MF_FONT_FILE}.part ${MF_FONT_FILE}
  DEPENDS ${MF_FONT_SOURCE} ${MF_FONT_UNICODES}
  COMMENT "Cutting the game's font face (takes about half a minute)"
  VERBATIM)
add_custom_target(mf_font ALL DEPENDS ${MF_FONT_FILE})

# Pictures and sounds made by the art generator in one run: every picture a resource row names, the
# UI atlas and every sound. The run reruns only when the generator binary changes, that is when one of
# its sources does; the stamp stands for the whole set (mergefront-artgen --list names every file).
set(MF_ART_STAMP ${MF_RESOURCE_DIR}/.artgen.stamp)
set(MF_ART_OUTPUTS
  ${MF_ART_STAMP}
  ${MF_RESOURCE_DIR}/Textures/Logo.png
  ${MF_RESOURCE_DIR}/Textures/Atlas/UI.png
  ${MF_RESOURCE_DIR}/Textures/Atlas/UI.atlas.txt)
foreach(sound Sfx/Tap_Wood Sfx/Tap_Soft Sfx/Hit_Pluck Sfx/Dodge_Whoosh Sfx/Battle_Start_Chime Sfx/Player_Turn_Bell Sfx/Enemy_Turn_Drum Sfx/Boss_Turn_Horn Sfx/Footsteps_Sand Sfx/Merge_Sparkle Sfx/Win_Fanfare Sfx/Lose_Sigh Sfx/Buy_Coins Sfx/Open_Package Sfx/Level_Up_Chime Bgm/Battle_Loop Bgm/Lobby_Tune)
  list(APPEND MF_ART_OUTPUTS ${MF_RESOURCE_DIR}/Sounds/${sound}.wav)
endforeach()
add_custom_command(
  OUTPUT ${MF_ART_OUTPUTS}
  COMMAND $<TARGET_FILE:mergefront-artgen> --out ${MF_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${MF_ART_STAMP}
  DEPENDS mergefront-artgen
  COMMENT "Drawing the game's pictures and synthesising its sounds"
  VERBATIM)
add_custom_target(mf_art ALL DEPENDS ${MF_ART_OUTPUTS})

# Everything in resources/ that the build makes; tests that read resources depend on it.
add_custom_target(mf_resources ALL DEPENDS mf_font mf_art)
