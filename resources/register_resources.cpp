/*
 * Builds the menu, accelerator table and icons and registers each under its name, so a later
 * lookup by name depends on this call having run.
 */
#include "platform/user/icon.h"
#include "resources/icon_art.h"
#include "resources/kavora_resources.h"

namespace kavora {

void RegisterKavoraResources() {
  win::RegisterMenuResource(kMainMenuName, KavMenuTemplate());
  win::RegisterAcceleratorResource(kAcceleratorName, RedarazctlEntries());
  win::RegisterIconResource(kEditorIconName, EditorIconPixels());
  win::RegisterIconResource(kHuetabIconName, HuetabIconPixels());
  win::RegisterIconResource(kXshareIconName, XshareIconPixels());
}

}  // namespace kavora
