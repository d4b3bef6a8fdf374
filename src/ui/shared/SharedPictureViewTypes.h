#pragma once

// Registers the picture views that several screen families place in their templates (the display-only cell, the
// detail panel's long pair, the plain picture item, the watermark badge). Each family calls it before its own types; a
// second call does nothing.
void RegisterSharedPictureViewTypes();
