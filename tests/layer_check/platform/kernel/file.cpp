// A file of the fixture's platform kernel that reaches up to the window layer.
#include "platform/user/window.h"
