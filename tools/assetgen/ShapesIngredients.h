#pragma once

#include "tools/assetgen/Shapes.h"

namespace assetgen {

// The mixing bowl and what goes into it: eggs, sugar, juice and milk.
void addIngredientShapes(ShapeTable& table);

}  // namespace assetgen
