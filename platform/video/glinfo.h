// What the current OpenGL context was created with.
#pragma once

// Buffer flags of the current context: 2 double-buffered, 4 alpha, 8 depth,
// 16 stencil, 32 accumulation; 0 without a context.
int GLContextFlags();
