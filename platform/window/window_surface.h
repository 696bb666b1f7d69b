// Copying a drawn frame into a window's surface, rectangle by rectangle.
//
// The frame (RGBA, as the renderer draws it) is stretched over the whole
// surface when their sizes differ (exact fit). pixman does the copy: one
// transform maps every surface pixel to the frame, so a rectangle copied
// alone gets exactly the pixels that a copy of the whole surface gives it,
// and the pixel format is converted in the same pass. Surfaces of a format
// pixman does not have go through a small buffer and SDL_ConvertPixels.
#pragma once

#include <vector>

#include "platform/render/image.h"
#include "platform/render/raster.h"

struct SDL_Surface;

namespace plat {

// The surface rectangle whose pixels a change of the frame's rectangle r
// reaches: r itself when the sizes are equal; stretched, r grown by the
// pixel that smoothing reads around it and mapped onto the surface.
PixelClip surfaceRectOf(const PixelClip& r, int frameWidth, int frameHeight, int surfaceWidth, int surfaceHeight);

// Copies the frame into each rectangle of the surface (surface pixels,
// clipped to it), stretched when the sizes differ: smooth reads the frame
// bilinearly, else the nearest pixel. False when the surface cannot be
// written.
bool copyToSurface(const Image& frame, SDL_Surface& surface, const std::vector<PixelClip>& rects, bool smooth);

// The surface's pixels as RGBA.
bool readSurface(SDL_Surface& surface, Image& out);

}  // namespace plat
