#pragma once

// Registers the list, pager and drag-relay components under their names so that templates can carry them.
void RegisterListTypes();
