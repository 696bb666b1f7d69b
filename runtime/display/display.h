// The whole display runtime: objects, containers, timeline clips, shapes,
// bitmaps, text fields, filters, events and the stage.
#pragma once

#include "runtime/display/container.h"
#include "runtime/display/damage.h"
#include "runtime/display/display_object.h"
#include "runtime/display/event.h"
#include "runtime/display/factory.h"
#include "runtime/display/filters.h"
#include "runtime/display/geometry.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
