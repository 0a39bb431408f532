#pragma once

#include <jansson.h>

#include <memory>

// Owns one reference to a Jansson value and releases it when it goes.
struct JsonDecref {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonRef = std::unique_ptr<json_t, JsonDecref>;
