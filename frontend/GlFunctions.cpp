/*
 * Defines the storage for the pointers the header declares, all null until Load fills them in list
 * order, stopping at the first name that getProc cannot resolve.
 */
#include "frontend/GlFunctions.h"

namespace pd::gl {

#define PD_GL_DEFINE(type, name) type name = nullptr;
PD_GL_FUNCTIONS(PD_GL_DEFINE)
#undef PD_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char** missing) {
// Pointers set before a failure stay set.
#define PD_GL_LOAD(type, name)                                 \
  name = reinterpret_cast<type>(getProc("gl" #name));          \
  if (!name) {                                                 \
    if (missing) *missing = "gl" #name;                        \
    return false;                                              \
  }
  PD_GL_FUNCTIONS(PD_GL_LOAD)
#undef PD_GL_LOAD
  return true;
}

}  // namespace pd::gl
