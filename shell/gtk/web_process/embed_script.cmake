# Writes one script into a header as a byte array: cmake -DINPUT=x.js -DOUTPUT=x.h -P
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," array "${bytes}")
file(WRITE ${OUTPUT} "#pragma once\n// Generated from body_guard.js.\nstatic const char body_guard_script[] = {${array}'\\0'};\n")
