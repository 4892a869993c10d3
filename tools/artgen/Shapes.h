// Path builders and fills shared by all painters. Paths are added to the current path; fills
// consume it. Angles are in degrees, 0 pointing right and growing clockwise (y points down).
#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

#include <initializer_list>
#include <utility>

namespace artgen::shapes {

using Stops = std::initializer_list<std::pair<double, Colour>>;

constexpr double kPi = 3.14159265358979323846;
constexpr double radians(double degrees) { return degrees * kPi / 180.0; }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star whose first point is straight up before rotating by rotationDegrees.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDegrees = 0);
// A regular polygon with a corner straight up before rotating.
void polygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotationDegrees = 0);
// A heart filling roughly a square of side size around the centre.
void heart(cairo_t* cr, double cx, double cy, double size);
// A gear outline with flat-topped teeth; fill it with the even-odd rule after adding a hole.
void gear(cairo_t* cr, double cx, double cy, double outer, double root, int teeth, double rotationDegrees = 0);
// A cloud spanning w x h from (x, y), made of overlapping parts: fill it, do not stroke it. grow
// widens every part, so a grown cloud filled first outlines the plain one.
void cloud(cairo_t* cr, double x, double y, double w, double h, double grow = 0);

// Fill (or, with preserve, fill and keep) the current path with a gradient.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops, bool preserve = false);
void fillSolid(cairo_t* cr, const Colour& colour, bool preserve = false);
void stroke(cairo_t* cr, const Colour& colour, double width, bool preserve = false);

}  // namespace artgen::shapes
