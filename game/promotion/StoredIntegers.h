#pragma once

#include "game/promotion/DocumentCutting.h"

namespace promotion {

// "useCase", "load" and "show" of `config`, each written to the store and kept in its
// variable; one that is not a number keeps the stored value (logged "promotion.notANumber").
void storeConfigIntegers(const ConfigDocument& config, int& useCase, int& load, int& show);

}  // namespace promotion
