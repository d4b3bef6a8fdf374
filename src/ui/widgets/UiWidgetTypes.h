#pragma once

// Registers the shared widgets' component types (for templates) and the framework's own windows.
void RegisterUiWidgetTypes();
