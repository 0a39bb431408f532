/*
 * Puts a number in place of the first "%i" in a path; a pattern without one comes back unchanged.
 */
#include "game/base/ItemImage.h"

#include <cstddef>

std::string itemImage(std::string_view pattern, int number) {
    std::string image(pattern);
    const std::size_t at = image.find("%i");
    if (at != std::string::npos) {
        image.replace(at, 2, std::to_string(number));
    }
    return image;
}
