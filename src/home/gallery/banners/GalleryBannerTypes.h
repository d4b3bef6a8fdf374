#pragma once

// Registers the components of the gallery's banner area (carousel, banners, promotion button, analytics tags) with
// the component registry, for the home templates.
void RegisterGalleryBannerComponents();
