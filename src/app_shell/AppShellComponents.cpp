/*
 * Registers the component under its template name; the lookup first makes repeated calls harmless.
 */
#include "app_shell/AppShellComponents.h"

#include "app_shell/SetMatTexFromAtlas.h"
#include "engine/core/type_registry.h"

void RegisterAppShellComponents() {
  if (!engine::TypeRegistry::Find("SetMatTexFromAtlas")) {
    engine::TypeRegistry::Register<SetMatTexFromAtlas>("SetMatTexFromAtlas")
        .Field("targetSp", &SetMatTexFromAtlas::targetSp);
  }
}
