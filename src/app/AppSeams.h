#pragma once

class SeamRegistry;
struct AppRootOptions;

// Lists every seam of the app in the registry, taking their values now as neutral (call before any is connected).
// Seams whose owner the started parts include are listed as connected; the others as pending, naming who is to
// set them.
void ListAppSeams(SeamRegistry& registry, const AppRootOptions& options);
