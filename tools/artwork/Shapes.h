#pragma once
// Drawing helpers shared by the picture families.
//
//   RoundedRectangle(cr, x, y, w, h, radius)   adds the path
//   SoftShadow(cr, path, offset, blur, alpha)  a blurred dark copy of a path, under what follows
//   FillWithOutline(cr, fill, outline, width)  fills the current path and strokes it

#include <cairo.h>

#include <functional>

#include "tools/artwork/Palette.h"

namespace tools::artwork {

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

// Paints the shape that `path` adds, moved by (dx, dy), in the base colour at
// `alpha`, blurred over `blur` units. The light falls from the top left, so
// shadows lie to the bottom right.
void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& path, double dx, double dy, int blur, double alpha);

// Keeps the path: a caller may clip to it afterwards.
void FillWithOutline(cairo_t* cr, Colour fill, Colour outline, double outlineWidth);

}  // namespace tools::artwork
