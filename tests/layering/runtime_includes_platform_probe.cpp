// Must not build: the runtime sees no platform header.
#include "platform/storage/storage.h"
