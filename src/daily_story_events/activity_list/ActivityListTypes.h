#pragma once

// The activity list's components, by the names its template uses.
void RegisterActivityListTypes();
