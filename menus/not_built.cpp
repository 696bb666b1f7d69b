// Operations of the menus that the start-up walk and the main movie's clips
// call and that are not built yet: none at present. A new one is declared in
// menus/menus_part.h and marked here with DH_NOT_YET_BUILT.
#include "menus/menus_part.h"
#include "runtime/core/not_built.h"
