/*
 * Holds the program's large buffers in one shared global and frees them together.
 */
#include "frontend/program_buffers.h"

#include "platform/memory.h"

ProgramBuffers buffers;

void freeProgramBuffers() {
    freeBuffer(buffers.scrBuffer);
    freeBuffer(buffers.clipBuffer);
    freeBuffer(buffers.fontBuffer);
    freeBuffer(buffers.glyphBuffer);
}
