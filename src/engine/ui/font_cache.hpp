// The font cache moved to the render module (the services overlay draws text too); this header
// keeps the UI's old include working.
#pragma once

#include "engine/render/font_cache.hpp"
