# Runs one play-through on a fresh installation. A script may hold several runs of the game,
# split by lines "# --- restart ---", which keep the same data folder (a second launch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPT} text)
# Semicolons separate CMake list items: keep the script's own out of the way while splitting.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "# --- restart ---" ";" runs "${text}")
set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  set(scene "")
  if(run MATCHES "# scene: ([A-Za-z0-9_]+)")
    set(scene --scene ${CMAKE_MATCH_1})
  endif()
  # "# window: 720x1280" plays in a window of that shape (headless: on a screen of that size).
  set(window "")
  if(run MATCHES "# window: ([0-9]+x[0-9]+)")
    set(window --window ${CMAKE_MATCH_1})
  endif()
  # The ad network of a play-through is off unless the script asks for one: "# ads: latency=0.05".
  set(ads --ads off)
  if(run MATCHES "# ads: ([A-Za-z0-9_.=,-]+)")
    set(ads --ads ${CMAKE_MATCH_1})
  endif()
  set(part ${WORK}/run${index}.script)
  string(REPLACE "<semicolon>" ";" run "${run}")
  file(WRITE ${part} "${run}")
  # "*.windowed.script" runs in a real window, drawn through EGL with no display needed.
  if(SCRIPT MATCHES "\\.windowed\\.script$")
    set(mode ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${GAME})
  else()
    set(mode ${GAME} --headless)
  endif()
  execute_process(COMMAND ${mode} --data-dir ${WORK}/data ${scene} ${window} ${ads} --script ${part} --frames 100000
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "play-through ${SCRIPT} (run ${index}) failed with ${rc}")
  endif()
endforeach()

# Screenshots a play-through took must show something: a blank frame packs into a tiny PNG.
file(GLOB shots ${WORK}/*.png)
foreach(shot IN LISTS shots)
  file(SIZE ${shot} bytes)
  if(bytes LESS 8000)
    message(FATAL_ERROR "screenshot ${shot} looks blank (${bytes} bytes)")
  endif()
endforeach()
