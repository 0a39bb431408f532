#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Look.h"

namespace assetgen {

using ShapeFn = void (*)(Canvas&, const Rect&, const Look&);
using ShapeTable = std::map<std::string, ShapeFn>;

// Every shape a manifest may name; throws std::out_of_range for an unknown one.
const ShapeTable& shapes();
void drawShape(const std::string& name, Canvas& canvas, const Rect& box, const Look& look);

// The shape groups, one per file.
void addUiShapes(ShapeTable& table);
void addFoodShapes(ShapeTable& table);
void addPeopleShapes(ShapeTable& table);
void addThingShapes(ShapeTable& table);
void addSceneShapes(ShapeTable& table);
void addSecondTierShapes(ShapeTable& table);
void addLayeringShapes(ShapeTable& table);
void addDecorationShapes(ShapeTable& table);

// Small helpers the shape files share.
void outlinedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Colour& fill,
                     double border);
void outlinedRoundRect(Canvas& c, const Rect& r, double radius, const Colour& fill, double border);
void star(Canvas& c, double cx, double cy, double outer, double inner, int points,
          double rotationDeg, const Colour& colour);
void heart(Canvas& c, const Rect& r, const Colour& colour);
void label(Canvas& c, const std::string& text, const Rect& box, const Colour& ink, double maxPx);

}  // namespace assetgen
