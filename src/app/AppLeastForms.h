#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/vector.h"

// The least forms of the seams whose real owner comes with a later piece of the app (a window, the gallery, the
// paint screen, the push scheduler). Each does the least that keeps the app honest and logs one line when used
// (the polled ones on their first use only), so a run shows what is still missing. The composition root sets them;
// the seam list names each one, and the piece that brings the owner replaces it.
namespace least_form {

// Sets every least form above on its seam.
void SetAll();

}  // namespace least_form
