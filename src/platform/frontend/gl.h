#pragma once

// OpenGL 3.3 core through GLEW; every front-end file that calls GL includes this first.
#include <GL/glew.h>
