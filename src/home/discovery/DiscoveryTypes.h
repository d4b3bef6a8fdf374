#pragma once

// The template types of the discovery pages, the social-activity card and the older works grid.
void RegisterDiscoveryComponents();
