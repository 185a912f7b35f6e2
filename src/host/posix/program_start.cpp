// POSIX systems already give the command line as the bytes typed and
// translate nothing on the standard streams.
#include "host/program_start.h"

void startProgram(int&, char**&) {}
