#pragma once

#include <string>
#include <string_view>

// The image of item `number` from a path pattern with "%i" where the number goes, such as
// "shave2/cake/%i.png"; the pickers' thumbnails and full images and the scenes that show a
// stored choice are named this way.
std::string itemImage(std::string_view pattern, int number);
