# The page's scripts joined into one file, in their order, so that the page
# loads them at once:
#   cmake -DOUTPUT=FILE -DINPUTS="A.js|B.js|..." -P join_scripts.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(joined "")
foreach(input ${inputs})
  file(READ "${input}" text)
  string(APPEND joined "${text}")
endforeach()
file(WRITE "${OUTPUT}" "${joined}")
