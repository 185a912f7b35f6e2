/*
 * Releases the four program buffers; freeBuffer empties each pointer, so calling again does
 * nothing.
 */
#include "pc/program_buffers.h"

#include "pc/memory.h"

ProgramBuffers buffers;

void freeProgramBuffers() {
    freeBuffer(buffers.scrBuffer);
    freeBuffer(buffers.clipBuffer);
    freeBuffer(buffers.fontBuffer);
    freeBuffer(buffers.glyphBuffer);
}
